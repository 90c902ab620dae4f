/*
 * Builds and runs the universal audio jack page: two connector boxes, each with three function
 * buttons, a picture, a status caption, a volume slider and a mute button, plus the Automatic and
 * Manual modes and the way into TAdvance_Form. SetUp reads the driver and the mixer in a fixed
 * order, then sets ready_, which gates MixerChanged, ReadState and the conditional refresh notice.
 * function_ holds each connector's driver function and decides which mixer controls the slider and
 * mute button reach, so it must be read before volume and mute. Timed work (settling after a mode
 * change, polling detection) is queued on steps_, and each mode click, plug-in, SetUp and page
 * change cancels it before starting over.
 */
#include "speakers/UajPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/Pictures.h"
#include "pagekit/ProgramMessages.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Registry.h"
#include "speakers/PageCaption.h"
#include "speakers/TickSteps.h"
#include "speakers/UajAdvanceForm.h"

#include <QGroupBox>
#include <QHideEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace speakers {
namespace {

namespace m = pagekit::messages;
using platform::DWORD;

constexpr QColor kHeadingColour(0x12, 0x2E, 0x66);
// Sliders run from 0 to 65535, and their position goes to the mixer as it is, with no scaling.
constexpr int kVolumeMax = 65535;
// The radio groups: each connector's functions, the two modes, and each mute button alone.
constexpr int kModeGroup = 1, kFunctionGroup[] = {2, 3}, kMuteGroup[] = {4, 5};
// The driver's waits (ms): after a mode change, before polling a plug-in, and the polls' limits.
constexpr DWORD kSettleMs = 200, kPlugInDelayMs = 400, kDetectLimitMs = 3000, kPlugInLimitMs = 5000;

// HKCU "Software\Corvane\UAJ" "AutoNextTime": read (0 when missing) and deleted.
DWORD TakeAutoNextTime() {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kUajPreferencesKey, key) !=
        platform::ERROR_SUCCESS)
        return 0;
    // size starts at one DWORD, and a value whose size comes back different reads as 0, just like
    // a missing value.
    DWORD value = 0, type = 0, size = sizeof value;
    if (key.QueryValue("AutoNextTime", &type, &value, &size) != platform::ERROR_SUCCESS ||
        size != sizeof value)
        value = 0;
    // Deleted whether or not it read, so a stored wish is used up by the first call that takes it.
    key.DeleteValue("AutoNextTime");
    return value;
}

// A key that cannot be opened just means there is nothing to delete.
void DeleteAutoNextTime() {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kUajPreferencesKey, key) ==
        platform::ERROR_SUCCESS)
        key.DeleteValue("AutoNextTime");
}

} // namespace

UajPanel::UajPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    // Every child is named after the panel, so a panel named X gets X_Automatic_epBMPRadioButton
    // and so on, at fixed pixel positions.
    const QString p = name + "_";
    optionLabel_ = PageCaption(p + "Option_Label", this, {22, 44, 296, 20}, kHeadingColour);
    optionImage_ = new controls::ImageControl(p + "Option_Image", this);
    optionImage_->move(20, 64);
    automatic_ =
        new controls::TepBMPRadioButton(p + "Automatic_epBMPRadioButton", this, kModeGroup);
    automatic_->move(28, 184);
    automaticCaption_ = PageCaption(p + "Automatic_Label", this, {56, 182, 262, 22});
    manual_ = new controls::TepBMPRadioButton(p + "Manual_epBMPRadioButton", this, kModeGroup);
    manual_->move(28, 210);
    manualCaption_ = PageCaption(p + "Manual_Label", this, {56, 208, 262, 22});
    advanced_ = new controls::TepBMPCheckBox(p + "Advanced_epBMPCheckBox", this);
    advanced_->move(28, 240);
    advancedCaption_ = PageCaption(p + "Advanced_Label", this, {56, 238, 262, 22});
    informationLabel_ =
        PageCaption(p + "Information_Label", this, {22, 270, 296, 20}, kHeadingColour);
    informationImage_ = new controls::ImageControl(p + "Information_Image", this);
    informationImage_->move(20, 290);
    // The text sits on the picture, between its sign and its connector.
    infoText_ =
        PageCaption(p + "InfoTxt_Label", this, {92, 296, 150, 98}, QColor(0xFF, 0xFF, 0xFF));
    infoText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    BuildConnector(1, {340, 44});
    BuildConnector(2, {340, 226});

    // Created once and parented to the top-level window rather than the page; OpenAdvanceForm
    // reuses this one instance.
    advance_ = new TAdvance_Form(Language(), window());
    steps_ = new TickSteps(this);

    // Both mode buttons go through the shared radio handler, which tells them apart by pointer.
    for (auto* mode : {automatic_, manual_})
        connect(mode, &controls::TepBMPRadioButton::Click, this,
                [this, mode] { UAJPanel_epBMPRadioButtonClick(mode); });
    // A mode's caption clicks its button.
    for (auto [caption, mode] :
         {std::pair{automaticCaption_, automatic_}, std::pair{manualCaption_, manual_}})
        connect(caption, &controls::TepLabel::Click, this, [this, button = mode] {
            // A disabled mode button, as when the driver's mode is unreadable, also ignores clicks
            // on its caption.
            if (button->isEnabled()) {
                button->SetChecked(true);
                UAJPanel_epBMPRadioButtonClick(button);
            }
        });
    connect(advanced_, &controls::TepBMPCheckBox::Click, this,
            &UajPanel::UAJPanel_epBMPCheckBoxClick);
    connect(advancedCaption_, &controls::TepLabel::Click, this, &UajPanel::UAJPanel_LabelClick);
}

