/*
 * Builds the front speaker page: a room picture with on and off pictures for the left and right
 * headphone or speakers, a mode list, an auto-test box, and the front jacks' pictures, captions
 * and switch buttons. Speaker-node reads and writes and the tests run between SetFrontOutput(true)
 * and SetFrontOutput(false), which flip the flag shared by the driver transport and the test
 * players, so between them the node answers for the rear device. A click on a side plays one
 * channel. The automatic test plays left then right, stepped by countdown_ and by the two messages
 * HandleMessage receives. While a test runs, the list is disabled and ReadState leaves the page
 * alone.
 */
#include "speakers/FrontSpeakerPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepEfButton.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/Pictures.h"
#include "pagekit/ProgramMessages.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Mmio.h"
#include "speakers/PageCaption.h"
#include "speakers/SpeakerModeAccess.h"
#include "speakers/SpeakerModeList.h"
#include "speakers/SpeakerModes.h"
#include "speakers/SpkTest.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace speakers {
namespace {

namespace m = pagekit::messages;
// These are the pin positions given to the driver's pin-switch calls for the front headphone and
// microphone jacks.
constexpr std::uint32_t kFrontHeadphonePosition = 7, kFrontMicPosition = 5;
// These are the list indices, in the order RefreshCaptions adds the items. They are also the
// values ReadMode returns and mode_ holds.
constexpr int kHeadphoneItem = 0, kStereoItem = 1;

} // namespace

FrontSpeakerPanel::FrontSpeakerPanel(pagekit::ControlCenter& state, SpeakerTestPlayers& tests,
                                     const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent), tests_(tests) {
    auto* room = new controls::ImageControl("AzFrontSpkPanel_Speaker_Image", this);
    pagekit::LoadJpegPicture(room, 2013);
    room->move(20, 36);
    struct Place {
        const char* name;
        const char* on;
        const char* off;
        int x, y;
    };
    // [speaker][right]
    const Place places[2][2] = {
        {{"AzFrontSpkPanel_LeftHD", "HP_LEFT_ON", "HP_LEFT_OFF", 146, 192},
         {"AzFrontSpkPanel_RightHD", "HP_RIGHT_ON", "HP_RIGHT_OFF", 214, 192}},
        {{"AzFrontSpkPanel_LeftSpk", "SPK_ON", "SPK_OFF", 102, 120},
         {"AzFrontSpkPanel_RightSpk", "SPK_ON", "SPK_OFF", 258, 120}}};
    // Eight pictures are built, one for each row, side and state, and all start hidden. The on and
    // off pictures of a side send the same click.
    for (int speaker = 0; speaker < 2; ++speaker)
        for (int right = 0; right < 2; ++right)
            for (int on = 0; on < 2; ++on) {
                const Place& p = places[speaker][right];
                auto* image = new controls::ImageControl(
                    QString::fromLatin1(p.name) + (on ? "_On_Image" : "_Off_Image"), this);
                image->LoadBitmap(on ? p.on : p.off);
                // The picture is centred on the place. For example, a 40-pixel-wide picture at x
                // 146 goes to x 126.
                image->move(p.x - image->width() / 2, p.y - image->height() / 2);
                image->setCursor(Qt::PointingHandCursor);
                image->hide();
                connect(image, &controls::ImageControl::Click, this,
                        [this, right] { SideClicked(right != 0); });
                images_[speaker][right][on] = image;
            }

    combo_ = new QComboBox(this);
    combo_->setObjectName("AzFrontSpkPanel_SpkChannel_ComboBox");
    combo_->setGeometry(20, 322, 200, 24);
    // activated fires only on the user's choice, so the indices set in SetUp and ReadState write
    // nothing to the driver.
    connect(combo_, &QComboBox::activated, this, &FrontSpeakerPanel::ModeChange);
    autoTest_ = new controls::TepBMPCheckBox("AzFrontSpkPanel_AutoTest_epBMPCheckBox", this);
    autoTest_->move(232, 325);
    autoTestLabel_ = PageCaption("AzFrontSpkPanel_AutoTest_Label", this, {256, 322, 96, 24},
                                 kPageCaptionColour, false);
    // Only checking the box starts a test; unchecking it stops nothing.
    connect(autoTest_, &controls::TepBMPCheckBox::Click, this, [this] {
        if (autoTest_->Checked())
            StartAutoTest();
    });

    // The front panel's jacks.
    const struct {
        const char* picture;
        const char* bitmap;
        int y;
    } jacks[] = {{"AzFrontSpkPanel_FrontHD_Image", "40X40GREEN", 60},
                 {"AzFrontSpkPanel_FrontMicIn_Image", "40X40PINK", 120},
                 {"AzFrontSpkPanel_FrontLineIn_Image", "40X40BLUE", 180}};
    for (const auto& j : jacks) {
        auto* picture = new controls::ImageControl(j.picture, this);
        picture->LoadBitmap(j.bitmap);
        picture->move(380, j.y);
    }
    headphoneLabel_ = PageCaption("AzFrontSpkPanel_FrontHD_Label", this, {432, 70, 260, 22},
                                  kPageCaptionColour, false);
    micInLabel_ = PageCaption("AzFrontSpkPanel_FrontMicIn_Label", this, {432, 130, 260, 22},
                              kPageCaptionColour, false);
    lineInLabel_ = PageCaption("AzFrontSpkPanel_FrontLineIn_Label", this, {432, 190, 260, 22},
                               kPageCaptionColour, false);
    headphoneButton_ = new controls::TepEfButton("AzFrontSpkPanel_FrontHD_epEfButton", this);
    headphoneButton_->setGeometry(430, 68, 250, 26);
    headphoneButton_->hide();
    micInButton_ = new controls::TepEfButton("AzFrontSpkPanel_FrontMicIn_epEfButton", this);
    micInButton_->setGeometry(430, 128, 250, 26);
    micInButton_->hide();
    connect(headphoneButton_, &controls::TepEfButton::Click, this,
            [this] { FrontJackToggled(true); });
    connect(micInButton_, &controls::TepEfButton::Click, this, [this] { FrontJackToggled(false); });
    Language().Refreshes().Add(pagekit::text::RefreshSlot::FrontSpeakerPage, this,
                               [this] { RefreshCaptions(); });
}

