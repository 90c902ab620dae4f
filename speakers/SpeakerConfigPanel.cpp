/*
 * Builds the speaker page's controls, wires them to their handlers and keeps the mode list,
 * picture and switches in line with the driver. SetUp starts with the captions, then picks one of
 * three set-ups by codec: the universal-jack page, the HD connector inventory, or the speaker
 * page, which reads the mode from DirectSound or from the driver's channel mask. The list's items
 * carry tags. IndexOfTag, SelectTag and SelectedTag map tags to items, and changes made by code
 * run under a QSignalBlocker so they never reach ModeChange. pageSetUp_ is set once the test sound
 * is opened and gates ReadState. HandleMessage sends window messages to the connector, test and
 * mode handlers.
 */
#include "speakers/SpeakerConfigPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/ProgramMessages.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Dialogs.h"
#include "platform/Mmio.h"
#include "platform/Registry.h"
#include "spdif/SpdifPanel.h"
#include "speakers/AzSpkWarningForm.h"
#include "speakers/KxSpeakerPage.h"
#include "speakers/NeridGroup.h"
#include "speakers/PageCaption.h"
#include "speakers/PelorGroup.h"
#include "speakers/SpeakerModeAccess.h"
#include "speakers/SpeakerModeList.h"
#include "speakers/SpeakerRegistry.h"
#include "speakers/SpkTest.h"
#include "speakers/UioConnectorGroup.h"
#include "speakers/UniversalJackPage.h"

#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>

#include <cstring>

