#include "app/ControlCenterForm.h"

#include "app/MenuLayout.h"
#include "app/MenuPanel.h"
#include "app/PageFlagRules.h"
#include "app/PageLinks.h"
#include "boards/BoardFlagInputs.h"
#include "controls/AccessibleTraits.h"
#include "controls/ImageControl.h"
#include "controls/SkinPictures.h"
#include "controls/TRzBmpButton.h"
#include "controls/TabOrder.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepLabel.h"
#include "controls/WindowDrag.h"
#include "effects/MicEffectPanel.h"
#include "effects/SoundEffectPanel.h"
#include "pagekit/PagePanel.h"
#include "pagekit/ProgramMessages.h"
#include "pagekit/Tray.h"
#include "pagekit/text/AccessibleNames.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "spdif/SpdifPanel.h"
#include "speakers/AdvancePanel.h"
#include "speakers/SpeakerConfigPanel.h"
#include "sysinfo/GeneralPanel.h"
#include "sysinfo/HwInfoForm.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace app {
namespace {

using platform::LPARAM;
using platform::UINT;
using platform::WPARAM;
namespace m = pagekit::messages;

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
    {Page::Uaj, "UAJ", "Title", "Universal Audio Jack"},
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
    // The page table makes every panel, named as it says.
    const PageEnvironment env{state, speakerTests_};
    for (const PageRow& row : kPages)
        if (row.make)
            panels_[static_cast<std::size_t>(row.page) - 1] = row.make(
                env, QString::fromUtf8(row.panel.data(), static_cast<qsizetype>(row.panel.size())),
                this);

    // No title bar: the band and the page backgrounds move the window.
    new controls::WindowDrag(*this);
    connect(menu_, &MenuPanel::EntryClicked, this, &ControlCenterForm::MenuEntryClicked);
    connect(menu_, &MenuPanel::MinimiseClicked, this, &QWidget::showMinimized);
    connect(menu_, &MenuPanel::CloseClicked, this, &ControlCenterForm::CloseProgram);
    connect(menu_, &MenuPanel::MasterVolumeChanged, this, &ControlCenterForm::MasterVolumeChanged);
    for (const auto& c : kMenuCaptions)
        menu_->Label(c.page)->setText(c.designer);
    // Controls with no caption are read out by their description in the language file.
    controls::SetNameLookup(*this, [this](const QString& objectName) {
        return pagekit::text::AccessibleDescription(state_.language, objectName);
    });

    window_ = std::make_unique<platform::MessageWindow>(
        kMainWindowClass, [this](UINT m, WPARAM w, LPARAM l) { return WindowProc(m, w, l); });
    speakerTests_.owner = Handle(); // the players' end notices come to this window
    LinkPages(*this, state_.flags, speakerTests_);
    Construct();
}

ControlCenterForm::~ControlCenterForm() {
    ClosePages();
    // Tell the tray program the control panel is gone.
    if (const platform::HWND tray = pagekit::FindTrayWindow())
        platform::PostMessage(tray, pagekit::kTrayControlPanel, 0, 0);
    // No page outlives the speaker-test players it plays through.
    for (PagePanel*& panel : panels_) {
        delete panel;
        panel = nullptr;
    }
    state_.mixer.CloseMixers();
}

