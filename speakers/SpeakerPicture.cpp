/*
 * Maps each speaker position to its channel bit, object name, picture names and centre point on
 * the room picture, and for each mode picks the positions drawn and the order the automatic test
 * plays them. SpeakerPicture builds an "off" and an "on" image for every position, centred on that
 * point and hidden at first. ShowMode hides everything and then shows the "off" images of the
 * mode's positions; SetLit swaps a position between its two images, and AllOut puts out the lit
 * ones. The images' own visibility is the only state, and IsShown and IsLit read it back.
 */
#include "speakers/SpeakerPicture.h"

#include "controls/ImageControl.h"
#include "pagekit/Pictures.h"
#include "speakers/SpeakerModes.h"

namespace speakers {
namespace {

using P = SpeakerPosition;

struct PositionRow {
    P position;
    const char* name;
    std::uint32_t channel;
    const char* on;
    const char* off;
    // Each image is moved so that its centre, not its corner, lands on this point, whatever size
    // its bitmap has.
    int centreX, centreY; // on the room picture (320 × 280, the listener at 160, 156)
};

// Rows must stay in enum order because Row indexes this array by the enum value. The headphone
// rows reuse the front bits 0x1 and 0x2, and the Dolby rows reuse the back bits 0x10 and 0x20.
constexpr PositionRow kPositions[kSpeakerPositions] = {
    {P::LeftFront, "LeftFrontSpeaker", 0x1, "SPK_ON", "SPK_OFF", 82, 84},
    {P::RightFront, "RightFrontSpeaker", 0x2, "SPK_ON", "SPK_OFF", 238, 84},
    {P::LeftBack, "LeftBackSpeaker", 0x10, "SPK_ON", "SPK_OFF", 82, 228},
    {P::RightBack, "RightBackSpeaker", 0x20, "SPK_ON", "SPK_OFF", 238, 228},
    {P::Center, "CenterSpeaker", 0x4, "SPK_ON", "SPK_OFF", 160, 56},
    {P::SubWoofer, "SubWooferSpeaker", 0x8, "SUB_ON", "SUB_OFF", 276, 40},
    {P::LeftSide, "LeftSideSpeaker", 0x200, "SPK_ON", "SPK_OFF", 44, 156},
    {P::RightSide, "RightSideSpeaker", 0x400, "SPK_ON", "SPK_OFF", 276, 156},
    {P::LeftHeadPhone, "LeftHeadPhone", 0x1, "HP_LEFT_ON", "HP_LEFT_OFF", 126, 156},
    {P::RightHeadPhone, "RightHeadPhone", 0x2, "HP_RIGHT_ON", "HP_RIGHT_OFF", 194, 156},
    {P::DolbyLeftSurround, "Dolby_LeftSurSpeaker", 0x10, "SPK_ON", "SPK_OFF", 40, 182},
    {P::DolbyRightSurround, "Dolby_RightSurSpeaker", 0x20, "SPK_ON", "SPK_OFF", 280, 182},
};

// The position must be below kSpeakerPositions; nothing checks it.
constexpr const PositionRow& Row(P p) {
    return kPositions[static_cast<std::size_t>(p)];
}

constexpr P kHeadphone[] = {P::LeftHeadPhone, P::RightHeadPhone};
constexpr P kStereo[] = {P::LeftFront, P::RightFront};
constexpr P kQuad[] = {P::LeftFront, P::RightFront, P::LeftBack, P::RightBack};
constexpr P kQuadDolby[] = {P::LeftFront, P::RightFront, P::DolbyLeftSurround,
                            P::DolbyRightSurround};
constexpr P kSix[] = {P::LeftFront, P::RightFront, P::LeftBack,
                      P::RightBack, P::Center,     P::SubWoofer};
constexpr P kSixDolby[] = {P::LeftFront,          P::RightFront, P::DolbyLeftSurround,
                           P::DolbyRightSurround, P::Center,     P::SubWoofer};
constexpr P kEight[] = {P::LeftFront, P::RightFront, P::LeftBack, P::RightBack,
                        P::Center,    P::SubWoofer,  P::LeftSide, P::RightSide};
constexpr P kEightDolby[] = {
    P::LeftFront, P::RightFront, P::LeftBack,          P::RightBack,
    P::Center,    P::SubWoofer,  P::DolbyLeftSurround, P::DolbyRightSurround};

// Every test order begins with the right-hand speaker, so stereo plays right front and then left
// front, and 7.1 plays the right side before the left side.
constexpr P kHeadphoneOrder[] = {P::RightHeadPhone, P::LeftHeadPhone};
constexpr P kStereoOrder[] = {P::RightFront, P::LeftFront};
constexpr P kQuadOrder[] = {P::RightFront, P::LeftFront, P::LeftBack, P::RightBack};
constexpr P kSixOrder[] = {P::RightFront, P::LeftFront, P::LeftBack,
                           P::RightBack,  P::Center,    P::SubWoofer};
constexpr P kEightOrder[] = {P::RightFront, P::LeftFront, P::LeftBack,  P::RightBack,
                             P::Center,     P::SubWoofer, P::RightSide, P::LeftSide};

} // namespace

std::uint32_t ChannelOfPosition(SpeakerPosition position) {
    return Row(position).channel;
}

const char* PositionName(SpeakerPosition position) {
    return Row(position).name;
}

// kStereoWide is tested before the switch because its full value is not one of the case labels;
// both it and kModeStereo give the front pair. Any other unknown value gives an empty span, so
// ShowMode draws no speakers.
std::span<const SpeakerPosition> SpeakersOfMode(std::uint32_t mode, bool dolbyPictures) {
    if (mode == kModeHeadphone)
        return kHeadphone;
    if (mode == kStereoWide || mode == kModeStereo)
        return kStereo;
    switch (mode) {
    case kModeQuad:
        // The arrays have different lengths, so one branch is wrapped in std::span to give both
        // branches of the conditional the same type.
        return dolbyPictures ? std::span<const P>(kQuadDolby) : kQuad;
    case kModeFivePointOne:
        return dolbyPictures ? std::span<const P>(kSixDolby) : kSix;
    case kModeSevenPointOne:
        return dolbyPictures ? std::span<const P>(kEightDolby) : kEight;
    default:
        return {};
    }
}

// There is no Dolby variant here, so the order always names the plain back and side positions even
// when Dolby pictures are drawn.
std::span<const SpeakerPosition> AutoTestOrder(std::uint32_t mode) {
    if (mode == kModeHeadphone)
        return kHeadphoneOrder;
    if (mode == kStereoWide || mode == kModeStereo)
        return kStereoOrder;
    switch (mode) {
    case kModeQuad:
        return kQuadOrder;
    case kModeFivePointOne:
        return kSixOrder;
    case kModeSevenPointOne:
        return kEightOrder;
    default:
        return {};
    }
}

SpeakerPicture::SpeakerPicture(const QString& prefix, QWidget* parent) : QWidget(parent) {
    setObjectName(prefix + "SpeakerRoom");
    room_ = new controls::ImageControl(prefix + "SpeakerBackground_Image", this);
    pagekit::LoadJpegPicture(room_, 2013);
    // If the room picture did not load, its size is empty, so the widget falls back to 320 × 280
    // and the fixed coordinates still fit.
    resize(room_->size().isEmpty() ? QSize(320, 280) : room_->size());
    headphone_ = new controls::ImageControl(prefix + "HeadPhone_Image", this);
    headphone_->LoadBitmap("HEAD_FRONT");
    headphone_->move(136, 132);
    headphone_->hide();
    for (const PositionRow& row : kPositions) {
        Pair& pair = pairs_[static_cast<std::size_t>(row.position)];
        const QString name = prefix + QString::fromLatin1(row.name);
        pair.off = new controls::ImageControl(name + "Off_Image", this);
        pair.on = new controls::ImageControl(name + "On_Image", this);
        pair.off->LoadBitmap(row.off);
        pair.on->LoadBitmap(row.on);
        // Both images of a position get the same cursor, centre and click handler, so a click
        // reports the position whether it is lit or not. For example, a 24 × 24 image at LeftFront
        // (82, 84) is moved to (70, 72).
        for (controls::ImageControl* image : {pair.off, pair.on}) {
            image->setCursor(Qt::PointingHandCursor);
            image->move(row.centreX - image->width() / 2, row.centreY - image->height() / 2);
            image->hide();
            connect(image, &controls::ImageControl::Click, this,
                    [this, p = row.position] { emit Clicked(p); });
        }
    }
}

void SpeakerPicture::HideAll() {
    headphone_->hide();
    for (Pair& pair : pairs_) {
        pair.on->hide();
        pair.off->hide();
    }
}

void SpeakerPicture::ShowMode(std::uint32_t mode, bool dolbyPictures) {
    HideAll();
    // The headphone picture is shown only in headphone mode; every other mode leaves it hidden
    // after HideAll.
    headphone_->setVisible(mode == kModeHeadphone);
    for (SpeakerPosition p : SpeakersOfMode(mode, dolbyPictures))
        pairs_[static_cast<std::size_t>(p)].off->show();
}

void SpeakerPicture::SetLit(SpeakerPosition position, bool lit) {
    Pair& pair = pairs_[static_cast<std::size_t>(position)];
    pair.on->setVisible(lit);
    pair.off->setVisible(!lit);
}

// Only lit positions are touched, so positions the current mode hides stay hidden instead of
// getting their "off" image.
void SpeakerPicture::AllOut() {
    for (Pair& pair : pairs_)
        if (pair.on->isVisibleTo(this)) {
            pair.on->hide();
            pair.off->show();
        }
}

bool SpeakerPicture::IsShown(SpeakerPosition position) const {
    const Pair& pair = pairs_[static_cast<std::size_t>(position)];
    return pair.on->isVisibleTo(this) || pair.off->isVisibleTo(this);
}

bool SpeakerPicture::IsLit(SpeakerPosition position) const {
    return pairs_[static_cast<std::size_t>(position)].on->isVisibleTo(this);
}

controls::ImageControl* SpeakerPicture::OnImage(SpeakerPosition p) const {
    return pairs_[static_cast<std::size_t>(p)].on;
}

controls::ImageControl* SpeakerPicture::OffImage(SpeakerPosition p) const {
    return pairs_[static_cast<std::size_t>(p)].off;
}

} // namespace speakers
