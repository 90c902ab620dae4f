/*
 * Runs the S/PDIF page. It reads the output mode, rates, pass-through, input status and monitor
 * state from the driver and mixer, shows them in the groups BuildSpdifGroups made, and writes the
 * user's choices back. SetUp must run first: until it sets built_, MixerChanged and ReadState do
 * nothing and showEvent does not poll. OutputGroups and InputGroups return the groups the board
 * flags show, and most updates reach each of them. Members such as rate_, mode_, passThroughOn_
 * and the readable flags carry what was last read or written from one handler to the next, and
 * status_ hears of every rate or mode change.
 */
#include "spdif/SpdifPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/ProgramMessages.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Sync.h"
#include "spdif/PassThroughWarningForm.h"

#include <algorithm>

namespace spdif {
namespace {

namespace m = pagekit::messages;
using controls::TepBMPSwitch;
using platform::DWORD;

constexpr const char* kOstrelKey = "Software\\Ostrel\\AC97 Audio";
// Stored as a four-byte binary value. Any nonzero value suppresses the "digital and analog"
// warning.
constexpr const char* kNeverShowValue = "NeverShowDAWInfo";
constexpr const char* kInitApKey = "Software\\Corvane\\InitAp\\";
constexpr const char* kTamsoValue = "TamsoSpdifNoOutput";
// While the input status is on show, it is read again this often: another program (or the
// cable) may change what arrives at any time.
constexpr int kInputPollMs = 500;
// The codecs whose "digital and analog" mode needs no explanation.
constexpr std::uint16_t kNoWarningModels[] = {9, 10, 13, 14};
// The page's designer rows: the HD-audio page shows "digital only" where "digital and analog"
// stands, and the other one beneath it.
constexpr int kFirstModeRow = 40, kModeRowHeight = 28, kModeLeft = 16;

// Returns false when the key or the value is missing, so the warning shows by default.
bool NeverShowWarning() {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kOstrelKey, key) !=
        platform::ERROR_SUCCESS)
        return false;
    std::uint32_t value = 0;
    DWORD size = sizeof value;
    return key.QueryValue(kNeverShowValue, nullptr, &value, &size) == platform::ERROR_SUCCESS &&
           value != 0;
}

// Runs when the warning form is closed with OK. It creates the key if needed and writes 1 or 0; if
// the key cannot be created, nothing is stored.
void StoreNeverShow(bool neverShow) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, kOstrelKey, key) !=
        platform::ERROR_SUCCESS)
        return;
    const std::uint32_t value = neverShow ? 1 : 0;
    key.SetValue(kNeverShowValue, platform::REG_BINARY, &value, sizeof value);
}

} // namespace

// Only creates the groups and wires every control to its handler; nothing is read from the driver
// here, which SetUp does. The mode and rate buttons of both output groups share one handler, which
// finds the button by comparing the sender.
SpdifPanel::SpdifPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    // The groups stand where the page's heading would be; they carry their own titles.
    if (auto* heading = findChild<QWidget*>(name + "_Title_epLabel"))
        heading->hide();
    groups_ = BuildSpdifGroups(this);
    for (OutputControls* o : {&groups_.inOutOutput, &groups_.out}) {
        for (const Choice& c : o->modes)
            connect(c.button, &controls::TepBMPRadioButton::Click, this,
                    [this, b = c.button] { SPDIFPanel_epBMPRadioButtonClick(b); });
        // Only rate choices that exist are connected, since the combined group has no 96 kHz
        // button.
        for (const Choice& c : o->rates)
            if (c.Exists())
                connect(c.button, &controls::TepBMPRadioButton::Click, this,
                        [this, b = c.button] { SPDIFPanel_epBMPRadioButtonClick(b); });
        connect(o->autoRate, &controls::TepBMPCheckBox::Click, this,
                [this, b = o->autoRate] { SPDIFPanel_AutoSampleRate_CheckBoxClick(b); });
    }
    for (InputControls* in : {&groups_.inOutInput, &groups_.in}) {
        // Both the Auto Lock caption and its button run the relock.
        connect(in->autoLockLabel, &controls::TepLabel::Click, this,
                &SpdifPanel::SPDIFPanel_epLabelClick);
        connect(in->autoLockButton, &controls::TepBMPButton::Click, this,
                &SpdifPanel::SPDIFPanel_epLabelClick);
        in->autoLockLabel->setText(QStringLiteral("Auto Lock"));
        in->monitor.label->setText(QStringLiteral("Real-time Monitor"));
    }
    groups_.out.monitor.label->setText(QStringLiteral("Real-time Monitor"));
    // All four switches share one handler, which tells them apart by pointer.
    for (Toggle* t : {&groups_.inOutInput.monitor, &groups_.in.monitor, &groups_.out.monitor,
                      &groups_.muteAnalog})
        connect(t->control, &TepBMPSwitch::Click, this,
                [this, s = t->control] { SPDIFPanel_epBMPSwitchOnOff(s); });
    // "Mute Analog Output" is on (lit) in state 1, when the analog output plays.
    groups_.muteAnalog.control->SetGlyphs(QStringLiteral("SWITCH_OFF"),
                                          QStringLiteral("SWITCH_ON"));
    connect(groups_.kx.enable, &controls::TepBMPCheckBox::Click, this,
            &SpdifPanel::SPDIFPanel_KX_Enable_CheckBoxClick);
    connect(groups_.kx.digitalOnly.button, &controls::TepBMPRadioButton::Click, this,
            &SpdifPanel::SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButtonClick);
    connect(groups_.kx.digitalAnalog.button, &controls::TepBMPRadioButton::Click, this,
            &SpdifPanel::SPDIFPanel_KX_OutputDigitalAnalog_epBMPRadioButtonClick);
    // The timer is only configured here. SetUp starts it when the page is visible, and showEvent
    // and hideEvent start and stop it.
    inputPoll_.setInterval(kInputPollMs);
    connect(&inputPoll_, &QTimer::timeout, this, [this] { ShowInputStatus(); });
}

SpdifPanel::~SpdifPanel() = default;