void ControlCenterForm::ClosePages() {
    if (pagesClosed_)
        return;
    pagesClosed_ = true;
    for (PagePanel* panel : panels_)
        if (panel)
            panel->SaveAtExit();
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
    connect(PageAs<speakers::AdvancePanel>(Page::Advance), &speakers::AdvancePanel::InfoClicked,
            hardwareInfo_, &QWidget::show);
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
    f.board.first = boards::ComputeFirstStageFlags(boards::GatherFirstStageInputs(d));
    // Step 5: the General page's own set-up.
    if (f.pages[Page::General])
        Panel(Page::General)->SetUp();
    // Step 6: codec 17 has its own stereo variant.
    f.model18Variant = d.identity.CodecModel() == 18;
    // Step 7: the settings file may name another board.
    d.identity.ApplyIniIdentityOverrides(f.settingsIniPath);
    // Step 8: tool tips stay long enough to be read.
    // Step 9: language, flags, texts.
    state_.language.ApplyStoredLanguage();
    DecideFlags();
    if (f.pages[Page::General])
        PageAs<sysinfo::GeneralPanel>(Page::General)->RefreshTexts();
    RefreshMenuCaptions();
    state_.language.Refreshes().Add(pagekit::text::RefreshSlot::MenuCaptions, this,
                                    [this] { RefreshMenuCaptions(); });
    // Step 9.5: the sound-effect page, whether or not its menu entry shows.
    Panel(Page::SoundEffect)->SetUp();
    // Step 9.6: the mixer controls the pages use; the mixers stay open for change notices.
    state_.mixer.DiscoverMixerControls(Handle(),
                                       {d.transport.AlternateGeneralSet(), f.kxLayout,
                                        PageAs<spdif::SpdifPanel>(Page::Spdif)->MonitorHooks()});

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
    // Step 10.4: the S/PDIF page's own set-up.
    if (f.pages[Page::Spdif])
        Panel(Page::Spdif)->SetUp();
    // Step 10.5: the jack-sense page, set up behind the KX front panel too (it has no menu entry).
    if (f.pages[Page::JackSense] || f.board.second.kxFrontPanelSense)
        Panel(Page::JackSense)->SetUp();
    // Step 10.6: the universal audio jack page.
    if (f.pages[Page::Uaj])
        Panel(Page::Uaj)->SetUp();
    // Step 10.7: the light-band page.
    if (f.pages[Page::LightBand])
        Panel(Page::LightBand)->SetUp();
    // Step 11: speaker configuration page or playback buttons.
    DecideSpeakerPage();
    // Step 12.1: the power page.
    if (f.pages[Page::Power])
        Panel(Page::Power)->SetUp();
    // Step 12.2: the 3D demo page, with the driver's global reverb.
    if (f.reverbSupported)
        Panel(Page::Hrtf)->SetUp();
    // Step 12.3: the microphone page.
    if (f.pages[Page::MicEffect])
        Panel(Page::MicEffect)->SetUp();
    // Step 12.4: the PCM volume page.
    if (f.pages[Page::PcmVolume])
        Panel(Page::PcmVolume)->SetUp();
    // Step 12.5: the light-band page again.
    if (f.pages[Page::LightBand])
        Panel(Page::LightBand)->SetUp();
    // Step 12.6: the tray program learns our window.
    if (const platform::HWND tray = pagekit::FindTrayWindow())
        platform::PostMessage(tray, pagekit::kTrayControlPanel, Handle(), 0);
    // The tray switch shows what the tray program and the stored choice say.
    state_.tray.Announce(
        pagekit::TrayIconShown(f.kxLayout, f.board.second.traits.trayIconOffByDefault));
    // Step 12.7: the advanced page.
    if (f.pages[Page::Advance])
        Panel(Page::Advance)->SetUp();
    // Steps 12.8, 13.1 and 13.2.1: the HD-audio boards are told what beam forming needs.
    if (const auto m = d.identity.CodecModel();
        m == 16 || m == 17 || f.model18Variant || f.fixedSixChannel)
        PageAs<effects::MicEffectPanel>(Page::MicEffect)->ShowStereoWarning();
    // Step 13: the HD-audio jack branch, then the edition look.
    if ((d.identity.CodecModel() == 16 || f.fixedSixChannel) &&
        !(f.model18Variant && !f.fixedSixChannel))
        HdJackBranch();
    // Steps 13.3 to 13.6: the AC'97 editions' jack groups on the speaker page.
    else if (!f.model18Variant)
        PageAs<speakers::SpeakerConfigPanel>(Page::SpeakerConfig)->SetUpBoardGroup();
    ApplyLook();
    // Step 13.3: the KX AC'97 edition's own speaker page, after its look.
    if (f.kxLayout)
        PageAs<speakers::SpeakerConfigPanel>(Page::SpeakerConfig)
            ->SetUpKx(f.pages[Page::Spdif] ? PageAs<spdif::SpdifPanel>(Page::Spdif) : nullptr);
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
    const boards::RegistryEditionValues registry = boards::ReadRegistryEditionValues();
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
        // Step 2.7: the sound-buffer reverb check, while the instance id is still held.
        PageAs<effects::SoundEffectPanel>(Page::SoundEffect)->DirectSoundReverbCheck();
    }
    d.transport.ReleaseInstanceId();
}