UajPanel::~UajPanel() = default;

// n is 1 or 2; Index maps 2 to slot 1 and any other value to slot 0.
void UajPanel::BuildConnector(int n, QPoint at) {
    Connector& c = connectors_[Index(n)];
    // Gives names such as X_UAJ1_GroupBox; the stylesheet below selects the box by this object
    // name through #%1.
    const QString p = objectName() + QStringLiteral("_UAJ%1_").arg(n);
    c.group = new QGroupBox(this);
    c.group->setObjectName(p + "GroupBox");
    c.group->setGeometry(at.x(), at.y(), 360, 172);
    c.group->setStyleSheet(
        QStringLiteral("#%1 { background: rgba(255,255,255,90); border: 1px solid #8a9ab8;"
                       " border-radius: 6px; margin-top: 9px; font-weight: bold; color: #122e66; }"
                       " #%1::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }")
            .arg(c.group->objectName()));
    c.image = new controls::ImageControl(p + "Image", c.group);
    c.image->move(12, 22);
    c.status = PageCaption(p + "StaticText", c.group, {8, 122, 136, 42});
    c.status->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Each connector's function buttons get their own radio group (2 or 3), so checking a button
    // on one connector does not uncheck the other connector's.
    const int group = kFunctionGroup[Index(n)];
    const struct {
        controls::TepBMPRadioButton** button;
        const char* name;
        UajButton which;
    } rows[] = {{&c.headphone, "Headphone", UajButton::Headphone},
                {&c.aux, "Aux", UajButton::Aux},
                {&c.micIn, "MicIn", UajButton::MicIn}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Rows sit 28 px apart from y = 26: headphone at 26, aux at 54, mic in at 82. captions[i]
        // follows the same order, and RefreshCaptions relies on that order.
        const int y = 26 + 28 * static_cast<int>(i);
        auto* button = new controls::TepBMPRadioButton(
            p + QLatin1String(rows[i].name) + "_epBMPRadioButton", c.group, group);
        button->move(156, y + 2);
        *rows[i].button = button;
        c.captions[i] =
            PageCaption(p + QLatin1String(rows[i].name) + "_Label", c.group, {184, y, 168, 22});
        connect(button, &controls::TepBMPRadioButton::Click, this,
                [this, button] { UAJPanel_epBMPRadioButtonClick(button); });
        // The caption re-emits the button's Click, so the lambda connected above handles it like a
        // real click.
        connect(c.captions[i], &controls::TepLabel::Click, button, [button] {
            if (button->isEnabled()) {
                button->SetChecked(true);
                emit button->Click();
            }
        });
    }
    c.slider = new controls::TepBMPSlider(p + "epBMPSlider", c.group, Qt::Horizontal);
    c.slider->setGeometry(156, 118, 150, 28);
    c.slider->SetRange(0, kVolumeMax);
    // One line step is 65535 / 50 = 1310 in integer division, about 2% of the range.
    c.slider->SetLineSize(kVolumeMax / 50);
    connect(c.slider, &controls::TepBMPSlider::Change, this,
            [this, slider = c.slider] { UAJPanel_epBMPSliderChange(slider); });
    // Each mute button is alone in its own group (4 or 5), so the two never uncheck each other;
    // MuteClicked and MuteRefresh set its check from the mixer.
    c.mute = new controls::TepBMPRadioButton(p + "SndMute_epBMPRadioButton", c.group,
                                             kMuteGroup[Index(n)]);
    c.mute->SetGlyph("SND_MUTE");
    c.mute->move(314, 119);
    connect(c.mute, &controls::TepBMPRadioButton::Click, this,
            [this, mute = c.mute] { UAJPanel_epBMPRadioButtonClick(mute); });
}

