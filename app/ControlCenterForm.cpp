#include "app/ControlCenterForm.h"

#include "app/BoardFlagInputs.h"
#include "app/MenuLayout.h"
#include "app/MenuPanel.h"
#include "app/PageFlagRules.h"
#include "app/PagePanel.h"
#include "app/Tray.h"
#include "app/text/RefreshOrder.h"
#include "controls/ImageControl.h"
#include "controls/TRzBmpButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepLabel.h"
#include "effects/LightBandPanel.h"
#include "effects/MicEffectPanel.h"
#include "effects/SoundEffectPanel.h"
#include "jacksense/JackSensePanel.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "sound/HrtfPanel.h"
#include "sound/PowerPanel.h"
#include "spdif/SpdifPanel.h"
#include "speakers/AdvancePanel.h"
#include "speakers/FrontSpeakerPanel.h"
#include "speakers/JackInventory.h"
#include "speakers/PcmVolumePanel.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/UajPanel.h"
#include "sysinfo/GeneralPanel.h"
#include "sysinfo/HwInfoForm.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace app {
namespace {

using platform::LPARAM;
using platform::UINT;
using platform::WM_USER;
using platform::WPARAM;

constexpr UINT kSpdifStatusRegister = WM_USER + 200;
constexpr UINT kSpdifStatusRequest = WM_USER + 210;
constexpr UINT kConnectorSetUp = WM_USER + 150;
constexpr UINT kSpeakerTestStepEnd = WM_USER + 20;
constexpr UINT kSpeakerAutoNext1 = WM_USER + 21, kSpeakerAutoNext2 = WM_USER + 22;
constexpr UINT kFrontTestNext = WM_USER + 101, kFrontTestStepEnd = WM_USER + 102;
constexpr UINT kJackPlugged = WM_USER + 7;
constexpr UINT kUajRedetect = WM_USER + 8, kUajRefreshIf = WM_USER + 9, kUajRefresh = WM_USER + 11;
constexpr UINT kConnectorCaptions = WM_USER + 100;
constexpr WPARAM kSpdifStatusClosing = 0xF000;

// Designer captions, replaced from the language file.
struct MenuCaption {
    Page page;
    const char* section;
    const char* key;
    const char* designer;
};
constexpr MenuCaption kMenuCaptions[] = {
    {Page::SoundEffect, "Effect", "Title", "Sound Effect"},
    {Page::Spdif, "SPDIF", "Title", "S/PDIF"},
    {Page::SpeakerConfig, "SpkCfg", "Title", "Speaker Configuration"},
    {Page::General, "General", "Title", "General"},
    {Page::Hrtf, "HRTF", "Title", "3D Audio Demo"},
    {Page::Power, "PowerMgnt", "Title", "Power Management"},
    {Page::LightBand, "Light Band Panel", "LitBnd", "Light Band"},
    {Page::Advance, "General", "AdvanceSet", "Advance Setting"},
    {Page::FrontSpeaker, "AzSpk", "FPTitle", "Front Speaker Config"},
    {Page::PcmVolume, "General", "PCMVol", "PCM Volume"},
    {Page::AudioWizard, "General", "AudioWizard", "Audio Wizard"},
    {Page::MicEffect, "Microphone", "MicEfct", "Microphone Effect"},
    {Page::JackSense, "JackSense", "Title", "Connector Sensing"},
};

std::uint16_t Low16(std::uint32_t v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}

} // namespace

