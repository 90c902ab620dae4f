#include "speakers/SpeakerConfigPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"

namespace speakers {
namespace {

struct ConnectorSlot {
    const char* name;
    bool front;
    int left, top;
};

// Rear jacks in two columns as on a back panel; front jacks beside them.
constexpr ConnectorSlot kConnectors[] = {
    {"SpeakerConfigPanel_AzLineInConnector_Image", false, 12, 28},
    {"SpeakerConfigPanel_AzLineOutConnector_Image", false, 12, 76},
    {"SpeakerConfigPanel_AzMicInConnector_Image", false, 12, 124},
    {"SpeakerConfigPanel_AzRearConnector_Image", false, 64, 28},
    {"SpeakerConfigPanel_AzCENLFEConnector_Image", false, 64, 76},
    {"SpeakerConfigPanel_AzSideConnector_Image", false, 64, 124},
    {"SpeakerConfigPanel_Azalia_FrontHPSpk_Image", true, 12, 28},
    {"SpeakerConfigPanel_Azalia_FrontMicIn_Image", true, 12, 76},
    {"SpeakerConfigPanel_Azalia_FrontLineIn_Image", true, 12, 124},
};

QWidget* Group(const QString& name, QWidget* parent, int left, int top, int width, int height) {
    auto* group = new QWidget(parent);
    group->setObjectName(name);
    group->setGeometry(left, top, width, height);
    group->setStyleSheet(
        QStringLiteral("#%1 { background: rgba(255,255,255,90); border: 1px solid #8a9ab8;"
                       " border-radius: 6px; }")
            .arg(name));
    return group;
}

} // namespace

SpeakerConfigPanel::SpeakerConfigPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("SpeakerConfigPanel", state, parent) {
    backGroup_ = Group("SpeakerConfigPanel_BackPanel_Azalia_GroupBox", this, 430, 60, 120, 180);
    frontGroup_ = Group("SpeakerConfigPanel_FrontPanel_Azalia_GroupBox", this, 570, 60, 70, 180);
    for (std::size_t i = 0; i < std::size(kConnectors); ++i) {
        const ConnectorSlot& s = kConnectors[i];
        auto* image = new controls::ImageControl(s.name, s.front ? frontGroup_ : backGroup_);
        image->move(s.left, s.top);
        image->hide(); // shown once a jack's colour is known
        connectors_[i] = image;
    }
    tray_ = new controls::TepBMPCheckBox("SpeakerConfigPanel_SystemTray_epBMPSwitch", this);
    tray_->move(24, 372);
    trayCaption_ = new controls::TepLabel("SpeakerConfigPanel_ShowIconInSystemTray_Label", this);
    trayCaption_->setGeometry(50, 372, 320, 22);
    trayCaption_->SetFontColor(QColor(0x34, 0x40, 0x58));
    // Only the HD-audio codecs' jack branch shows the jack groups.
    backGroup_->hide();
    frontGroup_->hide();
}

void SpeakerConfigPanel::HideTrayCheckBox() {
    tray_->SetChecked(false);
    tray_->hide();
    trayCaption_->hide();
}

void SpeakerConfigPanel::SetTrayCaption(const QString& caption) {
    trayCaption_->setText(caption);
}

controls::ImageControl* SpeakerConfigPanel::ConnectorImage(std::string_view name) const {
    for (std::size_t i = 0; i < std::size(kConnectors); ++i)
        if (name == kConnectors[i].name)
            return connectors_[i];
    return nullptr;
}

} // namespace speakers