// Hd() decides throughout the page whether the HD-audio driver calls or the AC'97 rate and
// pass-through calls are used.
bool SpdifPanel::Hd() const {
    return Driver().transport.AlternateGeneralSet();
}

bool SpdifPanel::KxHdEdition() const {
    return Flags().board.first.kxBoard && Hd();
}

// Both groups can be returned, combined first. Callers then update each group, so both stay alike.
std::vector<OutputControls*> SpdifPanel::OutputGroups() {
    std::vector<OutputControls*> out;
    const boards::SpdifGroups& g = Flags().board.second.spdifGroups;
    if (g.inOut.shown)
        out.push_back(&groups_.inOutOutput);
    if (g.out.shown)
        out.push_back(&groups_.out);
    return out;
}

std::vector<InputControls*> SpdifPanel::InputGroups() {
    std::vector<InputControls*> in;
    const boards::SpdifGroups& g = Flags().board.second.spdifGroups;
    if (g.inOut.shown)
        in.push_back(&groups_.inOutInput);
    if (g.in.shown)
        in.push_back(&groups_.in);
    return in;
}

bool SpdifPanel::MonitorProgramInUse() const {
    return Mixer().Records().MonitorProgramInUse != 0;
}

// The separate output group's switch is included under the same condition under which
// ReadMonitorSwitches makes it visible.
std::vector<Toggle*> SpdifPanel::MonitorSwitches() {
    std::vector<Toggle*> switches;
    for (InputControls* in : InputGroups())
        switches.push_back(&in->monitor);
    if (Flags().board.second.spdifGroups.out.shown && MonitorProgramInUse())
        switches.push_back(&groups_.out.monitor);
    return switches;
}

// Visits every existing rate choice of every shown output group together with its kRates row, so
// rate updates skip the missing 96 kHz slot of the combined group.
void SpdifPanel::ForRates(const std::function<void(const Choice&, const RateRow&)>& f) const {
    const boards::SpdifGroups& g = Flags().board.second.spdifGroups;
    for (const auto& [shown, o] :
         {std::pair{g.inOut.shown, &groups_.inOutOutput}, std::pair{g.out.shown, &groups_.out}})
        if (shown)
            for (std::size_t i = 0; i < kRates.size(); ++i)
                if (o->rates[i].Exists())
                    f(o->rates[i], kRates[i]);
}

// --- Building the page -------------------------------------------------------------------

void SpdifPanel::PlaceGroups() {
    // A shown group is moved to its position from the board flags and made visible. Groups that
    // are not shown stay hidden where they were built.
    const boards::SpdifGroups& g = Flags().board.second.spdifGroups;
    const auto place = [](QWidget* box, const boards::GroupPlacement& at) {
        if (!at.shown)
            return;
        box->move(at.left, at.top);
        box->show();
    };
    place(groups_.inOutBox, g.inOut);
    place(groups_.out.box, g.out);
    place(groups_.in.box, g.in);
    // The KX AC'97 edition places its group itself.
    place(groups_.kx.box, {g.kxOut, 78, 60});
}

// The order of steps matters. ReadOutputState sets passThroughOn_, rateRegisterReadable_ and
// rate_, which ReadHdRates, the rate enabling below and the status notice depend on. SetUp can run
// again; built_ keeps the language refresh from being registered twice.
void SpdifPanel::SetUp() {
    PlaceGroups();
    // Step 2 (and step 1's monitor switch of the output group).
    ReadMonitorSwitches();
    // Steps 3 and 12.
    RefreshCaptions();
    // Step 4.
    ShowInputStatus();
    // Steps 5 to 8.
    ReadOutputState();
    // Step 9: the KX group's mode buttons wait for its enable box.
    if (Flags().board.second.spdifGroups.kxOut && !groups_.kx.enable->Checked()) {
        // The KX mode buttons stay disabled until the enable box is ticked.
        groups_.kx.digitalOnly.SetEnabled(false);
        groups_.kx.digitalAnalog.SetEnabled(false);
    }
    // Steps 10 and 11.
    if (Hd())
        ReadHdRates();
    ReadAutoRate();
    // Step 13.
    SetUpMuteAnalog();
    // Construction step 13.2.6: some notebooks offer only the rates.
    if (Flags().board.second.traits.spdifRatesOnly && Hd())
        ReduceToRateButtons();
    // A value of 1 on the output switch means the output is off, as NoOutput writes it. A failed
    // read counts as on.
    DWORD off = 0;
    SPDIFPanel_UpdateKHZStatus(Mixer().GetValue(Mixer().Records().SpdifOutSwitch, off) == 1 &&
                               off == 1);
    // Registered on the first SetUp only. After a language change it rewrites the captions and
    // then the input status, because RefreshCaptions resets the status texts to dashes.
    if (!built_)
        Language().Refreshes().Add(pagekit::text::RefreshSlot::SpdifPage, this, [this] {
            RefreshCaptions();
            ShowInputStatus();
        });
    built_ = true;
    // If the page is hidden now, showEvent starts polling when it appears.
    if (isVisible())
        inputPoll_.start();
}

// Hides the mode buttons and moves the rate buttons up to row 40, keeping their x. It then shrinks
// the group to 40 + 2 * 28 = 96 pixels high and hides the automatic rate, the monitor switch and
// the mute-analog switch.
void SpdifPanel::ReduceToRateButtons() {
    for (OutputControls* o : OutputGroups()) {
        for (const Choice& c : o->modes)
            c.SetVisible(false);
        // The rates take the first row of the emptied group.
        for (std::size_t i = 0; i < kRates.size(); ++i)
            if (o->rates[i].Exists())
                o->rates[i].Move(o->rates[i].button->x(), kFirstModeRow);
        o->box->resize(o->box->width(), kFirstModeRow + 2 * kModeRowHeight);
        o->autoRate->hide();
        o->autoRateLabel->hide();
        o->monitor.SetVisible(false);
    }
    groups_.muteAnalog.SetVisible(false);
}