ControlCenterForm::ControlCenterForm(ControlCenter& state, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), state_(state), look_(DefaultLook()) {
    // Step 1: the form, its menu and the content pages at left 0.
    setObjectName(kMainWindowClass);
    setFixedSize(720, 540);
    setWindowTitle(QString::fromStdString(look_.title));
    menu_ = new MenuPanel(this);
    auto add = [this](Page p, PagePanel* panel) {
        panels_[static_cast<std::size_t>(p) - 1] = panel;
    };
    add(Page::SoundEffect, new effects::SoundEffectPanel(state, this));
    add(Page::Spdif, new spdif::SpdifPanel(state, this));
    add(Page::SpeakerConfig, new speakers::SpeakerConfigPanel(state, this));
    general_ = new sysinfo::GeneralPanel(state, this);
    add(Page::General, general_);
    add(Page::Hrtf, new sound::HrtfPanel(state, this));
    add(Page::Power, new sound::PowerPanel(state, this));
    add(Page::JackSense, new jacksense::JackSensePanel(state, this));
    add(Page::Uaj, new speakers::UajPanel(state, this));
    add(Page::MicEffect, new effects::MicEffectPanel(state, this));
    add(Page::PcmVolume, new speakers::PcmVolumePanel(state, this));
    add(Page::LightBand, new effects::LightBandPanel(state, this));
    add(Page::Advance, new speakers::AdvancePanel(state, this));
    add(Page::FrontSpeaker, new speakers::FrontSpeakerPanel(state, this));

    connect(menu_, &MenuPanel::EntryClicked, this, &ControlCenterForm::MenuEntryClicked);
    connect(menu_, &MenuPanel::MinimiseClicked, this, &QWidget::showMinimized);
    connect(menu_, &MenuPanel::CloseClicked, this, &ControlCenterForm::CloseProgram);
    connect(menu_, &MenuPanel::MasterVolumeChanged, this, &ControlCenterForm::MasterVolumeChanged);
    connect(SpeakerPage()->TrayCheckBox(), &controls::TepBMPCheckBox::Click, this,
            &ControlCenterForm::TrayCheckBoxClicked);
    connect(general_, &sysinfo::GeneralPanel::TraySwitchChanged, this,
            &ControlCenterForm::TraySwitchChanged);
    for (const auto& c : kMenuCaptions)
        menu_->Label(c.page)->setText(c.designer);

    window_ = std::make_unique<platform::MessageWindow>(
        kMainWindowClass, [this](UINT m, WPARAM w, LPARAM l) { return WindowProc(m, w, l); });
    Construct();
}

ControlCenterForm::~ControlCenterForm() {
    // The universal-jack codec's jack types are kept for the driver's next start.
    if (state_.driver.identity.CodecModel() == 14) {
        platform::RegistryKey key;
        if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, "Software\\Corvane\\UAJ",
                                        key) == platform::ERROR_SUCCESS) {
            const char* names[] = {"UIO1Type", "UIO2Type", "UIO3Type"};
            for (std::uint32_t i = 0; i < 3; ++i) {
                std::uint16_t type = 0;
                state_.driver.ops.GetUioType(i + 1, type);
                key.SetValue(names[i], platform::REG_BINARY, &type, 2);
            }
        }
    }
    // Tell the tray program the control panel is gone, then let the mixers go.
    if (const platform::HWND tray = FindTrayWindow())
        platform::PostMessage(tray, kTrayControlPanel, 0, 0);
    state_.mixer.CloseMixers();
}

void ControlCenterForm::RefreshMasterVolume() {
    platform::DWORD left = 0, right = 0;
    controls::TepBMPSlider* slider = menu_->MasterSlider();
    if (!state_.mixer.GetStereoValue(state_.mixer.Records().MasterVolume, left, right)) {
        slider->setEnabled(false);
        return;
    }
    // Showing the value must not write it back.
    const QSignalBlocker quiet(slider);
    slider->setEnabled(true);
    slider->SetPosition(static_cast<int>(std::max(left, right)));
}

void ControlCenterForm::MasterVolumeChanged(int position) {
    if (state_.flags.constructionComplete)
        state_.mixer.SetUniformValue(state_.mixer.Records().MasterVolume,
                                     static_cast<platform::DWORD>(position));
}

void ControlCenterForm::CreateDialogs() {
    if (hardwareInfo_)
        return;
    hardwareInfo_ = new sysinfo::THWINFO_Form(state_, this);
    connect(static_cast<speakers::AdvancePanel*>(Panel(Page::Advance)),
            &speakers::AdvancePanel::InfoClicked, hardwareInfo_, &QWidget::show);
}