// Runs on each SetUp, so pictures, titles and captions follow a language change.
void UajPanel::RefreshCaptions() {
    const auto& t = Language();
    // Every caption draws with the system's font as well, whatever the language's script.
    for (controls::TepLabel* label : findChildren<controls::TepLabel*>())
        pagekit::text::UseDefaultCharSet(label);
    for (Connector& c : connectors_)
        pagekit::text::UseDefaultCharSet(c.group);
    pagekit::LoadJpegPicture(optionImage_, 2010);
    pagekit::LoadJpegPicture(informationImage_, 2011);
    connectors_[0].group->setTitle(t.LookupText("UAJ", "UAJ1", "Connector #1"));
    connectors_[1].group->setTitle(t.LookupText("UAJ", "UAJ2", "Connector #2"));
    optionLabel_->setText(t.LookupText("UAJ", "Option", "Option"));
    informationLabel_->setText(t.LookupText("General", "Info", "Information"));
    automaticCaption_->setText(t.LookupText("UAJ", "Auto", "Automatic"));
    manualCaption_->setText(t.LookupText("UAJ", "Manual", "Manual"));
    infoText_->setText(t.LookupText("UAJ", "AutoInfo",
                                    "Auto-detection will be performed only at next plugging in."));
    advancedCaption_->setText(t.LookupText("UAJ", "Advance", "Advance..."));
    // The function captions use the same texts as the status line, so the line in caption shows
    // the system's input name when the mixer records one.
    const std::string& lineIn = Mixer().Records().LineInName;
    for (Connector& c : connectors_) {
        c.captions[0]->setText(UajStatusText(kUajHeadphone, t, lineIn));
        c.captions[1]->setText(UajStatusText(kUajLineIn, t, lineIn));
        c.captions[2]->setText(UajStatusText(kUajMicrophone, t, lineIn));
    }
}

void UajPanel::SetUp() {
    // Pending waits are dropped and ready_ is cleared, so notices arriving during setup are
    // ignored until the end.
    steps_->Cancel();
    ready_ = false;
    // Steps 1 and 2.
    RefreshCaptions();
    // Step 3.
    StatusRefresh();
    // Step 4.
    CheckFunctionButtons();
    // Step 5: the automatic mode.
    std::uint16_t mode = 0;
    // Only a return of exactly 1 counts. Otherwise both mode buttons and all function buttons are
    // disabled (with the checks from CheckFunctionButtons kept), and the info text is hidden.
    autoModeReadable_ = Driver().ops.GetUajAutoMode(mode) == 1;
    if (!autoModeReadable_) {
        automatic_->setEnabled(false);
        manual_->setEnabled(false);
        EnableFunctionButtons(false, false);
        infoText_->hide();
    } else {
        // Any nonzero mode is automatic. Automatic mode clears and disables the function buttons;
        // manual mode enables them with the checks just set.
        automaticMode_ = mode != 0 ? 1 : 0;
        automatic_->setEnabled(true);
        manual_->setEnabled(true);
        if (automaticMode_) {
            automatic_->SetChecked(true);
            infoText_->show();
            EnableFunctionButtons(false, true);
        } else {
            manual_->SetChecked(true);
            infoText_->hide();
            EnableFunctionButtons(true, false);
        }
    }
    // Step 6. The sliders and mute buttons are read even without the driver's mode: they are
    // the mixer's, and a slider left on its designer range would write near-silence.
    VolumeRefresh();
    MuteRefresh();
    ready_ = true;
    // SetUp registers itself under the UajPage slot on each run, so a language change reruns the
    // whole setup.
    Language().Refreshes().Add(pagekit::text::RefreshSlot::UajPage, this, [this] { SetUp(); });
}