// For each mode caption, the KX HD key is used when the edition is KX HD and the row has one.
// Otherwise digital only takes the DIGITAL_LUMO key on boards with Lumo captions, and every other
// row uses its own key. For example, NoOutput on KX HD looks up "DigitalOff".
void SpdifPanel::RefreshCaptions() {
    const auto& text = Language();
    const bool kxHd = KxHdEdition();
    const boards::BoardTraits& traits = Flags().board.second.traits;
    for (OutputControls* o : {&groups_.inOutOutput, &groups_.out}) {
        for (const ModeRow& row : kModes) {
            controls::TepLabel* label = o->Mode(row.mode).label;
            if (kxHd && row.kxHdKey)
                label->setText(text.LookupText("SPDIF-Out", row.kxHdKey, row.kxHdCaption));
            else if (row.mode == OutputMode::DigitalOnly && traits.spdifLumoCaptions)
                label->setText(text.LookupText("SPDIF-Out", "DIGITAL_LUMO", row.caption));
            else
                label->setText(text.LookupText("SPDIF-Out", row.key, row.caption));
        }
        // Rate captions do not come from the language file. On Lumo boards, "44.1KHZ" becomes
        // "44.1kHz".
        for (std::size_t i = 0; i < kRates.size(); ++i)
            if (o->rates[i].Exists()) {
                QString caption = QString::fromLatin1(kRates[i].caption);
                if (traits.spdifLumoCaptions)
                    caption.replace(QStringLiteral("KHZ"), QStringLiteral("kHz"));
                o->rates[i].label->setText(caption);
            }
        // The current text is the fallback, so a missing key leaves the caption as it stands; for
        // the automatic rate that is "AUTO" from the build.
        o->autoRateLabel->setText(text.LookupText("UAJ", "Auto", o->autoRateLabel->text()));
        if (o->monitor.Exists())
            o->monitor.label->setText(
                text.LookupText("SPDIF-In", "Monitor2", o->monitor.label->text()));
    }
    // Both input groups are captioned even when hidden. Rate and validity go back to dashes until
    // ShowInputStatus fills them.
    for (InputControls* in : {&groups_.inOutInput, &groups_.in}) {
        in->heading->setText(text.LookupText("SPDIF-In", "Status", "Status"));
        in->rate->setText(QStringLiteral("-----"));
        in->validity->setText(QStringLiteral("-----"));
        in->monitor.label->setText(
            text.LookupText("SPDIF-In", "Monitor2", in->monitor.label->text()));
        in->autoLockLabel->setText(
            text.LookupText("SPDIF-In", "AutoLock", in->autoLockLabel->text()));
        in->lock->setText(text.LookupText("SPDIF-In", "Lock", "Lock"));
    }
    groups_.kx.enableLabel->setText(
        text.LookupText("SPDIF-Out", "EnableKXSPO", "Enable digital audio output"));
    groups_.kx.digitalOnly.label->setText(
        text.LookupText("SPDIF-Out", "DIGITAL", "Output digital only"));
    groups_.kx.digitalAnalog.label->setText(
        text.LookupText("SPDIF-Out", "ANALOG", "Output digital and analog"));
    groups_.muteAnalog.label->setText(
        text.LookupText("SPDIF-Out", "MuteAnalog", "Mute Analog Output"));
}

// The state comes from one of two sources. When the monitor program is in use, it is the program's
// Running and Started. Otherwise it is the mixer's input monitor switch, and a failed read of that
// switch disables the switches without changing what they show.
void SpdifPanel::ReadMonitorSwitches() {
    const mixer::MixerRecords& r = Mixer().Records();
    if (MonitorProgramInUse()) {
        if (Flags().board.second.spdifGroups.out.shown)
            groups_.out.monitor.SetVisible(true);
        // A program that cannot be brought to run leaves nothing to switch.
        const bool runs = monitor_.Running();
        for (Toggle* t : MonitorSwitches())
            t->SetEnabled(runs);
        ShowMonitorState(monitor_.Started());
        return;
    }
    DWORD value = 0;
    if (Mixer().GetValue(r.SpdifInMonitorSwitch, value) == 1) {
        for (Toggle* t : MonitorSwitches())
            t->SetEnabled(true);
        ShowMonitorState(value != 0);
    } else {
        for (Toggle* t : MonitorSwitches())
            t->SetEnabled(false);
    }
}

// Only the switches MonitorSwitches returns are set, so the separate output group's switch is left
// alone while the program is not in use.
void SpdifPanel::ShowMonitorState(bool on) {
    // State 0 shows the monitor as on.
    for (Toggle* t : MonitorSwitches())
        t->control->SetState(on ? 0 : 1);
}

// A failed driver read decodes as unlocked, so every row shows dashes and the off image. Every
// shown input group receives the same status.
void SpdifPanel::ShowInputStatus() {
    std::int32_t word = 0;
    const bool read = Driver().ops.GetSpdifInputStatus(word) == 1;
    const InputStatus status =
        DecodeInputStatus(read ? std::optional(static_cast<std::uint32_t>(word)) : std::nullopt);
    for (InputControls* in : InputGroups())
        ShowInputStatus(*in, status);
}

// All six images are hidden first, so that afterwards exactly one image of each on/off pair is
// visible.
void SpdifPanel::ShowInputStatus(const InputControls& in, const InputStatus& status) {
    const auto& text = Language();
    for (controls::ImageControl* image :
         {in.lockOn, in.lockOff, in.rateOn, in.rateOff, in.validOn, in.validOff})
        image->hide();
    in.lock->setText(text.LookupText("SPDIF-In", "Lock", "Lock"));
    if (!status.locked) {
        in.lockOff->show();
        in.rate->setText(QStringLiteral("-----"));
        in.rateOff->show();
        in.validity->setText(QStringLiteral("-----"));
        in.validOff->show();
        return;
    }
    in.lockOn->show();
    // A locked input whose rate the page does not name shows dashes and the off image for the
    // rate, while the lock row stays on.
    if (status.rateText) {
        in.rate->setText(QString::fromLatin1(status.rateText->data(),
                                             static_cast<qsizetype>(status.rateText->size())));
        in.rateOn->show();
    } else {
        in.rate->setText(QStringLiteral("-----"));
        in.rateOff->show();
    }
    if (status.valid) {
        in.validity->setText(text.LookupText("SPDIF-In", "valid", "Valid"));
        in.validOn->show();
    } else {
        in.validity->setText(text.LookupText("SPDIF-In", "Invalid", "Invalid"));
        in.validOff->show();
    }
}

