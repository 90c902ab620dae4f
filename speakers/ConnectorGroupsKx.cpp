// The KX HD edition's look of the jack groups: its own connector pictures (the front ones 75
// pixels wide, never stretched) on white groups, the digital group as "Digital Audio" with its
// output's caption, and only the connectors the chosen mode uses.
#include "controls/ImageControl.h"
#include "controls/TepLabel.h"
#include "driver/DriverClient.h"
#include "pagekit/ProgramFlags.h"
#include "pagekit/text/LanguageState.h"
#include "speakers/ConnectorGroups.h"
#include "speakers/SpeakerModes.h"

#include <QWidget>

namespace speakers {
namespace {

using boards::ConnectorSlot;

// Pairs a connector slot with the name of the bitmap ApplyKxHdEdition loads into that slot's
// picture.
struct KxPicture {
    ConnectorSlot slot;
    const char* bitmap;
};
// There is one entry per slot whose picture is replaced. A slot not listed here keeps the picture
// it already had.
constexpr KxPicture kKxPictures[] = {
    {ConnectorSlot::LineIn, "KX_BLUE"},
    {ConnectorSlot::LineOut, "KX_GREEN"},
    {ConnectorSlot::MicIn, "KX_PINK"},
    {ConnectorSlot::CenterLfe, "KX_ORANGE"},
    {ConnectorSlot::Rear, "KX_BLACK"},
    {ConnectorSlot::Side, "KX_GRAY"},
    {ConnectorSlot::FrontHeadphone, "KX_FRONT_GREEN"},
    {ConnectorSlot::FrontMicIn, "KX_FRONT_PINK"},
    {ConnectorSlot::FrontLineIn, "KX_FRONT_BLUE"},
};

// The selector uses the group's own object name, so the white background, border and rounding
// apply to the group itself and are not inherited by the pictures and captions inside it.
void WhiteGroup(QWidget* group) {
    group->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #8a9ab8;"
                                        " border-radius: 6px; }")
                             .arg(group->objectName()));
}

} // namespace

// Both conditions must hold: the first board flags mark a KX board, and the driver transport
// reports its alternate general set. When this is false, ShowConnectorsOfMode returns at once.
bool ConnectorGroups::KxHdEdition() const {
    return context_.flags.board.first.kxBoard && context_.driver.transport.AlternateGeneralSet();
}

// The pictures are loaded first, so the centring loop below works with their own widths.
// RefreshKxCaptions runs last, so the digital caption shown just before it gets its text.
void ConnectorGroups::ApplyKxHdEdition() {
    for (const KxPicture& p : kKxPictures)
        Picture(p.slot)->LoadBitmap(p.bitmap);
    for (QWidget* group : {back_, front_, digital_})
        WhiteGroup(group);
    if (context_.flags.board.second.traits.kxFrontHeadphoneOnly) {
        // The headphone jack alone in front, where the microphone's would be.
        const auto mic = static_cast<std::size_t>(ConnectorSlot::FrontMicIn);
        const auto headphone = static_cast<std::size_t>(ConnectorSlot::FrontHeadphone);
        const auto lineIn = static_cast<std::size_t>(ConnectorSlot::FrontLineIn);
        // The microphone jack's place is known only if it was drawn. The headphone caption takes
        // that caption's geometry, and the headphone picture takes that picture's position.
        if (drawn_[mic]) {
            captions_[headphone]->setGeometry(captions_[mic]->geometry());
            pictures_[headphone]->move(pictures_[mic]->pos());
        }
        // drawn_ is cleared as well as the widgets hidden, because ShowConnectorsOfMode skips
        // undrawn slots and so will not show these again.
        for (const std::size_t i : {mic, lineIn}) {
            pictures_[i]->hide();
            captions_[i]->hide();
            drawn_[i] = false;
        }
        digitalPicture_->hide();
        kxDigitalPicture_->LoadBitmap("KX_SPDIF_OUT");
        // The picture is centred across the group at y 20. For example, a 110-pixel group and a
        // 50-pixel picture give x = (110 - 50) / 2 = 30.
        kxDigitalPicture_->move((digital_->width() - kxDigitalPicture_->width()) / 2, 20);
        kxDigitalPicture_->show();
        // Only y changes: the caption drops to 60, under the centred picture, and keeps its x.
        digitalCaption_->move(digitalCaption_->x(), 60);
    } else {
        // Under the ordinary S/PDIF picture.
        digitalCaption_->setGeometry(4, 68, 102, 28);
    }
    // The wide front pictures stand centred over their captions.
    for (const ConnectorSlot slot :
         {ConnectorSlot::FrontHeadphone, ConnectorSlot::FrontMicIn, ConnectorSlot::FrontLineIn}) {
        controls::ImageControl* picture = Picture(slot);
        const QRect caption = Caption(slot)->geometry();
        // Integer division rounds down. For example, a caption at x 4 and 112 wide with a 75-pixel
        // picture gives 4 + 37 / 2 = 4 + 18 = 22; y stays as it was.
        picture->move(caption.x() + (caption.width() - picture->width()) / 2, picture->y());
    }
    digitalCaption_->show();
    RefreshKxCaptions();
}

void ConnectorGroups::RefreshKxCaptions() {
    const auto& t = context_.text;
    // The language counts as English when the current language file's name contains "English".
    // Then the caption under the "Digital Audio" title is just "Out"; otherwise it is the
    // looked-up KXSPDIF text.
    const bool english =
        QString::fromStdString(t.CurrentLanguageFile()).contains(QLatin1String("English"));
    digitalTitle_->setText(t.LookupText("SPDIF-Out", "DigitalAudio", "Digital Audio"));
    digitalCaption_->setText(english ? QStringLiteral("Out")
                                     : t.LookupText("SPDIF-Out", "KXSPDIF", "Digital Audio Out"));
}

void ConnectorGroups::ShowConnectorsOfMode(std::uint32_t mode, bool dolbyDigital) {
    if (!KxHdEdition())
        return;
    // An unknown mode counts as two channels, which hides the rear, centre/LFE and side
    // connectors.
    const SpeakerMode* m = ModeOfDirectSound(mode);
    const std::uint32_t channels = m ? m->channels : 2;
    // Only drawn connectors are touched. Slots other than the three surround ones stay shown in
    // every mode. For example, six channels show Rear and CenterLfe and hide Side.
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        if (!drawn_[i])
            continue;
        bool used = true;
        switch (static_cast<ConnectorSlot>(i)) {
        case ConnectorSlot::Rear:
            used = channels >= 4;
            break;
        case ConnectorSlot::CenterLfe:
            used = channels >= 6;
            break;
        case ConnectorSlot::Side:
            used = channels >= 8;
            break;
        default:
            break;
        }
        pictures_[i]->setVisible(used);
        // With Dolby Digital, a used connector keeps its picture but loses its caption.
        captions_[i]->setVisible(used && !dolbyDigital);
    }
    // The RCA sockets always show (grey when unused); their captions go with the others.
    if (context_.flags.board.first.rcaColourBoard)
        for (controls::TepLabel* caption : socketCaptions_)
            caption->setVisible(!dolbyDigital);
}

} // namespace speakers
