/*
 * LineOutCaptionOf chooses the line-out caption for a mode. The group builds three connector
 * pictures, a line-out label, and two buttons for line in and mic in. Clicking a button only emits
 * Toggled; the owner decides what happens and then calls ShowJack. ShowJack keeps the jack's state
 * in the button's tag (1 for output, 0 for input) and recaptions the button to match.
 * RefreshCaptions redoes every text in the current language from lineOutMode_ and those tags.
 */
#include "speakers/SharedJackGroup.h"

#include "controls/ImageControl.h"
#include "controls/TepEfButton.h"
#include "controls/TepLabel.h"
#include "pagekit/text/LanguageState.h"
#include "speakers/SpeakerModes.h"

namespace speakers {

QString LineOutCaptionOf(std::uint32_t mode, const pagekit::text::LanguageState& text) {
    // Headphone is matched on the whole value, but stereo only on the low byte, so any mode whose
    // low byte equals kModeStereo reads "Line Out". Every other mode reads "Front Speaker Out".
    if (mode == kModeHeadphone)
        return text.LookupText("SpkCfg", "Headphone", "Headphone");
    if ((mode & 0xFF) == kModeStereo)
        return text.LookupText("SpkCfg", "SpkOut", "Line Out");
    return text.LookupText("SpkCfg", "Front", "Front Speaker Out");
}

SharedJackGroup::SharedJackGroup(const pagekit::text::LanguageState& text, QWidget* parent)
    : QWidget(parent), text_(text) {
    setObjectName("SpeakerConfigPanel_Standard_GroupBox");
    setAttribute(Qt::WA_StyledBackground);
    resize(340, 150);
    setStyleSheet("#SpeakerConfigPanel_Standard_GroupBox { background: rgba(255,255,255,90);"
                  " border: 1px solid #8a9ab8; border-radius: 6px; }");
    struct Row {
        const char* picture;
        const char* bitmap;
    };
    const Row rows[] = {{"SpeakerConfigPanel_LineOutConnector_Image", "CONNECTOR_GREEN"},
                        {"SpeakerConfigPanel_LineInConnector_Image", "CONNECTOR_BLUE"},
                        {"SpeakerConfigPanel_MicInConnector_Image", "CONNECTOR_PINK"}};
    for (int i = 0; i < 3; ++i) {
        auto* image = new controls::ImageControl(rows[i].picture, this);
        image->LoadBitmap(rows[i].bitmap);
        image->move(14, 10 + 46 * i);
    }
    lineOut_ = new controls::TepLabel("SpeakerConfigPanel_LineOutConnector_StaticText", this);
    lineOut_->setGeometry(76, 18, 250, 22);
    lineOut_->SetFontColor(QColor(0x12, 0x2E, 0x66));
    lineIn_ = new controls::TepEfButton("SpeakerConfigPanel_LineInConnector_epEfButton", this);
    lineIn_->setGeometry(72, 60, 250, 26);
    micIn_ = new controls::TepEfButton("SpeakerConfigPanel_MicInConnector_epEfButton", this);
    micIn_->setGeometry(72, 106, 250, 26);
    // A click leaves the button's tag and caption unchanged; they change only when the owner calls
    // ShowJack.
    connect(lineIn_, &controls::TepEfButton::Click, this,
            [this] { emit Toggled(SharedJack::LineIn); });
    connect(micIn_, &controls::TepEfButton::Click, this,
            [this] { emit Toggled(SharedJack::MicIn); });
    // Both jacks start as inputs with tag 0, which gives IsOutput a defined answer before the
    // first ShowJack.
    ShowJack(SharedJack::LineIn, false);
    ShowJack(SharedJack::MicIn, false);
    hide(); // the edition's construction step shows it
}

void SharedJackGroup::ShowLineOutFor(std::uint32_t mode) {
    // The mode is kept so that RefreshCaptions can redo this caption after a language change.
    lineOutMode_ = mode;
    lineOut_->setText(LineOutCaptionOf(mode, text_));
}

QString SharedJackGroup::LineOutCaption() const {
    return lineOut_->text();
}

// lineOutMode_ is not changed here, so a later RefreshCaptions with a nonzero mode replaces this
// caption.
void SharedJackGroup::SetLineOutCaption(const QString& caption) {
    lineOut_->setText(caption);
}

void SharedJackGroup::ShowJack(SharedJack jack, bool output) {
    controls::TepEfButton* button = Button(jack);
    // The tag is the only record that IsOutput reads.
    button->SetTag(output ? 1 : 0);
    if (jack == SharedJack::LineIn)
        button->SetCaption(output ? text_.LookupText("SpkCfg", "Surround", "Rear Speaker Out")
                                  : text_.LookupText("SpkCfg", "LineIn", "Line In"));
    else
        button->SetCaption(
            output ? text_.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out")
                   : text_.LookupText("SpkCfg", "MicIn", "Mic In"));
}

bool SharedJackGroup::IsOutput(SharedJack jack) const {
    // Any tag other than 1 counts as an input.
    return Button(jack)->Tag() == 1;
}

controls::TepEfButton* SharedJackGroup::Button(SharedJack jack) const {
    // Any value other than LineIn gives the mic-in button.
    return jack == SharedJack::LineIn ? lineIn_ : micIn_;
}

void SharedJackGroup::RefreshCaptions() {
    // While lineOutMode_ is zero, the line-out label keeps its current text.
    if (lineOutMode_)
        ShowLineOutFor(lineOutMode_);
    // Each jack is passed its own current state, so only the language of the captions changes.
    ShowJack(SharedJack::LineIn, IsOutput(SharedJack::LineIn));
    ShowJack(SharedJack::MicIn, IsOutput(SharedJack::MicIn));
}

} // namespace speakers