void ControlCenterForm::DecideFlags() {
    ProgramFlags& f = state_.flags;
    driver::DriverClient& d = state_.driver;
    const boards::RegistryEditionValues registry{f.kxLayout, f.spdifOutRequest, f.powerPageRequest};
    // The S/PDIF line and switch, each looked up with the mixers open for a moment.
    boards::SpdifMixerFindings mixer;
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
    f.board.second = boards::ComputeSecondStageFlags(
        boards::GatherSecondStageInputs(d, registry, f.settingsIniPath, mixer));

    PageFlagInputs in;
    in.codecModel = d.identity.CodecModel();
    in.revision = d.identity.Codec().revision;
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
    const PageFlagDecision decision = DecidePageFlags(in, f.board.second.traits);
    // What the speaker-test players need to know of the board.
    speakerTests_.context.hdAudio = d.transport.AlternateGeneralSet();
    speakerTests_.context.playbackDevicesNamedOutput =
        f.board.second.traits.playbackDevicesNamedOutput;
    f.pages = decision.flags;
    f.languageComboOnSoundEffectPage = decision.languageComboOnSoundEffectPage;
    if (in.privateStatus0 && *in.privateStatus0 != 0)
        d.ops.LoadDualStateFromFile(true);
}

void ControlCenterForm::DecideSpeakerPage() {
    ProgramFlags& f = state_.flags;
    const driver::DriverClient& d = state_.driver;
    const std::uint16_t m = d.identity.CodecModel();
    f.fixedSixChannel = f.board.second.traits.fixedSixChannel;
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
        // The buttons are read as soon as they show, not only after a language change.
        PageAs<effects::SoundEffectPanel>(Page::SoundEffect)->ShowPlaybackButtons();
    }
    // The page's own set-up picks its variant (universal-jack codec, HD connectors, generic).
    if (f.pages[Page::SpeakerConfig])
        Panel(Page::SpeakerConfig)->SetUp();
}

void ControlCenterForm::HdJackBranch() {
    // The front-speaker page exists when a front panel is fitted.
    state_.flags.pages[Page::FrontSpeaker] =
        PageAs<speakers::SpeakerConfigPanel>(Page::SpeakerConfig)->SetUpJackInventory() ? 1 : 0;
    if (state_.flags.pages[Page::FrontSpeaker])
        Panel(Page::FrontSpeaker)->SetUp();
}

void ControlCenterForm::ApplyLook() {
    const ProgramFlags& f = state_.flags;
    const driver::DriverClient& d = state_.driver;
    EditionInputs in;
    in.codecModel = d.identity.CodecModel();
    in.kxBoard = f.board.first.kxBoard;
    in.kxLayout = f.kxLayout;
    in.alternateGeneralSet = d.transport.AlternateGeneralSet();
    in.fixedSixChannel = f.fixedSixChannel;
    in.model18Variant = f.model18Variant;
    look_ = ChooseEditionLook(in, f.board.second.traits);
    state_.flags.windowTitle = look_.title;
    if (look_.kxHdEdition) {
        state_.flags.pages[Page::General] = 0;
        state_.flags.pages[Page::Hrtf] = 0;
        PageAs<effects::SoundEffectPanel>(Page::SoundEffect)->ApplyKxHdEdition();
    }
    setWindowTitle(QString::fromStdString(look_.title));
    QApplication::setApplicationDisplayName(QString::fromStdString(look_.title));
    setWindowIcon(controls::SkinIcon(QString::fromStdString(look_.icon)));
    menu_->SetLogo(look_.logo);
    menu_->Logo()->setAccessibleName(QString::fromStdString(look_.title));
}