// On AC'97, a readable rate register shows only the 44.1 and 48 kHz buttons. A nonzero flag means
// 44.1 kHz and zero means 48 kHz; for example, flag 1 checks 44.1, sets rate_ to 44100 and
// disables "digital and analog". A missing output switch disables every mode and rate button.
void SpdifPanel::ReadOutputState() {
    driver::Operations& ops = Driver().ops;
    const mixer::MixerRecords& r = Mixer().Records();
    const std::vector<OutputControls*> groups = OutputGroups();
    // Step 5: the AC'97 rate register.
    if (!Hd()) {
        if (mixer::IsAbsent(r.SpdifOutSwitch))
            for (OutputControls* o : groups) {
                for (const Choice& c : o->modes)
                    c.SetEnabled(false);
                for (const Choice& c : o->rates)
                    c.SetEnabled(false);
            }
        std::int32_t flag = 0;
        // When the read fails, ac97RateFlag_ keeps its earlier value, and the lines below still
        // use it.
        rateRegisterReadable_ = ops.GetAc97SpdifRate(flag) == 1;
        if (rateRegisterReadable_)
            ac97RateFlag_ = flag;
        for (OutputControls* o : groups)
            for (std::size_t i = 0; i < kRates.size(); ++i)
                o->rates[i].SetVisible(rateRegisterReadable_ && kRates[i].hz != 96000);
        // "Digital and analog" plays at 48 kHz only.
        for (OutputControls* o : groups)
            o->Mode(OutputMode::DigitalAndAnalog)
                .SetEnabled(ac97RateFlag_ == 0 && !mixer::IsAbsent(r.SpdifOutSwitch));
        CheckRate(ac97RateFlag_ != 0 ? 44100 : 48000);
        rate_ = ac97RateFlag_ != 0 ? 44100 : 48000;
    }
    // Step 6: pass-through.
    if (Hd()) {
        // Pass-through counts as supported only when its read succeeds, and as on only when the
        // value read is also nonzero.
        std::uint32_t on = 0;
        passThroughSupported_ = ops.GetHdSpdifPassThrough(on) == 1;
        passThroughOn_ = passThroughSupported_ && on != 0;
    } else {
        std::int32_t on = 0;
        passThroughSupported_ = ops.GetAc97SpdifPassThrough(on) == 1;
        passThroughOn_ = passThroughSupported_ && on != 0;
    }
    // On HD, the middle two rows swap: digital only moves to 40 + 28 = 68 and digital and analog
    // to 40 + 56 = 96.
    for (OutputControls* o : groups) {
        o->Mode(OutputMode::PassThrough).SetVisible(passThroughSupported_);
        if (Hd()) {
            o->Mode(OutputMode::DigitalOnly).Move(kModeLeft, kFirstModeRow + kModeRowHeight);
            o->Mode(OutputMode::DigitalAndAnalog)
                .Move(kModeLeft, kFirstModeRow + 2 * kModeRowHeight);
        }
    }
    // Step 7: the output-mode register.
    std::uint16_t reg = 1;
    // An unreadable register counts as 1, digital only, and the "digital and analog" choice is
    // hidden and disabled.
    modeRegisterReadable_ = ops.GetSpdifOutputMode(reg) == 1;
    modeRegister_ = modeRegisterReadable_ ? reg : 1;
    if (!modeRegisterReadable_)
        for (OutputControls* o : groups) {
            o->Mode(OutputMode::DigitalAndAnalog).SetVisible(false);
            o->Mode(OutputMode::DigitalAndAnalog).SetEnabled(false);
        }
    // Step 8: the mode the hardware is in.
    DWORD off = 0;
    // The mode is chosen in this order: output switch off gives no output; otherwise pass-through
    // when it is on; otherwise register value 2 gives digital and analog; anything else gives
    // digital only.
    if (Mixer().GetValue(r.SpdifOutSwitch, off) == 1 && off == 1) {
        SelectModeButton(OutputMode::NoOutput);
    } else if (passThroughOn_) {
        SelectModeButton(OutputMode::PassThrough);
    } else if (modeRegister_ == 2) {
        SelectModeButton(OutputMode::DigitalAndAnalog);
        // rates[0] is 44.1 kHz, which "digital and analog" cannot play.
        for (OutputControls* o : groups)
            o->rates[0].SetEnabled(false);
    } else {
        SelectModeButton(OutputMode::DigitalOnly);
    }
}

// A rate button shows only when the offered-rates read succeeds and its bit is set, and 44.1 kHz
// never shows on boards that hide it. For example, offered 0b110 shows 48 and 96 kHz. A failed
// rate read leaves rate_ and the checks unchanged.
void SpdifPanel::ReadHdRates() {
    driver::Operations& ops = Driver().ops;
    const bool no441 = Flags().board.second.traits.spdif441Hidden;
    std::uint32_t offered = 0;
    const bool known = ops.GetSpdifRatesOffered(offered) == 1;
    ForRates([&](const Choice& c, const RateRow& row) {
        c.SetVisible(known && (offered & row.offerBit) && !(row.hz == 44100 && no441));
    });
    std::uint32_t hz = 0;
    if (ops.GetSpdifRate(hz) == 1) {
        rate_ = hz;
        CheckRate(hz);
    }
}

// The automatic-rate controls stay hidden unless the driver reports the feature offered with a
// nonzero value. Every shown group then shows the same tick.
void SpdifPanel::ReadAutoRate() {
    driver::Operations& ops = Driver().ops;
    std::uint32_t offered = 0;
    if (ops.GetAutoSpdifRateOffered(offered) != 1 || offered == 0)
        return;
    std::uint32_t on = 0;
    ops.GetAutoSpdifRate(on);
    for (OutputControls* o : OutputGroups()) {
        o->autoRate->show();
        o->autoRateLabel->show();
        o->autoRate->SetChecked(on != 0);
    }
}