PagePanel* ControlCenterForm::Panel(Page page) const {
    const auto i = static_cast<std::size_t>(page) - 1;
    return i < panels_.size() ? panels_[i] : nullptr;
}

int ControlCenterForm::VisiblePage() const {
    for (const auto& row : kPages)
        if (PagePanel* p = Panel(row.page); p && !p->isHidden())
            return static_cast<int>(row.page);
    return 0;
}

void ControlCenterForm::Construct() {
    ProgramFlags& f = state_.flags;
    driver::DriverClient& d = state_.driver;
    GatherIdentity();

    // Step 3: the driver may hide the sound-effect and HRTF pages (decided with the others).
    // Step 4: the first-stage board flags from the pair the driver reports.
    f.board.first = ComputeFirstStageFlags(GatherFirstStageInputs(d));
    // Step 5: the General page's own set-up.
    if (f.pages[Page::General])
        general_->SetUp();
    // Step 6: codec 17 has its own stereo variant.
    f.model18Variant = d.identity.CodecModel() == 18;
    // Step 7: the settings file may name another board.
    d.identity.ApplyIniIdentityOverrides(f.settingsIniPath);
    // Step 8: tool tips stay long enough to be read.
    // Step 9: language, flags, texts.
    state_.language.ApplyStoredLanguage();
    DecideFlags();
    if (f.pages[Page::General])
        general_->RefreshTexts();
    RefreshMenuCaptions();
    state_.language.Refreshes().Add(text::RefreshSlot::MenuCaptions, this,
                                    [this] { RefreshMenuCaptions(); });
    // Step 9.6: the mixer controls the pages use; the mixers stay open for change notices.
    state_.mixer.DiscoverMixerControls(Handle(),
                                       {d.transport.AlternateGeneralSet(), f.kxLayout, {}});

    // Step 10.1: the KX edition's master volume shows the louder channel.
    if (f.board.first.kxBoard)
        RefreshMasterVolume();

    // Step 10: the S/PDIF page needs the newer driver's permission.
    if (d.transport.AlternateGeneralSet()) {
        std::uint32_t allowed = 0;
        f.pages[Page::Spdif] = d.ops.GetSpdifPageAllowed(allowed) ? Low16(allowed) : 0;
    }
    if (!f.board.second.spdifInLinePresent && !f.board.second.spdifSwitchPresent)
        f.pages[Page::Spdif] = 0;
    // Step 11: speaker configuration page or playback buttons.
    DecideSpeakerPage();
    // Step 12.6: the tray program learns our window.
    if (const platform::HWND tray = FindTrayWindow())
        platform::PostMessage(tray, kTrayControlPanel, Handle(), 0);
    // The tray switch shows what the tray program and the stored choice say.
    const TrayInputs tray{f.kxLayout, d.identity.CodecModel(), d.identity.SubsystemVendorId(),
                          d.identity.SubsystemId()};
    const bool trayShown = TrayIconShown(tray);
    general_->ShowTrayState(trayShown);
    SpeakerPage()->TrayCheckBox()->SetChecked(trayShown);
    // Step 13: the HD-audio jack branch, then the edition look.
    if ((d.identity.CodecModel() == 16 || f.fixedSixChannel) &&
        !(f.model18Variant && !f.fixedSixChannel))
        HdJackBranch();
    ApplyLook();
    // Step 14: the menu.
    LayoutMenuEntries();
    // Step 15: the S/PDIF output rates.
    d.ops.GetSpdifRatesOffered(f.spdifRatesOffered);
    d.ops.GetSpdifRate(f.spdifRate);
    // Step 16: the first page.
    OpenFirstPage();
    // Step 17: boards that open on the speaker page.
    if (f.board.first.kxBoard || f.board.first.rearShutOffFeature)
        MenuEntryClicked(Page::SpeakerConfig);
    // Step 21: the general-set choice is final from here on.
    f.constructionComplete = true;
    d.transport.SetConstructionComplete();
}