void ControlCenterForm::LayoutMenuEntries() {
    menu_->HideAllEntries();
    const ProgramFlags& f = state_.flags;
    if (look_.kxHdEdition) {
        for (const MenuPlacement& p : LayoutKxMenuGrid(f.pages))
            menu_->PlaceEntry(p.page, p.left, p.top);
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
    menu_->SetAccessibleNames(text.LookupText("Accessible", "Menu", "Pages"),
                              text.LookupText("Accessible", "Minimize", "Minimize"),
                              text.LookupText("Accessible", "Close", "Close"),
                              text.LookupText("Accessible", "MasterVolume", "Master Volume"));
}

void ControlCenterForm::OpenFirstPage() {
    const ProgramFlags& f = state_.flags;
    const std::int32_t arg = state_.startArgument;
    if (arg == 7 || arg == 8 || ((arg == 9 || arg == 10) && f.board.second.kxFrontPanelSense)) {
        ShowPage(Page::JackSense);
        state_.flags.SetCurrent(Page::JackSense);
        return;
    }
    if (arg == 9 || arg == 10)
        return;
    const Page first =
        f.board.second.traits.opensOnSpeakerPage ? Page::SpeakerConfig : Page::SoundEffect;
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
    // The universal-jack codec's speaker page takes up a mode set outside the program.
    if ((page == Page::SpeakerConfig || page == Page::JackSense) &&
        state_.driver.identity.CodecModel() == 14 && state_.jackSense.speakerModeRestore)
        state_.jackSense.speakerModeRestore();
}

void ControlCenterForm::MenuEntryClicked(Page page) {
    // The page stays while its speakers are tested (the sequence ends with its last speaker).
    if (const auto* speakerPage = PageAs<speakers::SpeakerConfigPanel>(Page::SpeakerConfig);
        speakerPage->TestRunning() || speakerPage->AutoTestRunning())
        return;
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

void ControlCenterForm::FormActivate() {
    // The pages re-read the driver when the window comes to the front: another program may have
    // changed it meanwhile.
    if (!state_.flags.constructionComplete)
        return;
    // The tray program keeps its icon's state where it stores it itself; both tray switches
    // follow what it says now.
    state_.tray.Announce(pagekit::TrayIconShown(
        state_.flags.kxLayout, state_.flags.board.second.traits.trayIconOffByDefault));
    for (const PageRow& row : kPages)
        if (PagePanel* panel = Panel(row.page); panel && state_.flags.pages[row.page])
            panel->Refresh();
}

void ControlCenterForm::CloseProgram() {
    // The pages first: the S/PDIF status window learns that the program closes.
    ClosePages();
    close();
    QApplication::quit();
}

std::optional<platform::LRESULT> ControlCenterForm::RouteToPages(UINT message, WPARAM wParam,
                                                                 LPARAM lParam,
                                                                 bool beforeWParam9Check) {
    std::optional<platform::LRESULT> result;
    for (const PageRow& row : kPages) {
        PagePanel* panel = Panel(row.page);
        if (!panel)
            continue;
        for (const RoutedMessage& routed : row.messages) {
            if (routed.beforeWParam9Check != beforeWParam9Check)
                continue;
            const UINT number = routed.registeredName
                                    ? platform::RegisterWindowMessage(routed.registeredName)
                                    : routed.number;
            if (number != message)
                continue;
            if (auto handled = panel->HandleMessage(message, wParam, lParam); handled && !result)
                result = handled;
            break;
        }
    }
    return result;
}

platform::LRESULT ControlCenterForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const ProgramFlags& f = state_.flags;
    // The few messages that come before everything else, wParam 9 included.
    if (auto handled = RouteToPages(message, wParam, lParam, true))
        return *handled;
    if (wParam == 9)
        return 0;
    if (message == platform::MM_MIXM_CONTROL_CHANGE) {
        lastMixerControl_ = static_cast<std::uint32_t>(lParam);
        RouteToPages(message, wParam, lParam, false);
        if (f.board.first.kxBoard &&
            lastMixerControl_ == state_.mixer.Records().MasterVolume.controlId)
            RefreshMasterVolume();
        return 0;
    }
    // The tray program's jack notices open the page that handles them.
    if (message == m::kJackPlugged) {
        if (f.pages[Page::JackSense]) {
            ShowPage(Page::JackSense);
            state_.flags.SetCurrent(Page::JackSense);
            RouteToPages(message, wParam, lParam, false);
        }
        return 0;
    }
    if (message == m::kUajRedetect || message == m::kUajRefreshIf || message == m::kUajRefresh) {
        const Page target = f.board.second.kxFrontPanelSense ? Page::JackSense : Page::Uaj;
        if (target == Page::JackSense || f.pages[Page::Uaj]) {
            ShowPage(target);
            state_.flags.SetCurrent(target);
            if (PagePanel* panel = Panel(target))
                panel->HandleMessage(message, wParam, lParam);
        }
        return 0;
    }
    if (message == platform::WM_CLOSE) {
        CloseProgram();
        return 0;
    }
    return RouteToPages(message, wParam, lParam, false).value_or(0);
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

bool ControlCenterForm::focusNextPrevChild(bool next) {
    QWidget* stop = controls::NextTabStop(*this, QApplication::focusWidget(), next);
    if (!stop)
        return false;
    stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace app
