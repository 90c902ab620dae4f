#include "speakers/SpeakerConfigPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "speakers/UioConnectorGroup.h"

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

SpeakerConfigPanel::SpeakerConfigPanel(pagekit::ControlCenter& state, SpeakerTestPlayers& tests,
                                       const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent), tests_(tests), state_(state) {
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
    connect(tray_, &controls::TepBMPCheckBox::Click, this,
            [this] { Tray().Request(tray_->Checked()); });
    connect(&Tray(), &pagekit::TrayState::Changed, this,
            [this](bool shown) { tray_->SetChecked(shown); });
    connect(&Tray(), &pagekit::TrayState::Unavailable, this, &SpeakerConfigPanel::HideTrayCheckBox);
    // Only the HD-audio codecs' jack branch shows the jack groups.
    backGroup_->hide();
    frontGroup_->hide();
    Language().Refreshes().Add(pagekit::text::RefreshSlot::SpeakerPageCaptions, this,
                               [this] { RefreshCaptions(); });
}

void SpeakerConfigPanel::RefreshCaptions() {
    trayCaption_->setText(
        Language().LookupText("General", "ShowIcon", "Sound Manager show on system tray"));
}

void SpeakerConfigPanel::SetUp() {
    RefreshCaptions();
    // The universal jacks' connector settings.
    if (Driver().identity.CodecModel() == 14) {
        if (!uioConnectors_)
            uioConnectors_ = new UioConnectorGroup(state_, this);
        uioConnectors_->SetUp();
    }
}

bool SpeakerConfigPanel::SetUpJackInventory() {
    jacks_ = ReadJackInventory(Driver().ops);
    for (std::size_t i = 0; i < jacks_.failedItems.size(); ++i)
        platform::MessageBox("GetAzPinWidgetConfig return Fail", Flags().windowTitle,
                             platform::MessageBoxKind::Plain);
    for (JackRecord& jack : jacks_.jacks)
        ShowPinColourPicture(jack);
    backGroup_->show();
    frontGroup_->setVisible(jacks_.frontPanelPresent);
    return jacks_.frontPanelPresent;
}

void SpeakerConfigPanel::ShowPinColourPicture(JackRecord& jack) {
    // Some boards' black and orange jacks are wired the other way round; the record keeps the
    // swap so later drawing sees the same colour.
    if (Flags().board.second.traits.blackOrangeJacksSwapped) {
        if (jack.colour == 1)
            jack.colour = 6;
        else if (jack.colour == 6)
            jack.colour = 1;
    }
    static constexpr const char* kColourPictures[] = {
        nullptr,    "40X40BLACK",  "40X40GRAY",   "40X40BLUE",   "40X40GREEN",
        "40X40RED", "40X40ORANGE", "40X40YELLOW", "40X40PURPLE", "40X40PINK"};
    if (jack.colour < 1 || jack.colour > 9)
        return;
    struct Target {
        std::uint32_t item;
        const char* image;
    };
    static constexpr Target kTargets[] = {
        {32, "SpeakerConfigPanel_AzLineOutConnector_Image"},
        {33, "SpeakerConfigPanel_AzRearConnector_Image"},
        {34, "SpeakerConfigPanel_AzCENLFEConnector_Image"},
        {35, "SpeakerConfigPanel_AzSideConnector_Image"},
        {36, "SpeakerConfigPanel_AzMicInConnector_Image"},
        {37, "SpeakerConfigPanel_Azalia_FrontMicIn_Image"},
        {38, "SpeakerConfigPanel_AzLineInConnector_Image"},
        {39, "SpeakerConfigPanel_Azalia_FrontHPSpk_Image"},
        {39, "SpeakerConfigPanel_Azalia_FrontLineIn_Image"},
    };
    for (const Target& t : kTargets)
        if (t.item == jack.pinItem)
            if (controls::ImageControl* image = ConnectorImage(t.image);
                image && image->LoadBitmap(kColourPictures[jack.colour]))
                image->show();
}

void SpeakerConfigPanel::SaveAtExit() {
    if (Driver().identity.CodecModel() != 14)
        return;
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, "Software\\Corvane\\UAJ",
                                    key) != platform::ERROR_SUCCESS)
        return;
    const char* names[] = {"UIO1Type", "UIO2Type", "UIO3Type"};
    for (std::uint32_t i = 0; i < 3; ++i) {
        std::uint16_t type = 0;
        Driver().ops.GetUioType(i + 1, type);
        key.SetValue(names[i], platform::REG_BINARY, &type, 2);
    }
}

void SpeakerConfigPanel::HideTrayCheckBox() {
    tray_->SetChecked(false);
    tray_->hide();
    trayCaption_->hide();
}

controls::ImageControl* SpeakerConfigPanel::ConnectorImage(std::string_view name) const {
    for (std::size_t i = 0; i < std::size(kConnectors); ++i)
        if (name == kConnectors[i].name)
            return connectors_[i];
    return nullptr;
}

} // namespace speakers