controls::ImageControl* FrontSpeakerPanel::Image(bool speaker, bool right, bool on) const {
    return images_[speaker ? 1 : 0][right ? 1 : 0][on ? 1 : 0];
}

void FrontSpeakerPanel::SetFrontOutput(bool on) {
    Driver().transport.SetUseFrontInterface(on);
    tests_.context.frontOutput = on;
}

void FrontSpeakerPanel::RefreshCaptions() {
    const auto& t = Language();
    autoTestLabel_->setText(t.LookupText("SpkCfg", "AutoTest", "Auto Test"));
    micInLabel_->setText(t.LookupText("SpkCfg", "MicIn", "Mic In"));
    lineInLabel_->setText(t.LookupText("SpkCfg", "LineIn", "Line In"));
    headphoneLabel_->setText(mode_ == kStereoItem
                                 ? t.LookupText("SpkCfg", "SpkOut", "Line Out")
                                 : t.LookupText("SpkCfg", "Headphone", "Headphone"));
    // clear() leaves no current item, so the index is saved first and restored after the refill.
    // With signals blocked, the rebuild raises no change.
    const QSignalBlocker quiet(combo_);
    const int index = combo_->currentIndex();
    combo_->clear();
    combo_->addItem(ModeCaption(kTagHeadphone, false, t), kTagHeadphone);
    combo_->addItem(ModeCaption(kTagTwo, false, t), kTagTwo);
    combo_->setCurrentIndex(index);
}

// The channel mask and geometry are read on the front interface. A failed read, a mask other than
// 3 (the value ModeChange writes) or an unknown geometry gives nullopt, and callers then keep the
// list as it is.
std::optional<int> FrontSpeakerPanel::ReadMode() {
    SetFrontOutput(true);
    std::uint32_t mask = 0, geometry = 0;
    const bool read =
        Driver().ops.GetSpeakerNodeChannels(mask) && Driver().ops.GetSpeakerNodeGeometry(geometry);
    // This runs before the result is checked, so a failed read still hands the node back to the
    // rear device.
    SetFrontOutput(false);
    if (!read || mask != 3)
        return std::nullopt;
    if (static_cast<std::int32_t>(geometry) == kHeadphoneGeometry)
        return kHeadphoneItem;
    if (static_cast<std::int32_t>(geometry) == kSpeakerGeometry)
        return kStereoItem;
    return std::nullopt;
}

