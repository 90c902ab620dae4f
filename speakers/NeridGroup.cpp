/*
 * Builds the Nerid back-panel group: a hint, four type options, three back-panel pictures drawn
 * from connector bitmaps, four jack pictures with captions, and an audio-bracket check box, all
 * inside a group that starts hidden. The owner handles OptionClicked and BracketClicked, then
 * calls ShowType, ShowLineOutFor, ShowSharedJacks and EnableForMode to show the outcome. type_,
 * mode_ and the two shared-jack flags are stored so that RefreshCaptions can rebuild every caption
 * from them at any time.
 */
#include "speakers/NeridGroup.h"

#include "controls/SkinPictures.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepLabel.h"
#include "pagekit/text/LanguageState.h"
#include "speakers/SharedJackGroup.h"
#include "speakers/SpeakerModes.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace speakers {
namespace {

constexpr QColor kCaptionColour(0x12, 0x2E, 0x66);

// A back panel drawn from its connectors, left to right.
QImage PanelPicture(std::initializer_list<const char*> connectors) {
    // The width is a 4-pixel margin plus 52 per connector: five connectors give 264 pixels, three
    // give 160.
    QImage panel(4 + 52 * static_cast<int>(connectors.size()), 44, QImage::Format_ARGB32);
    panel.fill(QColor(0x55, 0x5d, 0x6a));
    QPainter p(&panel);
    int x = 4;
    for (const char* name : connectors) {
        // Connectors are drawn at y 4 with x stepping 4, 56, 108 and so on, each from the skin
        // bitmap of that name.
        p.drawPixmap(x, 4, controls::SkinBitmap(QLatin1String(name)));
        x += 52;
    }
    return panel;
}

} // namespace

NeridGroup::NeridGroup(const pagekit::text::LanguageState& text, QWidget* parent)
    : QWidget(parent), text_(text) {
    setObjectName("SpeakerConfigPanel_AutoTest_NERID4410_GroupBox");
    setAttribute(Qt::WA_StyledBackground);
    resize(370, 270);
    setStyleSheet("#SpeakerConfigPanel_AutoTest_NERID4410_GroupBox {"
                  " background: rgba(255,255,255,90); border: 1px solid #8a9ab8;"
                  " border-radius: 6px; }");
    hint_ = new controls::TepLabel("SpeakerConfigPanel_NERID4410_Hint_Label", this);
    hint_->setGeometry(8, 4, 354, 34);
    hint_->setWordWrap(true);
    hint_->SetFontColor(kCaptionColour);
    static constexpr const char* kOptionTexts[] = {"8CH", "Type 1", "Type 2", "Type 3"};
    // The four options sit in a row 90 pixels apart. The lambda captures `n` by value, so each
    // click emits that option's own index.
    for (int n = 0; n < 4; ++n) {
        auto* option = new controls::TepBMPRadioButton(
            QStringLiteral("SpeakerConfigPanel_NERID4410_Option%1_epBMPRadioButton").arg(n), this,
            1);
        option->move(8 + 90 * n, 42);
        connect(option, &controls::TepBMPRadioButton::Click, this,
                [this, n] { emit OptionClicked(n); });
        options_[static_cast<std::size_t>(n)] = option;
        auto* label = new controls::TepLabel(
            QStringLiteral("SpeakerConfigPanel_NERID4410_Option%1_Label").arg(n), this,
            QString::fromLatin1(kOptionTexts[n]));
        label->setGeometry(30 + 90 * n, 42, 60, 18);
        label->SetFontColor(kCaptionColour);
        optionLabels_[static_cast<std::size_t>(n)] = label;
    }
    // The three panels hold five, four and three connectors. ShowType shows one of them, and all
    // three start hidden.
    const QImage panels[] = {
        PanelPicture({"CONNECTOR_BLUE", "CONNECTOR_GREEN", "CONNECTOR_PINK", "CONNECTOR_BLACK",
                      "CONNECTOR_ORANGE"}),
        PanelPicture({"CONNECTOR_BLUE", "CONNECTOR_GREEN", "CONNECTOR_PINK", "CONNECTOR_GRAY"}),
        PanelPicture({"CONNECTOR_BLUE", "CONNECTOR_GREEN", "CONNECTOR_PINK"}),
    };
    for (int n = 0; n < 3; ++n) {
        auto* plane = new controls::ImageControl(
            QStringLiteral("SpeakerConfigPanel_NERID4410_Plane%1_Image").arg(n + 1), this);
        plane->SetPicture(panels[n]);
        plane->move(8, 66);
        plane->hide();
        planes_[static_cast<std::size_t>(n)] = plane;
    }
    static constexpr const char* kJackPictures[] = {"40X40GREEN", "40X40BLUE", "40X40PINK",
                                                    "40X40GRAY"};
    for (int n = 0; n < 4; ++n) {
        auto* jack = new controls::ImageControl(
            QStringLiteral("SpeakerConfigPanel_NERID4410_Connector%1_Image").arg(n + 1), this);
        jack->LoadBitmap(kJackPictures[n]);
        jack->resize(24, 24);
        jack->SetStretch(true);
        // A 2×2 grid: jack 0 at (8,118), 1 at (188,118), 2 at (8,148), 3 at (188,148).
        jack->move(8 + 180 * (n % 2), 118 + 30 * (n / 2));
        jacks_[static_cast<std::size_t>(n)] = jack;
        auto* label = new controls::TepLabel(
            QStringLiteral("SpeakerConfigPanel_NERID4410_Connector%1_StaticText").arg(n + 1), this);
        label->setGeometry(36 + 180 * (n % 2), 114, 140, 30);
        // The move overrides the position just set while keeping the 140×30 size, which places
        // each caption beside its jack.
        label->move(36 + 180 * (n % 2), 114 + 30 * (n / 2));
        label->setWordWrap(true);
        label->SetFontColor(kCaptionColour);
        labels_[static_cast<std::size_t>(n)] = label;
    }
    bracket_ = new controls::TepBMPCheckBox("SpeakerConfigPanel_NERID4410_epBMPCheckBox", this);
    bracket_->move(8, 186);
    bracketLabel_ = new controls::TepLabel("SpeakerConfigPanel_NERID4410_Bracket_Label", this,
                                           QStringLiteral("Audio bracket fitted"));
    bracketLabel_->setGeometry(32, 184, 300, 22);
    bracketLabel_->SetFontColor(kCaptionColour);
    connect(bracket_, &controls::TepBMPCheckBox::Click, this,
            [this] { emit BracketClicked(bracket_->Checked()); });
    // Captions are filled before the group is shown; it stays hidden until its owner shows it.
    RefreshCaptions();
    hide();
}