// Moves the switch and its caption into the first shown output group at the same coordinates. The
// switch is enabled only when MasterMute exists and can be read, and state 0 is shown while the
// master is muted.
void SpdifPanel::SetUpMuteAnalog() {
    if (!Flags().board.second.traits.spdifMuteAnalogSwitch)
        return;
    const std::vector<OutputControls*> groups = OutputGroups();
    if (groups.empty())
        return;
    Toggle& t = groups_.muteAnalog;
    // setParent hides a widget, which is why SetVisible(true) comes after the move.
    for (QWidget* w : {static_cast<QWidget*>(t.control), static_cast<QWidget*>(t.label)}) {
        const QPoint at = w->pos();
        w->setParent(groups.front()->box);
        w->move(at);
    }
    t.SetVisible(true);
    DWORD muted = 0;
    muteAnalogAvailable_ = !mixer::IsAbsent(Mixer().Records().MasterMute) &&
                           Mixer().GetValue(Mixer().Records().MasterMute, muted) == 1;
    t.SetEnabled(muteAnalogAvailable_);
    if (muteAnalogAvailable_)
        t.control->SetState(muted ? 0 : 1);
}

// --- Showing modes and rates ---------------------------------------------------------------

void SpdifPanel::SelectModeButton(OutputMode mode) {
    // The slot index equals the mode code because modes are stored by code. mode_ keeps the mode
    // for the status notice.
    for (OutputControls* o : OutputGroups())
        for (std::size_t i = 0; i < kModeCount; ++i)
            o->modes[i].button->SetChecked(static_cast<OutputMode>(i) == mode);
    mode_ = mode;
}

// Reads the combined group when it is shown, otherwise the separate output group.
bool SpdifPanel::IsModeSelected(OutputMode mode) const {
    const boards::SpdifGroups& g = Flags().board.second.spdifGroups;
    const OutputControls& o = g.inOut.shown ? groups_.inOutOutput : groups_.out;
    return o.Mode(mode).button->Checked();
}

void SpdifPanel::EnableMode(OutputMode mode, bool enabled) {
    for (OutputControls* o : OutputGroups())
        o->Mode(mode).SetEnabled(enabled);
}

// A rate that matches no row unchecks every rate button.
void SpdifPanel::CheckRate(std::uint32_t hz) {
    ForRates([hz](const Choice& c, const RateRow& row) { c.button->SetChecked(row.hz == hz); });
}

void SpdifPanel::CheckAc97Rate(std::int32_t flag) {
    CheckRate(flag != 0 ? 44100 : 48000);
    rate_ = flag != 0 ? 44100 : 48000;
}

// The register is read back after each write rather than assumed. When the read fails, every rate
// button is hidden and false is returned, so callers skip enabling them.
bool SpdifPanel::RereadAc97Rate() {
    std::int32_t flag = 0;
    rateRegisterReadable_ = Driver().ops.GetAc97SpdifRate(flag) == 1;
    if (!rateRegisterReadable_) {
        ForRates([](const Choice& c, const RateRow&) { c.SetVisible(false); });
        return false;
    }
    ac97RateFlag_ = flag;
    CheckAc97Rate(flag);
    return true;
}

// Rates are enabled unless the AC'97 output switch is missing, pass-through is on, or the output
// is off on KX HD or Lumo boards. While the Dolby hold is on, only 48 kHz stays enabled. On AC'97
// with an unreadable rate register, nothing changes, because those buttons are hidden.
void SpdifPanel::SPDIFPanel_UpdateKHZStatus(bool outputOff) {
    const boards::BoardTraits& traits = Flags().board.second.traits;
    const bool switchMissing = !Hd() && mixer::IsAbsent(Mixer().Records().SpdifOutSwitch);
    const bool enabled = !switchMissing && !passThroughOn_ &&
                         !(outputOff && (KxHdEdition() || traits.spdifLumoCaptions));
    if (!Hd() && !rateRegisterReadable_)
        return;
    ForRates([&](const Choice& c, const RateRow& row) {
        c.SetEnabled(enabled && !(dolbyHold_ && row.hz != 48000));
    });
}

// --- Handlers ------------------------------------------------------------------------------

void SpdifPanel::SPDIFPanel_epBMPRadioButtonClick(QObject* sender) {
    // The first button that matches the sender decides; a sender that matches no button is
    // ignored.
    for (OutputControls* o : {&groups_.inOutOutput, &groups_.out}) {
        for (std::size_t i = 0; i < kModeCount; ++i)
            if (o->modes[i].button == sender)
                return ModeClicked(static_cast<OutputMode>(i));
        for (std::size_t i = 0; i < kRates.size(); ++i)
            if (o->rates[i].button == sender)
                return RateClicked(kRates[i].hz);
    }
}

void SpdifPanel::ClickMode(OutputMode mode) {
    ModeClicked(mode);
}

// Does nothing when pass-through was not found readable. passThroughOn_ records the request, which
// MixerChanged and SPDIFPanel_UpdateKHZStatus rely on.
void SpdifPanel::SwitchPassThrough(bool on) {
    if (!passThroughSupported_)
        return;
    if (Hd())
        Driver().ops.SetHdSpdifPassThrough(on ? 1 : 0);
    else
        Driver().ops.SetAc97SpdifPassThrough(on ? 1 : 0);
    passThroughOn_ = on;
}

// Skipped for the listed codec models and when the stored never-show value is nonzero. The form is
// created once and reused, so its Confirmed connection is made only once.
void SpdifPanel::ShowWarning() {
    const std::uint16_t model = Driver().identity.CodecModel();
    if (std::find(std::begin(kNoWarningModels), std::end(kNoWarningModels), model) !=
            std::end(kNoWarningModels) ||
        NeverShowWarning())
        return;
    if (!warning_) {
        warning_ = new TSPDIF_PassThroughWarning_Form(Language(), this);
        // What the user ticked is kept when the form is closed with OK.
        connect(warning_, &TSPDIF_PassThroughWarning_Form::Confirmed, this, &StoreNeverShow);
    }
    warning_->ShowWarning();
}