// All three buttons are cleared first and at most one is then checked from function_, so
// StatusRefresh must have filled function_ before this runs.
void UajPanel::CheckFunctionButtons() {
    for (int n = 1; n <= 2; ++n) {
        Connector& c = connectors_[Index(n)];
        for (auto* b : {c.headphone, c.aux, c.micIn})
            b->SetChecked(false);
        if (const auto which = UajCheckedButton(n, function_[Index(n)]))
            (*which == UajButton::Headphone ? c.headphone
             : *which == UajButton::Aux     ? c.aux
                                            : c.micIn)
                ->SetChecked(true);
    }
}

// enabled covers both the buttons and their captions; uncheck only clears checks and never sets
// them.
void UajPanel::EnableFunctionButtons(bool enabled, bool uncheck) {
    for (Connector& c : connectors_)
        for (auto* b : {c.headphone, c.aux, c.micIn}) {
            b->setEnabled(enabled);
            if (uncheck)
                b->SetChecked(false);
        }
    for (Connector& c : connectors_)
        for (auto* caption : c.captions)
            caption->setEnabled(enabled);
}

// --- What the page shows -------------------------------------------------------------------

bool UajPanel::ConnectorPlugged(int connector) {
    // A connector that cannot say counts as plugged.
    std::uint16_t plugged = 1;
    // The return code is not looked at; only the value decides.
    Driver().ops.GetUajConnectorPlugged(static_cast<std::uint32_t>(connector), plugged);
    return plugged != 0;
}

// Writes 1 only when the connector is plugged and holds function 2; a plugged line in or
// microphone writes 0.
void UajPanel::WriteOutput(int connector, bool plugged) {
    // Only a headphone with something in it plays.
    Driver().ops.SetUajConnectorOutput(static_cast<std::uint32_t>(connector),
                                       plugged && function_[Index(connector)] == kUajHeadphone ? 1
                                                                                               : 0);
}

void UajPanel::StatusRefresh(int n) {
    Connector& c = connectors_[Index(n)];
    const bool plugged = ConnectorPlugged(n);
    c.status->setEnabled(plugged);
    // Unplugged: the nothing picture and output 0 come first. The function is still read so that
    // the greyed caption names it, but the picture is not replaced.
    if (!plugged) {
        pagekit::LoadJpegPicture(c.image, kUajNothingPicture);
        Driver().ops.SetUajConnectorOutput(static_cast<std::uint32_t>(n), 0);
    }
    std::uint16_t function = 0;
    const bool read =
        Driver().ops.GetUajConnectorFunction(static_cast<std::uint32_t>(n), function) == 1;
    // An unanswered function shows as unknown.
    function_[Index(n)] = read ? static_cast<std::int16_t>(function) : std::int16_t{-1};
    c.status->setText(UajStatusText(function_[Index(n)], Language(), Mixer().Records().LineInName));
    // Plugged: the function's picture (the unknown picture for -1 or any other value) and the
    // output rule of WriteOutput.
    if (plugged) {
        pagekit::LoadJpegPicture(c.image, UajViewOf(function_[Index(n)]).picture);
        WriteOutput(n, true);
    }
}

void UajPanel::StatusRefresh() {
    StatusRefresh(1);
    StatusRefresh(2);
    // In automatic mode the function buttons are cleared and disabled again after each refresh,
    // whatever StatusRefresh found.
    if (automatic_->Checked())
        EnableFunctionButtons(false, true);
}

const mixer::MixerControlRecord& UajPanel::VolumeControl(int n) const {
    // A function with no mixer line gets this shared absent record, so callers always receive a
    // reference; MixerChanged tells it apart with IsAbsent.
    static const mixer::MixerControlRecord absent = mixer::AbsentRecord();
    const mixer::MixerRecords& r = Mixer().Records();
    switch (UajViewOf(function_[Index(n)]).line) {
    case UajMixerLine::LineIn:
        return r.LineInVolume;
    case UajMixerLine::Microphone:
        return r.MicVolume;
    case UajMixerLine::Master:
        return r.MasterVolume;
    case UajMixerLine::None:
        break;
    }
    return absent;
}

const mixer::MixerControlRecord& UajPanel::MuteControl(int n) const {
    static const mixer::MixerControlRecord absent = mixer::AbsentRecord();
    const mixer::MixerRecords& r = Mixer().Records();
    switch (UajViewOf(function_[Index(n)]).line) {
    case UajMixerLine::LineIn:
        return r.LineInMute;
    case UajMixerLine::Microphone:
        return r.MicMute;
    case UajMixerLine::Master:
        return r.MasterMute;
    case UajMixerLine::None:
        break;
    }
    return absent;
}