namespace speakers {
namespace {

namespace m = pagekit::messages;

} // namespace

// Controls sit at fixed positions. The swap, sensing and shut-off controls start hidden and are
// shown only when the driver answers. The tray box follows TrayState both ways: a click requests
// the new state, Changed sets the tick, and Unavailable hides it.
SpeakerConfigPanel::SpeakerConfigPanel(pagekit::ControlCenter& state, SpeakerTestPlayers& tests,
                                       const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent), tests_(tests),
      writer_(state.driver.ops, state.mixer), state_(state) {
    picture_ = new SpeakerPicture("SpeakerConfigPanel_", this);
    picture_->move(20, 36);
    connect(picture_, &SpeakerPicture::Clicked, this, &SpeakerConfigPanel::SpeakerClicked);

    combo_ = new QComboBox(this);
    combo_->setObjectName("SpeakerConfigPanel_ComboBox");
    combo_->setGeometry(20, 322, 200, 24);
    connect(combo_, &QComboBox::activated, this, &SpeakerConfigPanel::ModeChange);

    autoTest_ = new controls::TepBMPCheckBox("SpeakerConfigPanel_AutoTest_epBMPCheckBox", this);
    autoTest_->move(232, 325);
    autoTestLabel_ = PageCaption("SpeakerConfigPanel_AutoTest_Label", this, {256, 322, 96, 24});
    // Only a click that leaves the box ticked starts the automatic test; unticking does nothing
    // here.
    connect(autoTest_, &controls::TepBMPCheckBox::Click, this, [this] {
        if (autoTest_->Checked())
            StartAutoTest();
    });

    swap_ = new controls::TepBMPCheckBox("SpeakerConfigPanel_Swap_epBMPCheckBox", this);
    swap_->move(20, 355);
    swapLabel_ = PageCaption("SpeakerConfigPanel_Swap_Label", this, {44, 352, 300, 24});
    connect(swap_, &controls::TepBMPCheckBox::Click, this, &SpeakerConfigPanel::SwapClicked);
    // Shown for the modes with centre and subwoofer.
    swap_->hide();
    swapLabel_->hide();

    tray_ = new controls::TepBMPCheckBox("SpeakerConfigPanel_SystemTray_epBMPSwitch", this);
    tray_->move(20, 384);
    trayCaption_ =
        PageCaption("SpeakerConfigPanel_ShowIconInSystemTray_Label", this, {44, 381, 300, 24});
    connect(tray_, &controls::TepBMPCheckBox::Click, this,
            [this] { Tray().Request(tray_->Checked()); });
    connect(&Tray(), &pagekit::TrayState::Changed, this,
            [this](bool shown) { tray_->SetChecked(shown); });
    connect(&Tray(), &pagekit::TrayState::Unavailable, this, &SpeakerConfigPanel::HideTrayCheckBox);

    sync_ = new controls::TepBMPCheckBox("SpeakerConfigPanel_SPKSYNC_epBMPCheckBox", this);
    sync_->move(356, 305);
    syncLabel_ = PageCaption("SpeakerConfigPanel_SPKSYNC_Label", this, {380, 300, 328, 32});
    connect(sync_, &controls::TepBMPCheckBox::Click, this, &SpeakerConfigPanel::SyncClicked);

    jackSensing_ =
        new controls::TepBMPCheckBox("SpeakerConfigPanel_JackSensing_epBMPCheckBox", this);
    jackSensing_->move(356, 338);
    jackSensingLabel_ =
        PageCaption("SpeakerConfigPanel_JackSensing_Label", this, {380, 335, 328, 24});
    jackSensing_->hide();
    jackSensingLabel_->hide();
    connect(jackSensing_, &controls::TepBMPCheckBox::Click, this,
            &SpeakerConfigPanel::JackSensingClicked);

    shutOff_ =
        new controls::TepBMPSwitch("SpeakerConfigPanel_ShutOffRearSpeaker_epBMPSwitch", this);
    shutOff_->SetGlyphs("SWITCH_OFF", "SWITCH_ON"); // state 1: the rear speakers are shut off
    shutOff_->move(356, 360);
    shutOffLabel_ =
        PageCaption("SpeakerConfigPanel_ShutOffRearSpeaker_Label", this, {410, 360, 298, 24});
    shutOffLabel_->setText("Shut off rear speakers");
    shutOff_->hide();
    shutOffLabel_->hide();
    connect(shutOff_, &controls::TepBMPSwitch::OnOff, this, &SpeakerConfigPanel::ShutOffClicked);

    sharedJacks_ = new SharedJackGroup(Language(), this);
    sharedJacks_->move(347, 50);
    connect(sharedJacks_, &SharedJackGroup::Toggled, this, &SpeakerConfigPanel::SharedJackClicked);

    connectors_ = new ConnectorGroups(this, {Driver(), Language(), Flags()});
    connect(connectors_, &ConnectorGroups::CaptionClicked, this,
            &SpeakerConfigPanel::ConnectorCaptionClicked);

    // Registered on the language's refresh list, so a change of language runs RefreshCaptions
    // again.
    Language().Refreshes().Add(pagekit::text::RefreshSlot::SpeakerPageCaptions, this,
                               [this] { RefreshCaptions(); });
}

SpeakerConfigPanel::~SpeakerConfigPanel() = default;

bool SpeakerConfigPanel::HdAudio() const {
    return Driver().transport.AlternateGeneralSet();
}

// Gathers board and codec facts and leaves the choice to ChooseModeChangeRoute. pelorFiveJackShown
// is false when the Pelor group was never built or is hidden.
ModeChangeRoute SpeakerConfigPanel::Route() const {
    ModeRouteInputs in;
    in.kxLayout = Flags().kxLayout;
    in.neridBackPanel = Flags().board.second.traits.neridBackPanel;
    in.pelorEdition = Flags().board.second.traits.edition == boards::Edition::Pelor;
    in.pelorFiveJackShown = pelor_ && !pelor_->isHidden();
    in.codecModel = Driver().identity.CodecModel();
    return ChooseModeChangeRoute(in);
}

void SpeakerConfigPanel::SetModeChangeHandler(ModeChangeRoute route,
                                              std::function<void(int)> handler) {
    // The route's value indexes the seven handler slots, so it must be below 7. A second call for
    // the same route replaces the first handler.
    handlers_[static_cast<std::size_t>(route)] = std::move(handler);
}

void SpeakerConfigPanel::RefreshCaptions() {
    const auto& t = Language();
    // KX boards on HD audio use the speaker-test title, others "Auto Test". Any caption longer
    // than 14 characters gives way to the shorter "Play" text, so a 15-character translation shows
    // "Play".
    QString autoTest = Flags().board.first.kxBoard && HdAudio()
                           ? t.LookupText("SpkTest", "Title", "Speaker Test")
                           : t.LookupText("SpkCfg", "AutoTest", "Auto Test");
    if (autoTest.size() > 14)
        autoTest = t.LookupText("HRTF", "Play", "Play");
    autoTestLabel_->setText(autoTest);
    swapLabel_->setText(t.LookupText("SpkTest", "Swap", "Swap Center / Subwoofer Output"));
    syncLabel_->setText(t.LookupText(
        "SpkCfg", "Sync", "Synchronize the phonejack switch with the speakers settings"));
    // The label's current text is the fallback, which on the first call is the English text set in
    // the constructor.
    shutOffLabel_->setText(t.LookupText("SpkCfg", "ShutOffRearSpeaker", shutOffLabel_->text()));
    jackSensingLabel_->setText(t.LookupText("JackSense", "Title", "Connector Sensing"));
    trayCaption_->setText(t.LookupText("General", "ShowIcon", "Sound Manager show on system tray"));
    sharedJacks_->RefreshCaptions();
    connectors_->RefreshGroupCaptions();
    if (connectors_->IsSetUp())
        connectors_->RefreshCaptions();
    if (nerid_)
        nerid_->RefreshCaptions();
    if (pelor_)
        pelor_->RefreshCaptions(currentMode_);
    // The mode list in the new language, keeping its choice.
    const QSignalBlocker quiet(combo_);
    // Items are retitled in place from their tag data, so indexes and the selection stay as they
    // were.
    for (int i = 0; i < combo_->count(); ++i)
        combo_->setItemText(i, ModeCaption(combo_->itemData(i).toUInt(),
                                           Flags().board.first.kxBoard && HdAudio(), t));
    // Skipped when the list has no digital PCM item (index -1) or the board lacks the rear
    // shut-off feature.
    if (const int i = IndexOfTag(kTagDigitalPcm); i >= 0 && Flags().board.first.rearShutOffFeature)
        combo_->setItemText(i, t.LookupText("SpkCfg", "DBPCM_ST", "Dolby Stereo"));
}

// Captions come first, so every set-up path starts in the current language.
void SpeakerConfigPanel::SetUp() {
    RefreshCaptions();
    // The universal-jack codec's page brings its own set-up.
    if (Driver().identity.CodecModel() == 14) {
        SetUpUniversalJackPage();
        return;
    }
    // Codec 17 runs only the HD connector set-up here.
    if (!Flags().speakerConfigInUse && HdAudio()) {
        SetUpJackInventory();
        return;
    }
    SetUpSpeakerPage();
}

void SpeakerConfigPanel::SetUpSpeakerPage() {
    const auto& traits = Flags().board.second.traits;
    driver::Operations& ops = Driver().ops;
    // Sync counts as on (1) when the stored value is absent.
    speakerSync_ = ReadStoredValue(platform::RootKey::CurrentUser, kOstrelKey, "SpeakerSync", 1);
    sync_->SetChecked(speakerSync_ != 0);
    ReadSwapFlag();

    // directSoundWorks_ records whether DirectSound answered, taken before the forced six-channel
    // mode replaces the result.
    std::optional<std::uint32_t> mode = ReadMode();
    directSoundWorks_ = mode.has_value();
    if (traits.forcedSixChannelMode)
        mode = kModeFivePointOne;
    FillModeList();

    // These start values are what the getters are handed. The same stereo pair is written back
    // below when eight channels fall back to stereo.
    std::int32_t mask = 3, geometry = kSpeakerGeometry;
    ops.GetSpeakerChannelMask(mask);
    ops.GetStereoGeometry(geometry);
    std::uint32_t shown = 0;
    if (!mode) {
        // Without DirectSound the driver's channel mask tells the mode.
        shown = ModeFromChannelMask(mask, geometry);
    } else if ((*mode & 0xFF) == kModeSevenPointOne && Flags().maxChannelsReported < 8) {
        // Eight channels on a codec without them: back to stereo.
        writer_.Apply(kStereoWide);
        // Stereo is applied first, then mask 3 and the default geometry, so the driver's channel
        // items match the new mode.
        mask = 3;
        geometry = kSpeakerGeometry;
        writer_.WriteChannelItems(mask, geometry);
        shown = kStereoWide;
    } else {
        shown = *mode;
    }
    // Holds the shown mode, including the stereo fallback; RefreshSwapVisibility and the Pelor
    // captions read it.
    currentMode_ = shown;
    ShowModePicture(shown);
    // A list item is chosen only for a mode with a DirectSound entry; otherwise the list keeps
    // what FillModeList left.
    if (const SpeakerMode* plain = ModeOfDirectSound(shown))
        SelectTag(plain->hdTag);

    if (Driver().identity.CodecModel() != 14)
        RefreshSharedJackButtons();
    SetUpJackSensing();
    RefreshSwapVisibility();
    // The driver's channel items follow the mode; without one they keep what they hold.
    if (const SpeakerMode* m = mode ? ModeOfDirectSound(shown) : nullptr)
        writer_.WriteChannelItems(ClosingChannelMask(*m), m->geometry);
    else
        writer_.WriteChannelItems(mask, geometry);
    // pageSetUp_ is set only after the test sound is opened, which lets ReadState run. The S/PDIF
    // step comes last, once the mode and list are settled.
    tests_.main.Open(tests_.owner, "ossndmgr.wav", platform::MMIO_READ);
    pageSetUp_ = true;
    DigitalOutputAtSetUp();
}

bool SpeakerConfigPanel::SetUpJackInventory() {
    // The return value is the connector groups' own answer: whether a front panel is fitted.
    const bool front = connectors_->SetUp();
    // The boards with a layout row offer the row's modes.
    if (connectors_->LayoutRow()) {
        const std::uint32_t tag = SelectedTag();
        // The list is refilled with the row's modes, and the earlier choice is reselected. If that
        // tag is gone, findData yields -1 and no item stays selected.
        FillModeList();
        SelectTag(tag);
    }
    ReapplyStoredMode();
    SetUpShutOff();
    // Repeated calls, such as from kConnectorSetUp, open the test sound at most once and never
    // while it plays.
    if (!tests_.main.IsPlaying() && !pageSetUp_) {
        tests_.main.Open(tests_.owner, "ossndmgr.wav", platform::MMIO_READ);
        pageSetUp_ = true;
    }
    // The captions are handed over as a callback, so each language refresh reads the connector
    // objects as they are then.
    Language().SetFixedConnectorCaptions(this, [this] { return connectors_->CaptionObjects(); });
    return front;
}

// Order matters: KX returns first, then Nerid, then the Pelor five-jack board. Only the remaining
// boards reach the shared-jack group and the universal-jack page.
void SpeakerConfigPanel::SetUpBoardGroup() {
    const auto& traits = Flags().board.second.traits;
    if (Flags().kxLayout)
        return; // the KX edition's own group
    if (traits.edition == boards::Edition::Nerid) {
        SetUpNerid();
        return;
    }
    if (traits.edition == boards::Edition::Pelor && traits.pelorFiveJack) {
        SetUpPelor();
        return;
    }
    // The HD connector groups stand for the jacks where they are drawn.
    if (Driver().identity.CodecModel() != 14 && !connectors_->IsSetUp())
        sharedJacks_->show();
    // Step 13.6: the universal-jack codec's back panel and bracket, and the mode it has.
    if (universal_) {
        universal_->ShowGroups();
        universal_->Restore();
    }
}

void SpeakerConfigPanel::SetUpKx(spdif::SpdifPanel* spdif) {
    // The KX page is built once, and later calls only rerun its SetUp. The S/PDIF signal is
    // connected only on that first call, and only when a panel is given.
    if (!kx_) {
        kx_ = new KxSpeakerPage(state_, this, combo_, picture_);
        SetModeChangeHandler(ModeChangeRoute::KxAc97,
                             [this](int index) { kx_->ModeChange(index); });
        if (spdif)
            connect(spdif, &spdif::SpdifPanel::KxDigitalOutputChanged, kx_,
                    &KxSpeakerPage::InformationRefresh);
        // The edition keeps the jacks with the speakers always: no sync switch to offer.
        sync_->hide();
        syncLabel_->hide();
    }
    kx_->SetUp(spdif);
}

void SpeakerConfigPanel::HideTrayCheckBox() {
    // Unticked before hiding, so Checked() cannot report a state the user no longer sees.
    tray_->SetChecked(false);
    tray_->hide();
    trayCaption_->hide();
}

void SpeakerConfigPanel::ReadSwapFlag() {
    std::int32_t swap = 0;
    // When the driver does not answer, the box is hidden and swapFlag_ keeps its earlier value.
    if (!Driver().ops.GetCenterSubwooferSwap(swap)) {
        swap_->hide();
        swapLabel_->hide();
        return;
    }
    swapFlag_ = swap;
    // Ticked under a blocker so SwapClicked does not fire for a value that came from the driver.
    const QSignalBlocker quiet(swap_);
    swap_->SetChecked(swap != 0);
}

void SpeakerConfigPanel::RefreshSwapVisibility() {
    // Hidden for the Dolby Digital 5.1 item, for modes whose low byte is neither 5.1 nor 7.1, on
    // headphone-as-stereo boards, or with fewer than six channels. For example, a 5.1 mode with
    // four channels reported stays hidden.
    const bool hidden = SelectedTag() == kTagDolbyDigital51 ||
                        ((currentMode_ & 0xFF) != kModeFivePointOne &&
                         (currentMode_ & 0xFF) != kModeSevenPointOne) ||
                        Flags().board.second.traits.headphoneShownAsStereo ||
                        Flags().maxChannelsReported < 6;
    if (hidden) {
        swap_->hide();
        swapLabel_->hide();
        return;
    }
    std::int32_t swap = 0;
    // When shown modes get no answer from the driver, visibility is left as it was.
    if (Driver().ops.GetCenterSubwooferSwap(swap)) {
        swap_->show();
        swapLabel_->show();
        const QSignalBlocker quiet(swap_);
        swap_->SetChecked(swap != 0);
    }
}

void SpeakerConfigPanel::RefreshSharedJackButtons() {
    const mixer::MixerRecords& r = Mixer().Records();
    // A failed read counts as off. The surround jack switch drives the line-in button and the
    // centre/LFE switch drives the mic-in button.
    const bool line = writer_.ReadJackSwitch(r.SurroundJackSwitch).value_or(false);
    const bool mic = writer_.ReadJackSwitch(r.CenterLfeJackSwitch).value_or(false);
    sharedJacks_->ShowJack(SharedJack::LineIn, line);
    sharedJacks_->ShowJack(SharedJack::MicIn, mic);
    if (nerid_)
        nerid_->ShowSharedJacks(line, mic);
}

void SpeakerConfigPanel::SetUpJackSensing() {
    driver::JackSensingRecord record;
    // The box stays hidden as constructed unless the getter succeeds and both offered fields are
    // nonzero.
    if (!Driver().ops.GetJackSensing(record) || record.offered1 == 0 || record.offered2 == 0)
        return;
    jackSensing_->show();
    jackSensingLabel_->show();
    const QSignalBlocker quiet(jackSensing_);
    jackSensing_->SetChecked(record.enabled != 0);
}

void SpeakerConfigPanel::SetUpShutOff() {
    if (!Flags().board.first.rearShutOffFeature || !Driver().ops.GetDualState())
        return;
    const driver::DualStateBlock& block = Driver().ops.DualState();
    std::uint32_t state = 0;
    // Bytes 4 to 7 of the block are copied in host byte order, and any nonzero value shows the
    // switch in state 1.
    std::memcpy(&state, block.data() + 4, 4);
    shutOff_->show();
    shutOffLabel_->show();
    shutOff_->SetState(state != 0 ? 1 : 0);
}

// The device is looked up lazily. On headphone-as-stereo boards a headphone mode reads as stereo,
// matching the list's noHeadphone input.
std::optional<std::uint32_t> SpeakerConfigPanel::ReadMode() {
    // The device is looked for until one is found; none means the default device.
    if (!writer_.Device())
        writer_.SetDevice(FindCodecPlaybackDevice(HdAudio(), "rear"));
    std::optional<std::uint32_t> mode = ReadSpeakerMode(Driver().ops, writer_.Device());
    if (mode && *mode == kModeHeadphone && Flags().board.second.traits.headphoneShownAsStereo)
        mode = kStereoWide;
    return mode;
}

void SpeakerConfigPanel::FillModeList() {
    const auto& f = Flags();
    ModeListInputs in;
    // A Nerid back panel overrides the HD/AC'97 choice, and Pelor applies only once its group
    // exists.
    in.kind = HdAudio() ? ModeListKind::HdAudio : ModeListKind::Ac97;
    if (f.board.second.traits.neridBackPanel)
        in.kind = ModeListKind::Nerid;
    else if (pelor_)
        in.kind = ModeListKind::Pelor;
    in.channels = f.maxChannelsReported;
    in.forcedSixChannelMode = f.board.second.traits.forcedSixChannelMode;
    in.noHeadphone = f.board.second.traits.headphoneShownAsStereo;
    in.kxHdEdition = f.board.first.kxBoard && HdAudio();
    std::uint16_t dolby = 0;
    // Dolby items are offered only on HD audio when the getter returns exactly 1; the value read
    // into dolby is not used.
    in.dolbyAnswers = HdAudio() && Driver().ops.GetDolbyDigitalOutput(dolby) == 1;
    in.rearShutOffFeature = f.board.first.rearShutOffFeature;
    if (const boards::ConnectorLayout* row = connectors_->LayoutRow())
        in.layoutModes = row->modeMask;
    // Cleared and refilled quietly, so rebuilding the list never counts as a user choice.
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    for (const ModeItem& item : BuildModeList(in, Language()))
        combo_->addItem(item.caption, item.tag);
    if (HdAudio())
        Driver().ops.SetDolbyDigitalListed(IndexOfTag(kTagDolbyDigital51) >= 0 ? 1 : 0);
}

int SpeakerConfigPanel::IndexOfTag(std::uint32_t tag) const {
    // Returns -1 when no item carries the tag.
    return combo_->findData(tag);
}

void SpeakerConfigPanel::SelectTag(std::uint32_t tag) {
    const QSignalBlocker quiet(combo_);
    // An absent tag gives index -1, which leaves no item selected.
    combo_->setCurrentIndex(IndexOfTag(tag));
}

std::uint32_t SpeakerConfigPanel::SelectedTag() const {
    // Returns 0 when nothing is selected.
    return combo_->currentIndex() >= 0 ? combo_->currentData().toUInt() : 0;
}

void SpeakerConfigPanel::ReadState() {
    // Nothing is reread before set-up, while a single test plays or while automatic steps remain,
    // so the list and picture stay still under a test.
    if (!pageSetUp_ || testRunning_ || autoStepsLeft_ > 0)
        return;
    ReadSwapFlag();
    if (const std::optional<std::uint32_t> mode = ReadMode()) {
        std::uint32_t tag = 0;
        if (const SpeakerMode* plain = ModeOfDirectSound(*mode))
            tag = plain->hdTag;
        // The Dolby items stand for the plain modes they write.
        const std::uint32_t selected = SelectedTag();
        // The selected item wins when its DirectSound low byte matches the mode read. A Dolby item
        // writing 5.1 stays selected rather than jumping to the plain 5.1 item. With no plain mode
        // and no match, tag 0 clears the selection.
        if (const SpeakerMode* s = ModeOfTag(selected);
            s && (s->directSound & 0xFF) == (*mode & 0xFF))
            tag = selected;
        currentMode_ = *mode;
        SelectTag(tag);
        ShowModePicture(*mode);
    }
    if (Driver().identity.CodecModel() != 14)
        RefreshSharedJackButtons();
    RefreshSwapVisibility();
    if (connectors_->IsSetUp()) {
        connectors_->RefreshCaptions();
        connectors_->RefreshFrontCombos();
    }
}

// The dialog runs before the base class sees the event. Its result is dropped, and the event
// always passes on.
bool SpeakerConfigPanel::event(QEvent* event) {
    // Shown on purpose (not as part of the window): after construction, on the newer driver.
    if (event->type() == QEvent::ShowToParent && Flags().constructionComplete && HdAudio() &&
        TAzSpkWarning_Form::Wanted())
        platform::RunModalDialog("TAzSpkWarning_Form", [this] {
            TAzSpkWarning_Form form(Language(), window());
            form.raise();
            return form.exec();
        });
    return pagekit::PagePanel::event(event);
}

// Only codec 14 saves anything here. Each of the three connectors, numbered 1 to 3, is stored as a
// 2-byte binary value. type starts at 0 and is written whatever the getter returns.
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

// Returns 0 for messages it consumes. Returns nullopt to leave a message to default handling,
// including some it also acts on: mixer changes, connector captions and device changes.
std::optional<platform::LRESULT> SpeakerConfigPanel::HandleMessage(platform::UINT message,
                                                                   platform::WPARAM wParam,
                                                                   platform::LPARAM lParam) {
    using platform::RegisterWindowMessage;
    if (message == m::kConnectorSetUp) {
        // The driver changed what the jacks are: learn them again.
        if (connectors_->IsSetUp())
            SetUpJackInventory();
        return 0;
    }
    // Registered messages are looked up by name on each call; the same name gives the same ID.
    if (message == RegisterWindowMessage(m::kSyncMessage)) {
        connectors_->SelectFrontHeadphoneItem(lParam);
        return 0;
    }
    if (message == RegisterWindowMessage(m::kWizardMessage)) {
        connectors_->RefreshWizardOption();
        return 0;
    }
    if (message == platform::MM_MIXM_CONTROL_CHANGE) {
        MixerChanged(static_cast<std::uint32_t>(lParam));
        return std::nullopt;
    }
    if (message == m::kSpeakerTestStepEnd) {
        TestStepEnded(lParam);
        return 0;
    }
    if (message == m::kSpeakerAutoNext1 || message == m::kSpeakerAutoNext2) {
        NextAutoStep();
        return 0;
    }
    if (message == m::kConnectorCaptions) {
        if (connectors_->IsSetUp())
            connectors_->RefreshCaptions();
        return std::nullopt;
    }
    if (message == RegisterWindowMessage(m::kIntelChangeDevice)) {
        IntelChangeDevice(wParam, lParam);
        return std::nullopt;
    }
    if (message == RegisterWindowMessage(m::kCplMessage)) {
        // Other programs choose a list item by its index; an index the list lacks is ignored.
        if (wParam == 1 && lParam >= 0 && lParam < combo_->count()) {
            {
                // The index is set quietly, then ModeChange is called once directly, so an outside
                // choice takes the same path as a user's.
                const QSignalBlocker quiet(combo_);
                combo_->setCurrentIndex(static_cast<int>(lParam));
            }
            ModeChange(static_cast<int>(lParam));
        } else if (wParam == 2) {
            // A wParam of 2 only rereads the swap flag. Any other value is answered with 0 and
            // does nothing.
            ReadSwapFlag();
        }
        return 0;
    }
    return std::nullopt;
}

} // namespace speakers