// Every mode writes the output switch (1 off, 0 on). No output and digital only write 1 to the
// output-mode register and digital and analog writes 2. The three on modes also set pass-through,
// switching it off for the digital modes and on for pass-through. Afterwards the buttons, mode_
// and the notice are updated.
void SpdifPanel::ModeClicked(OutputMode mode) {
    driver::Operations& ops = Driver().ops;
    mixer::MixerAccess& mix = Mixer();
    const mixer::MixerControlRecord& outputSwitch = mix.Records().SpdifOutSwitch;
    switch (mode) {
    case OutputMode::NoOutput:
        mix.SetValue(outputSwitch, 1);
        ops.SetSpdifOutputMode(1);
        break;
    case OutputMode::DigitalOnly:
        // Rates are enabled again, except those other than 48 kHz while the Dolby hold is on.
        ForRates([this](const Choice& c, const RateRow& row) {
            c.SetEnabled(!(dolbyHold_ && row.hz != 48000));
        });
        mix.SetValue(outputSwitch, 0);
        ops.SetSpdifOutputMode(1);
        SwitchPassThrough(false);
        break;
    case OutputMode::DigitalAndAnalog:
        ShowWarning();
        // Only 48 kHz stays available on AC'97. The rate itself is not written here.
        if (rateRegisterReadable_)
            for (OutputControls* o : OutputGroups()) {
                o->rates[1].SetEnabled(true);
                o->rates[0].SetEnabled(false);
            }
        mix.SetValue(outputSwitch, 0);
        ops.SetSpdifOutputMode(2);
        SwitchPassThrough(false);
        break;
    case OutputMode::PassThrough:
        // On AC'97 the register is first set to 48 kHz (flag 0) and read back. Only if that
        // succeeds is "digital and analog" enabled according to the flag and the rate buttons
        // disabled.
        if (Hd()) {
            ForRates([](const Choice& c, const RateRow&) { c.SetEnabled(false); });
        } else {
            ops.SetAc97SpdifRate(0);
            if (RereadAc97Rate()) {
                for (OutputControls* o : OutputGroups())
                    o->Mode(OutputMode::DigitalAndAnalog).SetEnabled(ac97RateFlag_ == 0);
                ForRates([](const Choice& c, const RateRow&) { c.SetEnabled(false); });
            }
        }
        mix.SetValue(outputSwitch, 0);
        SwitchPassThrough(true);
        break;
    }
    SelectModeButton(mode);
    AfterModeOrRate();
}

// On HD, a refused rate brings a message box and the driver's kept rate is read back. On AC'97,
// 44.1 kHz sets the mode register to 1 and disables "digital and analog", while 48 kHz enables it
// again. Both AC'97 cases write the rate flag and read it back.
void SpdifPanel::RateClicked(std::uint32_t hz) {
    driver::Operations& ops = Driver().ops;
    if (Hd()) {
        if (ops.SetSpdifRate(hz) == 1) {
            rate_ = hz;
        } else {
            const std::string text = "AzSetOutputSampleRate(" + std::to_string(hz) + ") Fail.";
            platform::MessageBox(text, Flags().windowTitle, platform::MessageBoxKind::Plain);
            // The button shows the rate the driver kept.
            std::uint32_t kept = 0;
            if (ops.GetSpdifRate(kept) == 1)
                rate_ = kept;
        }
        CheckRate(rate_);
    } else if (hz == 44100) {
        DWORD off = 1;
        const bool outputOn =
            Mixer().GetValue(Mixer().Records().SpdifOutSwitch, off) == 1 && off == 0;
        std::int32_t passThrough = 0;
        Driver().ops.GetAc97SpdifPassThrough(passThrough);
        std::uint16_t reg = 1;
        ops.GetSpdifOutputMode(reg);
        // Written as 1 whatever the read returned. The read value is used only to decide which
        // button to show.
        ops.SetSpdifOutputMode(1);
        // 44.1 kHz has no "digital and analog": that output becomes "digital only".
        if (outputOn && passThrough == 0 && reg == 2)
            SelectModeButton(OutputMode::DigitalOnly);
        if (modeRegisterReadable_)
            for (OutputControls* o : OutputGroups())
                o->Mode(OutputMode::DigitalAndAnalog).SetEnabled(false);
        ops.SetAc97SpdifRate(1);
        RereadAc97Rate();
    } else {
        if (modeRegisterReadable_)
            for (OutputControls* o : OutputGroups())
                o->Mode(OutputMode::DigitalAndAnalog).SetEnabled(true);
        ops.SetAc97SpdifRate(0);
        RereadAc97Rate();
    }
    AfterModeOrRate();
}

// status_ hears of every change. On Tamso notebooks, unless eight-channel mode is on, InitAp's
// value becomes 1 for no output and 0 for any other mode.
void SpdifPanel::AfterModeOrRate() {
    status_.Changed(rate_, static_cast<std::uint32_t>(mode_));
    if (!Flags().board.second.traits.tamsoNotebook || eightChannelMode_)
        return;
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, kInitApKey, key) ==
        platform::ERROR_SUCCESS)
        key.SetDword(kTamsoValue, mode_ == OutputMode::NoOutput ? 1 : 0);
}

// For mute analog, state 1 means the analog output plays, so it writes mute 0, and state 0 writes
// mute 1. For the monitor switches, state 0 is on. A failed mixer write shows the opposite state
// again once the page is built, so the switch returns to where it was.
void SpdifPanel::SPDIFPanel_epBMPSwitchOnOff(QObject* sender) {
    auto* control = qobject_cast<TepBMPSwitch*>(sender);
    if (!control)
        return;
    mixer::MixerAccess& mix = Mixer();
    if (control == groups_.muteAnalog.control) {
        if (muteAnalogAvailable_)
            mix.SetValue(mix.Records().MasterMute, control->State() == 1 ? 0 : 1);
        return;
    }
    const bool on = control->State() == 0;
    // With the monitor program in use, the switches show what the program reports back rather than
    // the clicked position.
    if (MonitorProgramInUse()) {
        const bool started = monitor_.SetMonitoring(on);
        if (built_)
            ShowMonitorState(started);
        return;
    }
    if (mix.SetValue(mix.Records().SpdifInMonitorSwitch, on ? 1 : 0) == 1)
        ShowMonitorState(on);
    else if (built_)
        ShowMonitorState(!on); // the switch goes back
}