// Only the microphone volume is read and written as a single value; line in and master go as
// left/right pairs.
bool UajPanel::OneChannel(int n) const {
    return UajViewOf(function_[Index(n)]).line == UajMixerLine::Microphone;
}

void UajPanel::VolumeRefresh(int n) {
    controls::TepBMPSlider* slider = connectors_[Index(n)].slider;
    DWORD left = 0, right = 0;
    // Only a return of exactly 1 counts as read; any other result disables the slider and leaves
    // its position as it was.
    const bool read = OneChannel(n) ? Mixer().GetValue(VolumeControl(n), left) == 1
                                    : Mixer().GetStereoValue(VolumeControl(n), left, right) == 1;
    slider->setEnabled(read);
    if (!read)
        return;
    // Signals are blocked so that setting the position does not fire Change, which would write the
    // value straight back to the mixer.
    const QSignalBlocker quiet(slider);
    // The louder channel sets the slider: left 30000 and right 40000 show 40000. A single-value
    // read leaves right at 0, so left decides.
    slider->SetPosition(static_cast<int>(std::max(left, right)));
}

void UajPanel::VolumeRefresh() {
    VolumeRefresh(1);
    VolumeRefresh(2);
}

void UajPanel::MuteRefresh(int n) {
    controls::TepBMPRadioButton* mute = connectors_[Index(n)].mute;
    DWORD muted = 0;
    // An unreadable mute disables the button but leaves its check as it was.
    const bool read = Mixer().GetValue(MuteControl(n), muted) == 1;
    mute->setEnabled(read);
    if (read)
        mute->SetChecked(muted != 0);
}

void UajPanel::MuteRefresh() {
    MuteRefresh(1);
    MuteRefresh(2);
}

// Status comes first because it rereads function_, and function_ picks the mixer controls that
// volume and mute then read.
void UajPanel::RefreshAll() {
    StatusRefresh();
    VolumeRefresh();
    MuteRefresh();
}

void UajPanel::ShowInfo(const QString& text) {
    infoText_->setText(text);
    infoText_->show();
}

bool UajPanel::Busy() const {
    return steps_->Running();
}

// --- Handlers ------------------------------------------------------------------------------

void UajPanel::UAJPanel_epBMPRadioButtonClick(QObject* sender) {
    // Dispatch is by pointer identity; a sender that matches no button does nothing.
    if (sender == automatic_) {
        AutomaticClicked();
        return;
    }
    if (sender == manual_) {
        ManualClicked();
        return;
    }
    for (int n = 1; n <= 2; ++n) {
        Connector& c = connectors_[Index(n)];
        if (sender == c.mute)
            MuteClicked(n);
        else if (sender == c.headphone)
            FunctionClicked(n, UajButton::Headphone);
        else if (sender == c.aux)
            FunctionClicked(n, UajButton::Aux);
        else if (sender == c.micIn)
            FunctionClicked(n, UajButton::MicIn);
    }
}

void UajPanel::UAJPanel_epBMPSliderChange(QObject* sender) {
    for (int n = 1; n <= 2; ++n)
        if (sender == connectors_[Index(n)].slider)
            SliderChanged(n);
}

void UajPanel::UAJPanel_epBMPCheckBoxClick() {
    // The box only opens the preferences; it shows no state of its own.
    advanced_->SetChecked(false);
    OpenAdvanceForm();
}

void UajPanel::UAJPanel_LabelClick() {
    OpenAdvanceForm();
}

void UajPanel::OpenAdvanceForm() {
    advance_->Open(automaticMode_ != 0);
}

void UajPanel::FunctionClicked(int n, UajButton button) {
    // function_ is set before the driver write, whose result is not checked. RefreshAll then reads
    // the function back from the driver, so the page ends on what the driver reports.
    function_[Index(n)] = UajFunctionOfButton(button);
    Driver().ops.SetUajConnectorFunction(static_cast<std::uint32_t>(n), function_[Index(n)]);
    WriteOutput(n, ConnectorPlugged(n));
    RefreshAll();
}