void ControlCenterForm::GatherIdentity() {
    ProgramFlags& f = state_.flags;
    driver::DriverClient& d = state_.driver;
    d.identity.DiscoverDevice();
    d.identity.GatherIdentity();
    const RegistryEditionValues registry = ReadRegistryEditionValues();
    f.kxLayout = registry.kxLayout;
    f.spdifOutRequest = registry.spdifOutRequest;
    f.powerPageRequest = registry.powerPageRequest;
    f.settingsIniPath = platform::GetWindowsDirectory() + "\\ossndmgr.ini";
    std::int32_t channels = 6;
    f.maxChannelsReported = d.ops.GetMaxChannels(channels) ? channels : 6;
    if (d.identity.DiscoverDevice() && d.transport.EnsureInterfacePaths()) {
        driver::EaxListenerBlock listener;
        f.eaxSupported = d.ops.ProbeEaxListener(listener) == 1;
        f.reverbSupported = d.ops.ProbeGlobalReverb() == 1;
    }
    d.transport.ReleaseInstanceId();
}

void ControlCenterForm::DecideFlags() {
    ProgramFlags& f = state_.flags;
    driver::DriverClient& d = state_.driver;
    const RegistryEditionValues registry{f.kxLayout, f.spdifOutRequest, f.powerPageRequest};
    // The S/PDIF line and switch, each looked up with the mixers open for a moment.
    SpdifMixerFindings mixer;
    mixer::MixerAccess& m = state_.mixer;
    mixer::MixerControlRecord scratch;
    platform::DWORD index = 0;
    platform::LONG count = 0;
    m.OpenMixers(Handle(), d.transport.AlternateGeneralSet());
    mixer.inLinePresent =
        m.FindSpdifRecordingSource(m.Records().RecordingSourceSelector, index, count) == 1;
    m.CloseMixers();
    m.OpenMixers(Handle(), d.transport.AlternateGeneralSet());
    mixer.switchPresent = m.FindPlaybackSourceMute(scratch, "SPDIF") == 1 ||
                          m.FindPlaybackSourceMute(scratch, "DIGITALOUT") == 1;
    m.CloseMixers();
    f.board.second =
        ComputeSecondStageFlags(GatherSecondStageInputs(d, registry, f.settingsIniPath, mixer));

    PageFlagInputs in;
    in.codecModel = d.identity.CodecModel();
    in.revision = d.identity.Codec().revision;
    in.subsystemVendorId = d.identity.SubsystemVendorId();
    in.subsystemId = d.identity.SubsystemId();
    in.kxLayout = f.kxLayout;
    in.alternateGeneralSet = d.transport.AlternateGeneralSet();
    in.reverbSupported = f.reverbSupported;
    in.powerPageRequest = f.powerPageRequest;
    in.audioWizardBoard = f.board.first.rearShutOffFeature;
    in.showSpdifPage = f.board.second.showSpdifPage;
    std::uint16_t word = 0;
    if (d.ops.GetPageSuppression(word))
        in.generalJ28 = word;
    if (d.ops.GetUajSupport(word))
        in.propG17 = word;
    if (d.ops.GetJackSenseSupport(word))
        in.propG18 = word;
    std::uint32_t dword = 0;
    if (d.ops.GetAudioWizardAllowed(dword))
        in.generalJ21 = dword;
    if (d.transport.AlternateGeneralSet() && d.ops.GetPrivateStatus(0, dword))
        in.privateStatus0 = dword;
    in.micEffectAnswers = d.ops.GetNoiseSuppression(dword) || d.ops.GetEchoCancellation(dword) ||
                          d.ops.GetBeamForming(dword);
    std::uint16_t level = 0;
    in.general16Answers = d.ops.GetPcmOutputLevel(level) == 1;
    in.propQ0Answers = d.ops.GetLightBand(0, dword) == 1;
    const PageFlagDecision decision = DecidePageFlags(in);
    f.pages = decision.flags;
    f.languageComboOnSoundEffectPage = decision.languageComboOnSoundEffectPage;
    if (in.privateStatus0 && *in.privateStatus0 != 0)
        d.ops.LoadDualStateFromFile(true);
}