// Sends the relock request and reads the status once after 100 ms on the calling thread. The poll
// timer keeps it current afterwards.
void SpdifPanel::SPDIFPanel_epLabelClick() {
    Driver().ops.RelockSpdifInput(1);
    // The receiver needs a moment to lock onto the stream.
    platform::Sleep(100);
    ShowInputStatus();
}

// on starts as the box's own state, so the groups show that state unless the driver read sets
// another value.
void SpdifPanel::SPDIFPanel_AutoSampleRate_CheckBoxClick(QObject* sender) {
    auto* box = qobject_cast<controls::TepBMPCheckBox*>(sender);
    if (!box)
        return;
    driver::Operations& ops = Driver().ops;
    ops.SetAutoSpdifRate(box->Checked() ? 1 : 0);
    // Every group shows what the driver kept.
    std::uint32_t on = box->Checked() ? 1 : 0;
    ops.GetAutoSpdifRate(on);
    for (OutputControls* o : OutputGroups())
        o->autoRate->SetChecked(on != 0);
}

// The selection vector has index + 1 entries with only the microphone's set; for index 2 it is {0,
// 0, 1}. Nothing is written when the selector cannot be found.
void SpdifPanel::SelectMicRecordingSource() {
    mixer::MixerControlRecord selector;
    DWORD index = 0;
    platform::LONG count = 0;
    if (Mixer().FindMicRecordingSource(selector, index, count) != 1)
        return;
    std::vector<DWORD> flags(index + 1, 0);
    flags[index] = 1;
    Mixer().SetSelection(selector, flags);
}

// When enabled, the output switch is written 0 and the microphone is unmuted. When disabled, the
// switch is written 1, the microphone becomes the recording source and is muted. Both mode choices
// follow the box.
void SpdifPanel::SPDIFPanel_KX_Enable_CheckBoxClick() {
    mixer::MixerAccess& mix = Mixer();
    const bool enabled = groups_.kx.enable->Checked();
    mix.SetValue(mix.Records().SpdifOutSwitch, enabled ? 0 : 1);
    groups_.kx.digitalOnly.SetEnabled(enabled);
    groups_.kx.digitalAnalog.SetEnabled(enabled);
    if (!enabled)
        SelectMicRecordingSource();
    mix.SetValue(mix.Records().MicMute, enabled ? 0 : 1);
    emit KxDigitalOutputChanged();
}

// Digital only also makes the microphone the recording source and mutes it, while digital and
// analog below unmutes it. Both check their button by hand and notify other pages.
void SpdifPanel::SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButtonClick() {
    Driver().ops.SetSpdifOutputMode(1);
    SelectMicRecordingSource();
    Mixer().SetValue(Mixer().Records().MicMute, 1);
    groups_.kx.digitalOnly.button->SetChecked(true);
    groups_.kx.digitalAnalog.button->SetChecked(false);
    emit KxDigitalOutputChanged();
}

void SpdifPanel::SPDIFPanel_KX_OutputDigitalAnalog_epBMPRadioButtonClick() {
    Driver().ops.SetSpdifOutputMode(2);
    Mixer().SetValue(Mixer().Records().MicMute, 0);
    groups_.kx.digitalAnalog.button->SetChecked(true);
    groups_.kx.digitalOnly.button->SetChecked(false);
    emit KxDigitalOutputChanged();
}

// Touches only the 44.1 and 48 kHz slots of the combined group.
void SpdifPanel::HideAc97RateButtons() {
    for (std::size_t i = 0; i < 2; ++i)
        if (groups_.inOutOutput.rates[i].Exists())
            groups_.inOutOutput.rates[i].SetVisible(false);
}

// When the mode register cannot be read, both choices are hidden and digital only is checked. When
// the output is muted, the enable box is unticked through its handler and the mode register is set
// to 1 if readable. Otherwise the enable box is ticked and both choices are enabled.
void SpdifPanel::SetUpKxOutputGroup(bool outputMuted) {
    KxOutputControls& kx = groups_.kx;
    std::uint16_t mode = 1;
    const bool readable = Driver().ops.GetSpdifOutputMode(mode) == 1;
    if (readable) {
        // The buttons show the mode the driver has.
        kx.digitalOnly.button->SetChecked(mode != 2);
        kx.digitalAnalog.button->SetChecked(mode == 2);
    } else {
        kx.digitalOnly.SetEnabled(false);
        kx.digitalAnalog.SetEnabled(false);
        kx.digitalOnly.SetVisible(false);
        kx.digitalAnalog.SetVisible(false);
        kx.digitalOnly.button->SetChecked(true);
        kx.digitalAnalog.button->SetChecked(false);
    }
    if (outputMuted) {
        if (kx.enable->Checked()) {
            kx.enable->SetChecked(false);
            SPDIFPanel_KX_Enable_CheckBoxClick();
        }
        if (readable)
            Driver().ops.SetSpdifOutputMode(1);
        kx.digitalOnly.SetEnabled(false);
        kx.digitalAnalog.SetEnabled(false);
        kx.digitalOnly.button->SetChecked(true);
        kx.digitalAnalog.button->SetChecked(false);
        return;
    }
    if (!kx.enable->Checked()) {
        kx.enable->SetChecked(true);
        SPDIFPanel_KX_Enable_CheckBoxClick();
    }
    kx.digitalOnly.SetEnabled(true);
    kx.digitalAnalog.SetEnabled(true);
}

void SpdifPanel::HideKxOutputGroup() {
    groups_.kx.box->hide();
}

void SpdifPanel::ShowKxOutputEnabled(bool enabled) {
    // Only a change runs the box's handling: it writes the same control, whose notice would
    // bring the page here again.
    if (groups_.kx.enable->Checked() == enabled)
        return;
    // Sets the box first, because the handler reads Checked() to decide what to write.
    groups_.kx.enable->SetChecked(enabled);
    SPDIFPanel_KX_Enable_CheckBoxClick();
}