void FrontSpeakerPanel::SetUp() {
    RefreshCaptions();
    if (const std::optional<int> mode = ReadMode()) {
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(*mode);
    }
    ShowFrontJacks();
    // If there is no current item (-1), the headphone mode is shown.
    ShowMode(std::max(combo_->currentIndex(), 0));
    // The front player plays on the codec's front device, when there is one.
    SetFrontOutput(true);
    const std::optional<platform::GUID> device = FindCodecPlaybackDevice(true, "front");
    platform::IDirectSound* ds = nullptr;
    // The device must exist and open as a DirectSound object. That object only proves the device
    // works and is released at once. playerOpen_ is true only when the player opens the file with
    // result 1.
    if (device && platform::DirectSoundCreate(&*device, &ds, nullptr) == platform::DS_OK && ds) {
        ds->Release();
        playerOpen_ = tests_.front.Open(tests_.owner, "ossndmgr.wav", platform::MMIO_READ) == 1;
    }
    SetFrontOutput(false);
}

void FrontSpeakerPanel::ShowFrontJacks() {
    // The Lumo notebooks' front jacks are switched between input and output here.
    if (!Flags().board.second.traits.lumoFrontHole)
        return;
    const auto& t = Language();
    driver::Operations& ops = Driver().ops;
    std::int16_t hp = 1;
    const bool hpRead = ops.Read(driver::item::PinOutputSwitch(kFrontHeadphonePosition), hp) == 1;
    // hp starts at 1, and an unreadable switch also counts as an output.
    const bool hpOut = !hpRead || hp == 1;
    const bool micOut = ops.PinIsOutput(kFrontMicPosition) == 1;
    headphoneButton_->SetTag(hpOut ? 1 : 0);
    headphoneButton_->SetCaption(hpOut ? QStringLiteral("HeadPhone Speaker Out")
                                       : t.LookupText("SpkCfg", "LineIn", "Line In"));
    micInButton_->SetTag(micOut ? 1 : 0);
    micInButton_->SetCaption(micOut ? QStringLiteral("HeadPhone Speaker Out")
                                    : t.LookupText("SpkCfg", "MicIn", "Mic In"));
    headphoneButton_->show();
    micInButton_->show();
    // The buttons take the labels' places, so the labels are hidden.
    headphoneLabel_->hide();
    micInLabel_->hide();
}

void FrontSpeakerPanel::FrontJackToggled(bool headphoneJack) {
    controls::TepEfButton* button = headphoneJack ? headphoneButton_ : micInButton_;
    // Tag 1 means the jack is an output now, so the click asks for the opposite. For example, tag
    // 1 sends 0 (input).
    const bool output = button->Tag() != 1;
    Driver().ops.SetPinOutput(headphoneJack ? kFrontHeadphonePosition : kFrontMicPosition,
                              output ? 1 : 0);
    // The jacks are read back from the driver instead of flipping the tag, so the caption shows
    // what the driver kept.
    ShowFrontJacks();
}

// All eight pictures are hidden first, so a picture left on by a test does not stay. Then the
// chosen row's off pair is shown.
void FrontSpeakerPanel::ShowMode(int index) {
    mode_ = index;
    for (auto& speaker : images_)
        for (auto& side : speaker)
            for (auto* image : side)
                image->hide();
    const bool speakers = index == kStereoItem;
    Image(speakers, false, false)->show();
    Image(speakers, true, false)->show();
    const auto& t = Language();
    headphoneLabel_->setText(speakers ? t.LookupText("SpkCfg", "SpkOut", "Line Out")
                                      : t.LookupText("SpkCfg", "Headphone", "Headphone"));
}

void FrontSpeakerPanel::ModeChange(int index) {
    // Any other index, such as -1, writes nothing.
    if (index != kHeadphoneItem && index != kStereoItem)
        return;
    // Only the front interface's speaker node changes.
    SetFrontOutput(true);
    // Two channels are written before the geometry. ReadMode accepts only this mask.
    Driver().ops.SetSpeakerNodeChannels(3);
    Driver().ops.SetSpeakerNodeGeometry(static_cast<std::uint32_t>(
        index == kHeadphoneItem ? kHeadphoneGeometry : kSpeakerGeometry));
    SetFrontOutput(false);
    ShowMode(index);
}

void FrontSpeakerPanel::ReadState() {
    // The page is not re-read while a test runs, because ReadMode's SetFrontOutput(false) would
    // take the node and player off the front device mid-test.
    if (running_ || countdown_ > 0)
        return;
    if (const std::optional<int> mode = ReadMode()) {
        combo_->setCurrentIndex(*mode);
        ShowMode(*mode);
    }
    ShowFrontJacks();
}

