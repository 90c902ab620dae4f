/*
 * Builds the five-jack panel: a title, then one jack picture and one caption per row of kRows,
 * stacked 42 pixels apart, after which the panel hides itself. SetUp shows only the rear and
 * centre/subwoofer rows that the codec's channel count supports, then captions the panel and
 * applies the mode. ShowMode recaptions the front jack through LineOutCaptionOf and greys the
 * output captions the mode leaves unused. All texts come from the shared LanguageState.
 */
#include "speakers/PelorGroup.h"

#include "controls/ImageControl.h"
#include "controls/TepLabel.h"
#include "pagekit/text/LanguageState.h"
#include "speakers/SharedJackGroup.h"
#include "speakers/SpeakerModes.h"

namespace speakers {
namespace {

constexpr QColor kCaptionColour(0x12, 0x2E, 0x66);

struct JackRow {
    const char* name;
    const char* picture;
};
// The row order must match the Jack enum, because row j is stored as jack j in pictures_ and
// labels_.
constexpr JackRow kRows[PelorGroup::kJacks] = {
    {"FrontOut", "CONNECTOR_GREEN"}, {"LineIn", "CONNECTOR_BLUE"},      {"MicIn", "CONNECTOR_PINK"},
    {"RearOut", "CONNECTOR_BLACK"},  {"CenLfeOut", "CONNECTOR_ORANGE"},
};

} // namespace

PelorGroup::PelorGroup(const pagekit::text::LanguageState& text, QWidget* parent)
    : QWidget(parent), text_(text) {
    setObjectName("SpeakerConfigPanel_PELOR5JACK_GroupBox");
    setAttribute(Qt::WA_StyledBackground);
    resize(370, 240);
    setStyleSheet("#SpeakerConfigPanel_PELOR5JACK_GroupBox { background: rgba(255,255,255,90);"
                  " border: 1px solid #8a9ab8; border-radius: 6px; }");
    title_ = new controls::TepLabel("SpeakerConfigPanel_PELOR5JACK_Label", this);
    title_->setGeometry(8, 2, 354, 18);
    title_->SetFontColor(kCaptionColour);
    for (int j = 0; j < kJacks; ++j) {
        const QString base =
            QStringLiteral("SpeakerConfigPanel_PELOR5JACK_") + QLatin1String(kRows[j].name);
        auto* picture = new controls::ImageControl(base + "_Image", this);
        picture->LoadBitmap(kRows[j].picture);
        // Row j's picture sits at y = 24 + 42j and its caption at 30 + 42j; for example, row 4
        // (centre/subwoofer) is at 192 and 198.
        picture->move(12, 24 + 42 * j);
        pictures_[static_cast<std::size_t>(j)] = picture;
        auto* label = new controls::TepLabel(base + "_StaticText", this);
        label->setGeometry(70, 30 + 42 * j, 290, 22);
        label->SetFontColor(kCaptionColour);
        labels_[static_cast<std::size_t>(j)] = label;
    }
    // The panel stays hidden until its owner shows it.
    hide();
}

void PelorGroup::SetUp(std::int32_t channels, std::uint32_t mode) {
    // For example, 4 channels show the rear row but hide the centre row; 2 channels hide both.
    const bool center = channels > 4, rear = channels > 2;
    pictures_[CenterLfeOut]->setVisible(center);
    labels_[CenterLfeOut]->setVisible(center);
    pictures_[RearOut]->setVisible(rear);
    labels_[RearOut]->setVisible(rear);
    RefreshCaptions(mode);
    ShowMode(mode);
}

void PelorGroup::ShowMode(std::uint32_t mode) {
    const SpeakerMode* m = ModeOfDirectSound(mode);
    // A mode the table does not know counts as two channels, so both the rear and centre captions
    // are greyed.
    const std::uint32_t channels = m ? m->channels : 2;
    labels_[FrontOut]->setText(LineOutCaptionOf(mode, text_));
    labels_[RearOut]->setEnabled(channels >= 4);
    labels_[CenterLfeOut]->setEnabled(channels >= 6);
}

void PelorGroup::RefreshCaptions(std::uint32_t mode) {
    const auto& t = text_;
    title_->setText(t.LookupText("SpkCfg", "Speakers", " Phone Jack "));
    // A zero mode captions the front jack as kStereoWide would.
    labels_[FrontOut]->setText(LineOutCaptionOf(mode ? mode : kStereoWide, t));
    labels_[LineIn]->setText(t.LookupText("SpkCfg", "LineIn", "Line In"));
    labels_[MicIn]->setText(t.LookupText("SpkCfg", "MicIn", "Mic In"));
    labels_[RearOut]->setText(t.LookupText("SpkCfg", "Surround", "Rear Speaker Out"));
    labels_[CenterLfeOut]->setText(
        t.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out"));
}

} // namespace speakers