void ControlCenterForm::DecideSpeakerPage() {
    ProgramFlags& f = state_.flags;
    const driver::DriverClient& d = state_.driver;
    const std::uint16_t m = d.identity.CodecModel();
    f.fixedSixChannel =
        (d.identity.SubsystemVendorId() == 0x1A53 && d.identity.SubsystemId() == 0x0729) || m == 16;
    const auto& os = state_.language.OsVersion();
    const bool win98FirstEdition =
        os.majorVersion == 4 && os.minorVersion == 10 && os.buildNumber == 1998;
    if (f.fixedSixChannel ||
        (f.maxChannelsReported > 2 && m >= 11 && m <= 16 && !win98FirstEdition)) {
        f.speakerConfigInUse = true;
        f.pages[Page::SpeakerConfig] = 1;
    } else if (d.transport.AlternateGeneralSet()) {
        f.pages[Page::SpeakerConfig] = 1;
        if (m == 17 || f.model18Variant)
            f.sixChannelNotWritten = true;
        if (f.model18Variant)
            f.pages[Page::SpeakerConfig] = 0;
    } else {
        f.playbackButtonsShown = true;
        f.pages[Page::SpeakerConfig] = 0;
    }
}

void ControlCenterForm::HdJackBranch() {
    ProgramFlags& f = state_.flags;
    f.jacks = speakers::ReadJackInventory(state_.driver.ops);
    for (std::size_t i = 0; i < f.jacks.failedItems.size(); ++i)
        platform::MessageBox("GetAzPinWidgetConfig return Fail", look_.title,
                             platform::MessageBoxKind::Plain);
    for (speakers::JackRecord& jack : f.jacks.jacks)
        ShowPinColourPicture(jack);
    auto* speakerPage = SpeakerPage();
    // The front-speaker page exists when a front panel is fitted.
    f.pages[Page::FrontSpeaker] = f.jacks.frontPanelPresent ? 1 : 0;
    speakerPage->BackPanelGroup()->show();
    speakerPage->FrontPanelGroup()->setVisible(f.jacks.frontPanelPresent);
}