void UajPanel::MuteClicked(int n) {
    controls::TepBMPRadioButton* mute = connectors_[Index(n)].mute;
    DWORD muted = 0;
    if (Mixer().GetValue(MuteControl(n), muted) != 1) {
        mute->SetChecked(false);
        mute->setEnabled(false);
        return;
    }
    // Toggles the value just read. The button shows the new value only if the write returns 1; for
    // example, if muted was 1 and writing 0 fails, it stays checked.
    const DWORD now = muted != 0 ? 0 : 1;
    // What the mixer took is what the button shows.
    if (Mixer().SetValue(MuteControl(n), now) == 1)
        muted = now;
    mute->SetChecked(muted != 0);
}

void UajPanel::SliderChanged(int n) {
    // Both channels receive the same value, so left and right end up equal after any slider move.
    const auto value = static_cast<DWORD>(connectors_[Index(n)].slider->Position());
    if (OneChannel(n))
        Mixer().SetValue(VolumeControl(n), value);
    else
        Mixer().SetStereoValue(VolumeControl(n), value, value);
}

void UajPanel::AutomaticClicked() {
    // Pending steps are cancelled first, so an earlier detection or settle step cannot run after
    // this click.
    steps_->Cancel();
    manual_->SetChecked(false);
    automatic_->SetChecked(true);
    ShowInfo(Language().LookupText("UAJ", "Detect", "Detecting...Please wait."));
    EnableFunctionButtons(false, true);
    automaticMode_ = 1;
    // Set before DetectionRun, which reads the mode back from the driver and queues nothing while
    // it reads 0.
    Driver().ops.SetUajAutoMode(true);
    // Detected now, not only at the next plug-in.
    DeleteAutoNextTime();
    // DetectionRun only queues steps. The info text reset, the settle wait and the refresh are
    // queued after them, so Detecting stays shown until the detection steps have run.
    DetectionRun();
    steps_->Do([this] {
        infoText_->setText(Language().LookupText(
            "UAJ", "AutoInfo", "Auto-detection will be performed only at next plugging in."));
    });
    steps_->Wait(kSettleMs);
    steps_->Do([this] { RefreshAll(); });
}

void UajPanel::ManualClicked() {
    steps_->Cancel();
    manual_->SetChecked(true);
    automatic_->SetChecked(false);
    // An unreadable function keeps its previous value in function_, so the buttons show what
    // detection or the last refresh left.
    for (int n = 1; n <= 2; ++n) {
        std::uint16_t function = 0;
        if (Driver().ops.GetUajConnectorFunction(static_cast<std::uint32_t>(n), function))
            function_[Index(n)] = static_cast<std::int16_t>(function);
    }
    CheckFunctionButtons();
    automaticMode_ = 0;
    Driver().ops.SetUajAutoMode(false);
    infoText_->hide();
    EnableFunctionButtons(true, false);
    // After the settle wait, the same functions are written back as manual choices, and each
    // output follows the connector's current plug state.
    steps_->Wait(kSettleMs);
    steps_->Do([this] {
        // The functions found stay as the user's own.
        for (int n = 1; n <= 2; ++n) {
            Driver().ops.SetUajConnectorFunction(static_cast<std::uint32_t>(n),
                                                 function_[Index(n)]);
            WriteOutput(n, ConnectorPlugged(n));
        }
        RefreshAll();
    });
}

// Queues nothing unless the driver reports support and a nonzero mode. Each connector's step
// checks the plug state when it runs, not when it is queued, and an empty connector is skipped.
void UajPanel::DetectionRun() {
    std::uint16_t present = 0, mode = 0;
    driver::Operations& ops = Driver().ops;
    if (!ops.GetUajSupport(present) || present == 0 || !ops.GetUajAutoMode(mode) || mode == 0)
        return;
    for (int n = 1; n <= 2; ++n) {
        steps_->Do([this, n] {
            if (!ConnectorPlugged(n))
                return;
            Driver().ops.StartUajDetection(static_cast<std::uint32_t>(n));
            // Until the driver is done, cannot say, or the time is up.
            steps_->PollUntil(
                [this] {
                    std::uint16_t done = 0;
                    return !Driver().ops.GetUajDetectionDone(done) || done != 0;
                },
                kDetectLimitMs);
        });
    }
}