// Turning the hold on remembers the current rate (the driver's value, else rate_), allows and
// checks only 48 kHz and writes it. Turning it off enables every rate and restores only an earlier
// 44.1 or 96 kHz rate; for example, 96 kHz comes back if the driver accepts it.
void SpdifPanel::HoldDolbyRate(bool dolby) {
    driver::Operations& ops = Driver().ops;
    if (dolby) {
        std::uint32_t hz = rate_;
        ops.GetSpdifRate(hz);
        rateBeforeDolby_ = hz;
        dolbyHold_ = true;
        ForRates([](const Choice& c, const RateRow& row) { c.SetEnabled(row.hz == 48000); });
        CheckRate(48000);
        // The button already shows 48 kHz; rate_ changes only if the driver accepts the write.
        if (ops.SetSpdifRate(48000) == 1)
            rate_ = 48000;
        return;
    }
    if (!dolbyHold_)
        return;
    dolbyHold_ = false;
    ForRates([](const Choice& c, const RateRow&) { c.SetEnabled(true); });
    if ((rateBeforeDolby_ == 44100 || rateBeforeDolby_ == 96000) &&
        ops.SetSpdifRate(rateBeforeDolby_) == 1) {
        rate_ = rateBeforeDolby_;
        CheckRate(rate_);
    }
}

// --- Messages, refreshes -------------------------------------------------------------------

void SpdifPanel::MixerChanged(std::uint32_t controlId) {
    // Ignored before SetUp. An output-switch notice reselects the mode in the same order as
    // ReadOutputState, reading the mode register again; when the output is off, 44.1 and 48 kHz
    // are enabled again. Monitor-switch, recording-source and master-mute notices update their own
    // controls.
    if (!built_)
        return;
    mixer::MixerAccess& mix = Mixer();
    const mixer::MixerRecords& r = mix.Records();
    if (!mixer::IsAbsent(r.SpdifOutSwitch) && controlId == r.SpdifOutSwitch.controlId) {
        DWORD value = 0;
        const bool off = mix.GetValue(r.SpdifOutSwitch, value) == 1 && value == 1;
        if (off) {
            SelectModeButton(OutputMode::NoOutput);
            if (rateRegisterReadable_)
                for (OutputControls* o : OutputGroups()) {
                    o->rates[0].SetEnabled(true);
                    o->rates[1].SetEnabled(true);
                }
        } else if (passThroughOn_) {
            SelectModeButton(OutputMode::PassThrough);
        } else {
            std::uint16_t reg = modeRegister_;
            if (Driver().ops.GetSpdifOutputMode(reg) == 1)
                modeRegister_ = reg;
            SelectModeButton(modeRegister_ == 2 ? OutputMode::DigitalAndAnalog
                                                : OutputMode::DigitalOnly);
        }
        SPDIFPanel_UpdateKHZStatus(off);
    }
    if (!mixer::IsAbsent(r.SpdifInMonitorSwitch) && controlId == r.SpdifInMonitorSwitch.controlId)
        ReadMonitorSwitches();
    if (MonitorProgramInUse())
        RecordingSourceChanged(controlId);
    if (muteAnalogAvailable_ && controlId == r.MasterMute.controlId) {
        DWORD muted = 0;
        if (mix.GetValue(r.MasterMute, muted) == 1)
            groups_.muteAnalog.control->SetState(muted ? 0 : 1);
    }
}

// Acts only when the changed control is the selector that holds the S/PDIF source and that entry
// is no longer selected. An index beyond the returned selection counts as not selected.
void SpdifPanel::RecordingSourceChanged(std::uint32_t controlId) {
    mixer::MixerControlRecord selector;
    DWORD index = 0;
    platform::LONG count = 0;
    if (Mixer().FindSpdifRecordingSource(selector, index, count) != 1 ||
        selector.controlId != controlId)
        return;
    std::vector<DWORD> flags;
    if (Mixer().GetSelection(selector, flags) != 1 || (index < flags.size() && flags[index] != 0))
        return;
    // The monitor program hears the input only while it is recorded: monitoring ends, and the
    // switches, the user's choice and the start-up entry say so.
    ShowMonitorState(monitor_.SetMonitoring(false));
}

// Returns a result only for the two status messages. Mixer notices are handled and then return
// nullopt like any other message.
std::optional<platform::LRESULT> SpdifPanel::HandleMessage(platform::UINT message,
                                                           platform::WPARAM wParam,
                                                           platform::LPARAM lParam) {
    if (message == platform::MM_MIXM_CONTROL_CHANGE) {
        MixerChanged(static_cast<std::uint32_t>(lParam));
        return std::nullopt;
    }
    if (message == m::kSpdifStatusRegister)
        return status_.Register(wParam, lParam);
    if (message == m::kSpdifStatusRequest)
        return status_.Request(wParam, rate_, static_cast<std::uint32_t>(mode_));
    return std::nullopt;
}

// Sends status_ the closing request together with the last rate and mode.
void SpdifPanel::SaveAtExit() {
    status_.Request(m::kSpdifStatusClosing, rate_, static_cast<std::uint32_t>(mode_));
}

// Rereads only output and input state. Captions, the monitor, the automatic rate and the mute
// switch keep what SetUp showed.
void SpdifPanel::ReadState() {
    if (!built_)
        return;
    ReadOutputState();
    if (Flags().board.second.traits.spdifRatesOnly && Hd())
        ReduceToRateButtons();
    DWORD off = 0;
    SPDIFPanel_UpdateKHZStatus(Mixer().GetValue(Mixer().Records().SpdifOutSwitch, off) == 1 &&
                               off == 1);
    ShowInputStatus();
}

// Refreshes the input status at once rather than waiting for the first 500 ms tick.
void SpdifPanel::showEvent(QShowEvent* event) {
    if (built_) {
        ShowInputStatus();
        inputPoll_.start();
    }
    pagekit::PagePanel::showEvent(event);
}

// Polling stops while the page is hidden, so no driver reads run while nothing is shown.
void SpdifPanel::hideEvent(QHideEvent* event) {
    inputPoll_.stop();
    pagekit::PagePanel::hideEvent(event);
}

} // namespace spdif