// With eight channels, option 0 is shown and options 2 and 3 are disabled and greyed. Without
// them, option 0 is hidden and options 2 and 3 return to normal. Option 1 is never touched.
void NeridGroup::ShowEightChannelOptions(bool eightChannel) {
    Option(0)->setVisible(eightChannel);
    optionLabels_[0]->setVisible(eightChannel);
    for (int n : {2, 3}) {
        Option(n)->setEnabled(!eightChannel);
        optionLabels_[static_cast<std::size_t>(n)]->SetFontColor(
            eightChannel ? QColor(0x80, 0x80, 0x80) : kCaptionColour);
    }
}

void NeridGroup::ShowType(std::uint32_t type) {
    type_ = type;
    const int option = OptionOfType(type);
    Option(option)->SetChecked(true);
    // Option 0 shares the first panel picture.
    const int plane = option == 0 ? 0 : option - 1;
    for (int n = 0; n < 3; ++n)
        planes_[static_cast<std::size_t>(n)]->setVisible(n == plane);
    // Types 1 and 2 share line in and mic in with the rear and centre outputs. Only they show the
    // bracket box and the blue and pink pictures; other types show black and orange. Type 2 also
    // hides the fourth jack.
    const bool shared = type == 1 || type == 2;
    bracket_->setVisible(shared);
    bracketLabel_->setVisible(shared);
    jacks_[3]->setVisible(type != 2);
    labels_[3]->setVisible(type != 2);
    jacks_[1]->LoadBitmap(shared ? "40X40BLUE" : "40X40BLACK");
    jacks_[2]->LoadBitmap(shared ? "40X40PINK" : "40X40ORANGE");
    // The captions depend on type_, which has just changed.
    RefreshCaptions();
}

void NeridGroup::SetBracket(bool on) {
    bracket_->SetChecked(on);
}

bool NeridGroup::Bracket() const {
    return bracket_->Checked();
}

void NeridGroup::SetOptionsEnabled(std::initializer_list<int> options, bool enabled) {
    for (int n : options)
        Option(n)->setEnabled(enabled);
}

void NeridGroup::ShowLineOutFor(std::uint32_t mode) {
    mode_ = mode;
    // Stored so RefreshCaptions can rebuild this caption. While mode_ is 0, RefreshCaptions leaves
    // labels_[0] as it is.
    labels_[0]->setText(LineOutCaptionOf(mode, text_));
}

void NeridGroup::ShowSharedJacks(bool lineInOutput, bool micInOutput) {
    lineInOutput_ = lineInOutput;
    micInOutput_ = micInOutput;
    RefreshCaptions();
}

void NeridGroup::EnableForMode(std::uint32_t channels) {
    bool rear = false, center = false;
    // Types 0 and 3 have separate jacks. For example, 6 channels enable rear and centre. Shared
    // types enable them only with the bracket fitted, and only for exactly 4 or 6 channels. With 8
    // channels and a bracket, rear and centre go dark while the side jack is enabled.
    if (type_ == 0 || type_ == 3) {
        rear = channels >= 4;
        center = channels >= 6;
    } else if (Bracket()) {
        rear = channels == 4 || channels == 6;
        center = channels == 6;
    }
    labels_[1]->setEnabled(rear);
    labels_[2]->setEnabled(center);
    labels_[3]->setEnabled(channels >= 8);
}

void NeridGroup::RefreshCaptions() {
    const auto& t = text_;
    hint_->setText(t.LookupText(
        "4410", "4410SEL",
        "Select the audio configuration below which is identical to the audio jack in your "
        "motherboard"));
    if (mode_)
        labels_[0]->setText(LineOutCaptionOf(mode_, t));
    const bool separate = type_ == 0 || type_ == 3;
    const QString rear = t.LookupText("SpkCfg", "Surround", "Rear Speaker Out");
    const QString center = t.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out");
    // Separate types always name the outputs; shared types follow the flags set by
    // ShowSharedJacks.
    labels_[1]->setText(separate || lineInOutput_ ? rear
                                                  : t.LookupText("SpkCfg", "LineIn", "Line In"));
    labels_[2]->setText(separate || micInOutput_ ? center
                                                 : t.LookupText("SpkCfg", "MicIn", "Mic In"));
    labels_[3]->setText(t.LookupText("SpkCfg", "Side", "Side Speaker Out"));
}

} // namespace speakers