void FrontSpeakerPanel::Play(bool right) {
    driver::Operations& ops = Driver().ops;
    std::int32_t effect = 0;
    // A nonzero environment effect is saved and switched off for the test; StepEnded puts it back.
    // Channel 1 is the left side and 2 the right. running_ is true only when the player answers 1.
    if (ops.GetEnvironmentEffect(effect) && effect != 0) {
        savedEffect_ = effect;
        ops.SetEnvironmentEffect(0);
    }
    playingRight_ = right;
    running_ = tests_.front.PlayChannel(right ? 2 : 1, 8) == 1;
}

void FrontSpeakerPanel::SideClicked(bool right) {
    const bool speakers = mode_ == kStereoItem;
    // A click while the player plays stops it and starts nothing new.
    if (tests_.front.IsPlaying()) {
        tests_.front.Stop();
        return;
    }
    if (running_ || countdown_ > 0)
        return;
    combo_->setEnabled(false);
    clickTest_ = true;
    SetFrontOutput(true);
    Image(speakers, right, false)->hide();
    Image(speakers, right, true)->show();
    Play(right);
    // If the play failed, the side is turned back off and the list re-enabled at once, since no
    // step-end message will come to do it.
    if (!running_) {
        // No front device: nothing plays and nothing will end.
        Image(speakers, right, true)->hide();
        Image(speakers, right, false)->show();
        SetFrontOutput(false);
        combo_->setEnabled(true);
        clickTest_ = false;
    }
}

void FrontSpeakerPanel::StartAutoTest() {
    // The box shows checked even when a test already running makes this return.
    autoTest_->SetChecked(true);
    if (countdown_ > 0 || running_)
        return;
    SetFrontOutput(true);
    // A countdown of 2 means the left side plays now and the right side is still to come.
    countdown_ = 2;
    combo_->setEnabled(false);
    const bool speakers = mode_ == kStereoItem;
    Image(speakers, false, false)->hide();
    Image(speakers, false, true)->show();
    Image(speakers, true, true)->hide();
    Image(speakers, true, false)->show();
    Play(false);
    // If the left side cannot play, setting 1 makes NextStep finish at once and skip the right
    // side.
    if (!running_) {
        countdown_ = 1;
        NextStep();
    }
}

// The player is stopped, any saved effect is restored, and the side that played is shown off.
void FrontSpeakerPanel::StepEnded(platform::LPARAM) {
    tests_.front.Stop();
    running_ = false;
    if (savedEffect_) {
        Driver().ops.SetEnvironmentEffect(*savedEffect_);
        savedEffect_.reset();
    }
    const bool speakers = mode_ == kStereoItem;
    Image(speakers, playingRight_, true)->hide();
    Image(speakers, playingRight_, false)->show();
    // During the automatic test, the next step is posted rather than called, so it runs after this
    // message handler has returned.
    if (!clickTest_ && countdown_ > 0) {
        platform::PostMessage(tests_.owner, m::kFrontTestNext, 0, 0);
        return;
    }
    if (clickTest_) {
        // A click's test is over: the speaker node answers for the rear device again.
        clickTest_ = false;
        SetFrontOutput(false);
    }
    // After a click's test the countdown is 0 and the list comes back. During the automatic test,
    // NextStep re-enables it.
    if (countdown_ == 0)
        combo_->setEnabled(true);
}

void FrontSpeakerPanel::NextStep() {
    const bool speakers = mode_ == kStereoItem;
    // Trace: the test starts at 2 with the left side playing. Its end posts Next, and at 2 the
    // right side lights and plays with the countdown at 1. That end posts Next again, and at 1
    // both sides go off and the countdown reaches 0.
    if (countdown_ == 2) {
        Image(speakers, true, false)->hide();
        Image(speakers, true, true)->show();
        countdown_ = 1;
        Play(true);
        // If the right side cannot play, control falls through to the finish below.
        if (running_)
            return;
    }
    if (countdown_ == 1) {
        for (bool right : {false, true}) {
            Image(speakers, right, true)->hide();
            Image(speakers, right, false)->show();
        }
        countdown_ = 0;
        SetFrontOutput(false);
        autoTest_->SetChecked(false);
        combo_->setEnabled(true);
    }
}

std::optional<platform::LRESULT> FrontSpeakerPanel::HandleMessage(platform::UINT message,
                                                                  platform::WPARAM,
                                                                  platform::LPARAM lParam) {
    if (message == m::kFrontTestStepEnd) {
        StepEnded(lParam);
        return 0;
    }
    if (message == m::kFrontTestNext) {
        NextStep();
        return 0;
    }
    // Other messages are left unhandled, so the caller can pass them on.
    return std::nullopt;
}

} // namespace speakers