void UajPanel::PlugInCheck() {
    std::uint16_t mode = 0;
    // Returns at once if the driver cannot report its mode. Otherwise the stored next-time wish is
    // taken, which reads and deletes it, even when the page is already automatic.
    if (!Driver().ops.GetUajAutoMode(mode))
        return;
    const DWORD nextTime = TakeAutoNextTime();
    bool detected = false;
    // Only in manual mode: switching through AutomaticClicked queues its own detection, so the
    // wait for the driver's own detection below is skipped.
    if (automaticMode_ == 0 && nextTime != 0) {
        // The user asked for the next plug-in to be detected.
        automaticMode_ = 1;
        automatic_->SetChecked(true);
        AutomaticClicked();
        detected = true;
    }
    // Manual mode with no wish just shows the new plug state.
    if (automaticMode_ == 0) {
        StatusRefresh();
        return;
    }
    if (!detected) {
        steps_->Cancel();
        ShowInfo(Language().LookupText("UAJ", "Detect", "Detecting...Please wait."));
        // The driver detects by itself; done when it says so twice running.
        steps_->Wait(kPlugInDelayMs);
        // The count lives in a shared_ptr so that it outlives this call while the poll runs. A
        // not-done read resets it, so done must be nonzero on two polls in a row: reads 1, 0, 1, 1
        // end the poll on the fourth.
        auto doneReads = std::make_shared<int>(0);
        steps_->PollUntil(
            [this, doneReads] {
                std::uint16_t done = 0;
                // An unreadable done ends the poll at once.
                if (!Driver().ops.GetUajDetectionDone(done))
                    return true;
                *doneReads = done != 0 ? *doneReads + 1 : 0;
                return *doneReads >= 2;
            },
            kPlugInLimitMs);
        steps_->Do([this] {
            infoText_->setText(Language().LookupText(
                "UAJ", "AutoInfo", "Auto-detection will be performed only at next plugging in."));
        });
        steps_->Wait(kSettleMs);
        steps_->Do([this] { RefreshAll(); });
    }
}

// --- Notices -------------------------------------------------------------------------------

std::optional<platform::LRESULT> UajPanel::HandleMessage(platform::UINT message, platform::WPARAM,
                                                         platform::LPARAM lParam) {
    // The three plug notices return 0. The mixer's change notice returns no result, the same as a
    // message the page does not handle.
    if (message == m::kUajRedetect) {
        PlugInCheck();
        return 0;
    }
    if (message == m::kUajRefreshIf) {
        // The conditional refresh is dropped until SetUp has finished.
        if (ready_)
            StatusRefresh();
        return 0;
    }
    if (message == m::kUajRefresh) {
        RefreshAll();
        return 0;
    }
    if (message == platform::MM_MIXM_CONTROL_CHANGE) {
        MixerChanged(static_cast<std::uint32_t>(lParam));
        return std::nullopt;
    }
    return std::nullopt;
}

void UajPanel::MixerChanged(std::uint32_t controlId) {
    // Ignored before setup ends and while another page is current.
    if (!ready_ || !Flags().IsCurrent(pagekit::Page::Uaj))
        return;
    for (int n = 1; n <= 2; ++n) {
        const mixer::MixerControlRecord& volume = VolumeControl(n);
        const mixer::MixerControlRecord& mute = MuteControl(n);
        // Absent records are skipped so their control id can never match. A change to either of a
        // connector's controls refreshes the volume and mute of both connectors.
        if ((!mixer::IsAbsent(volume) && volume.controlId == controlId) ||
            (!mixer::IsAbsent(mute) && mute.controlId == controlId)) {
            VolumeRefresh();
            MuteRefresh();
            return;
        }
    }
}

void UajPanel::ReadState() {
    // Skipped while steps are queued; those steps end with their own RefreshAll.
    if (!ready_ || Busy())
        return;
    RefreshAll();
}

void UajPanel::hideEvent(QHideEvent* event) {
    // Another page is shown (a minimised window leaves the page as it is).
    if (Busy() && !event->spontaneous()) {
        // The driver finishes on its own; the page shows where it got to when it comes back.
        steps_->Cancel();
        // The cancelled steps would have replaced the Detecting text, so automatic mode puts the
        // plug-in note back here.
        if (automaticMode_)
            infoText_->setText(Language().LookupText(
                "UAJ", "AutoInfo", "Auto-detection will be performed only at next plugging in."));
        RefreshAll();
    }
    // The base class gets the event after the page's own work is done.
    pagekit::PagePanel::hideEvent(event);
}

} // namespace speakers