void ControlCenterForm::ShowPinColourPicture(speakers::JackRecord& jack) {
    const driver::DriverClient& d = state_.driver;
    // This board's black and orange jacks are wired the other way round.
    if (d.identity.SubsystemVendorId() == 0x1A3A && d.identity.SubsystemId() == 0xE011) {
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
    auto* speakerPage = SpeakerPage();
    for (const Target& t : kTargets)
        if (t.item == jack.pinItem)
            if (controls::ImageControl* image = speakerPage->ConnectorImage(t.image);
                image && image->LoadBitmap(kColourPictures[jack.colour]))
                image->show();
}

void ControlCenterForm::ApplyLook() {
    const ProgramFlags& f = state_.flags;
    const driver::DriverClient& d = state_.driver;
    EditionInputs in;
    in.subsystemVendorId = d.identity.SubsystemVendorId();
    in.subsystemId = d.identity.SubsystemId();
    in.codecModel = d.identity.CodecModel();
    in.kxBoard = f.board.first.kxBoard;
    in.kxLayout = f.kxLayout;
    in.alternateGeneralSet = d.transport.AlternateGeneralSet();
    in.fixedSixChannel = f.fixedSixChannel;
    in.model18Variant = f.model18Variant;
    look_ = ChooseEditionLook(in);
    if (look_.kxHdEdition) {
        state_.flags.pages[Page::General] = 0;
        state_.flags.pages[Page::Hrtf] = 0;
    }
    setWindowTitle(QString::fromStdString(look_.title));
    QApplication::setApplicationDisplayName(QString::fromStdString(look_.title));
    const QIcon icon(QStringLiteral(":/res/ICON/") + QString::fromStdString(look_.icon));
    setWindowIcon(icon);
    menu_->SetLogo(look_.logo);
}

void ControlCenterForm::LayoutMenuEntries() {
    menu_->HideAllEntries();
    const ProgramFlags& f = state_.flags;
    if (look_.kxHdEdition) {
        // The KX grid of tag buttons.
        struct Grid {
            Page page;
            int left, top;
        };
        for (Grid g : {Grid{Page::SoundEffect, 80, 50}, Grid{Page::SpeakerConfig, 270, 50},
                       Grid{Page::Spdif, 80, 90}, Grid{Page::AudioWizard, 270, 90}})
            if (f.pages[g.page])
                menu_->PlaceEntry(g.page, g.left, g.top);
        menu_->MasterImage()->show();
        menu_->MasterSlider()->show();
        return;
    }
    for (const MenuPlacement& p : LayoutMenu(f.pages, f.board.first.kxBoard))
        menu_->PlaceEntry(p.page, p.left, p.top);
}

void ControlCenterForm::RefreshMenuCaptions() {
    const auto& text = state_.language;
    for (const auto& c : kMenuCaptions) {
        controls::TepLabel* label = menu_->Label(c.page);
        QString caption = text.LookupText(c.section, c.key, label->text());
        if (c.page == Page::SpeakerConfig && caption.size() > 22)
            caption = text.LookupText("SpkCfg", "SpkMode", label->text());
        if (c.page == Page::AudioWizard && caption.size() > 20)
            caption = text.LookupText("UAJ", "Wizard", "Audio Wizard");
        if (c.page == Page::Spdif && state_.flags.board.first.kxBoard)
            caption = text.LookupText("SPDIF-Out", "DigitalAudio", "Digital Audio");
        label->setText(caption);
        // A page without captions of its own is headed by its menu caption.
        if (PagePanel* panel = Panel(c.page))
            panel->SetHeading(caption);
    }
    menu_->WizardButton()->SetCaption(menu_->Label(Page::AudioWizard)->text());
    SpeakerPage()->SetTrayCaption(
        text.LookupText("General", "ShowIcon", "Sound Manager show on system tray"));
}

void ControlCenterForm::OpenFirstPage() {
    const ProgramFlags& f = state_.flags;
    const driver::DriverClient& d = state_.driver;
    const std::int32_t arg = state_.startArgument;
    if (arg == 7 || arg == 8 || ((arg == 9 || arg == 10) && f.board.second.kxFrontPanelSense)) {
        ShowPage(Page::JackSense);
        state_.flags.SetCurrent(Page::JackSense);
        return;
    }
    if (arg == 9 || arg == 10)
        return;
    const bool lumo = d.identity.SubsystemVendorId() == 0x1A33 &&
                      (d.identity.SubsystemId() == 0x81A0 || d.identity.SubsystemId() == 0x81A9 ||
                       d.identity.SubsystemId() == 0x81CC || d.identity.SubsystemId() == 0x81DF);
    const Page first = lumo ? Page::SpeakerConfig : Page::SoundEffect;
    ShowPage(first);
    state_.flags.SetCurrent(first);
}

void ControlCenterForm::ShowPage(Page page) {
    menu_->ClearSelection();
    if (page != Page::AudioWizard)
        for (PagePanel* p : panels_)
            if (p)
                p->hide();
    if (page == Page::AudioWizard) {
        StartAudioWizard();
        menu_->Select(page);
        return;
    }
    if (PagePanel* p = Panel(page)) {
        p->show();
        p->raise();
        menu_->Select(page);
    }
}

void ControlCenterForm::MenuEntryClicked(Page page) {
    state_.flags.currentPage.fill(0);
    ShowPage(page);
    state_.flags.currentPage[static_cast<std::size_t>(page) - 1] = 1;
}

void ControlCenterForm::StartAudioWizard() {
    const unsigned result = platform::WinExec("RODIRAZ.EXE /s", platform::SW_SHOW);
    const char* message = nullptr;
    switch (result) {
    case 0:
        message = "The system is out of memory or resources.";
        break;
    case 2:
        message = "The Audio Wizard file was not found.";
        break;
    case 3:
        message = "The Audio Wizard path was not found.";
        break;
    case 11:
        message = "The Audio Wizard .exe file is invalid.";
        break;
    default:
        break;
    }
    if (message)
        platform::MessageBox(message, look_.title, platform::MessageBoxKind::Plain);
}

void ControlCenterForm::TraySwitchChanged(int switchState) {
    if (SetTrayIcon(switchState == 0) != 1)
        HideTraySwitches();
}

void ControlCenterForm::TrayCheckBoxClicked() {
    if (SetTrayIcon(SpeakerPage()->TrayCheckBox()->Checked()) != 1)
        HideTraySwitches();
}

// Without a tray program both pages lose their tray controls.
void ControlCenterForm::HideTraySwitches() {
    general_->HideTraySwitch();
    SpeakerPage()->HideTrayCheckBox();
}

speakers::SpeakerConfigPanel* ControlCenterForm::SpeakerPage() const {
    return static_cast<speakers::SpeakerConfigPanel*>(Panel(Page::SpeakerConfig));
}

void ControlCenterForm::FormActivate() {
    // The pages re-read the driver when the window comes to the front.
}

void ControlCenterForm::CloseProgram() {
    // The S/PDIF status window learns that the program closes.
    if (spdifStatusWindow_)
        platform::PostMessage(spdifStatusWindow_, kSpdifStatusRequest, kSpdifStatusClosing, 0);
    close();
    QApplication::quit();
}

platform::LRESULT ControlCenterForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT syncMessage = platform::RegisterWindowMessage("Corvane_SyncMsg");
    static const UINT wizardMessage = platform::RegisterWindowMessage("CVWIZARD");
    static const UINT intelChange = platform::RegisterWindowMessage("Corvane_IntelChangeDevice");
    static const UINT cplMessage = platform::RegisterWindowMessage("Corvane_CPL");
    const ProgramFlags& f = state_.flags;

    if (message == kSpdifStatusRegister) {
        // Only a window that exists is kept.
        spdifStatusWindow_ = platform::IsWindow(wParam) ? wParam : 0;
        spdifStatusOptions_ = lParam;
        return 1;
    }
    if (message == kSpdifStatusRequest)
        return 0;
    if (message == kConnectorSetUp)
        return 0;
    if (wParam == 9)
        return 0;
    if (message == syncMessage || message == wizardMessage)
        return 0;
    if (message == platform::MM_MIXM_CONTROL_CHANGE) {
        lastMixerControl_ = static_cast<std::uint32_t>(lParam);
        if (f.board.first.kxBoard &&
            lastMixerControl_ == state_.mixer.Records().MasterVolume.controlId)
            RefreshMasterVolume();
    }
    if (message == kSpeakerTestStepEnd || message == kFrontTestStepEnd ||
        message == kFrontTestNext || message == kSpeakerAutoNext1 || message == kSpeakerAutoNext2)
        return 0;
    if (message == kJackPlugged) {
        if (f.pages[Page::JackSense]) {
            ShowPage(Page::JackSense);
            state_.flags.SetCurrent(Page::JackSense);
        }
        return 0;
    }
    if (message == kUajRedetect || message == kUajRefreshIf || message == kUajRefresh) {
        if (f.board.second.kxFrontPanelSense) {
            ShowPage(Page::JackSense);
            state_.flags.SetCurrent(Page::JackSense);
        } else if (f.pages[Page::Uaj]) {
            ShowPage(Page::Uaj);
            state_.flags.SetCurrent(Page::Uaj);
        }
        return 0;
    }
    if (message == cplMessage)
        return 0; // handled by the speaker page; never passed on
    if (message == kConnectorCaptions || message == intelChange)
        return 0;
    if (message == platform::WM_CLOSE) {
        CloseProgram();
        return 0;
    }
    return 0;
}

void ControlCenterForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x0b, 0x12, 0x1f));
    if (!painted_) {
        painted_ = true;
        emit FirstFramePainted();
    }
}

void ControlCenterForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

void ControlCenterForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        CloseProgram();
    else
        QWidget::keyPressEvent(event);
}

} // namespace app
