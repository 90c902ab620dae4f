/*
 * Builds the light-band page and passes its settings to the driver through Driver().ops. In
 * frequency mode, ten band sliders, eight built-in presets and user presets set per-band levels;
 * in amplitude mode, one slider sets a single amplitude. ShowMode enables one set of controls and
 * disables the other. A pulse duration, changed by buttons in steps of 5 between 5 and 1000, is
 * shown in milliseconds and sent as a third setting. levels_ mirrors the last level sent or read
 * for each band, bandAnswers_ records which bands the driver answered, and selected_ holds the
 * marked preset or −1.
 */
#include "effects/LightBandPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "effects/LightBandPresets.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/RefreshOrder.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

namespace effects {
namespace {

const QColor kCaptionColour(0x34, 0x40, 0x58), kValueColour(0xFF, 0xFF, 0xFF);
const QColor kChosen(255, 0, 0), kNotChosen(0, 0, 0);
// Setting numbers passed to GetLightBandSetting and SetLightBandSetting for the amplitude, the
// mode (0 is frequency, non-zero is amplitude) and the pulse duration.
constexpr std::uint32_t kAmplitudeSetting = 0, kModeSetting = 1, kPulseSetting = 2;
// Pulse limits used only by the two pulse buttons. A value read from the driver is clamped only to
// 16 bits.
constexpr int kPulseStep = 5, kPulseMin = 5, kPulseMax = 1000;
constexpr int kSliderLeft = 56, kSliderStep = 42, kSliderTop = 28, kSliderHeight = 150;

// Builds the QString from the view's pointer and length, so the view need not be null-terminated.
QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Creates a label on parent with the given object name and geometry, in the caption colour. The
// caller sets the text.
controls::TepLabel* Caption(QWidget* parent, const QString& name, QRect where) {
    auto* label = new controls::TepLabel(name, parent);
    label->setGeometry(where);
    label->SetFontColor(kCaptionColour);
    return label;
}

} // namespace

// PagePanel receives the name and the shared state. Build only creates controls; nothing is read
// until SetUp.
LightBandPanel::LightBandPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    Build();
}

void LightBandPanel::Build() {
    // Both mode buttons have the panel as parent, so Qt's auto-exclusive radio behaviour makes
    // them a pair.
    frequencyMode_ = new QRadioButton(this);
    frequencyMode_->setObjectName("TAVILightBandPanel_Frequency_RadioButton");
    frequencyMode_->setGeometry(28, 46, 160, 24);
    amplitudeMode_ = new QRadioButton(this);
    amplitudeMode_->setObjectName("TAVILightBandPanel_Amplitude_RadioButton");
    amplitudeMode_->setGeometry(200, 46, 160, 24);
    connect(frequencyMode_, &QRadioButton::clicked, this,
            [this] { TAVILightBandPanel_Frequency_RadioButtonClick(); });
    connect(amplitudeMode_, &QRadioButton::clicked, this,
            [this] { TAVILightBandPanel_Amplitude_RadioButtonClick(); });

    eqGroup_ = new QGroupBox(this);
    eqGroup_->setObjectName("TAVILightBandPanel_EQ_GroupBox");
    eqGroup_->setGeometry(16, 76, 486, 324);
    maxLabel_ = Caption(eqGroup_, "TAVILightBandPanel_Max_Label", QRect(6, kSliderTop, 44, 16));
    maxLabel_->setText("Max");
    minLabel_ = Caption(eqGroup_, "TAVILightBandPanel_Min_Label",
                        QRect(6, kSliderTop + kSliderHeight - 16, 44, 16));
    minLabel_->setText("Min");
    for (QLabel* l : {maxLabel_, minLabel_})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Slider k sits at 56 + 42·k inside the group, so the tenth band starts at 434. The "Hz"
    // caption takes the next slot, at 56 + 420 − 8 = 468.
    for (std::size_t k = 0; k < bands_.size(); ++k) {
        const int left = kSliderLeft + static_cast<int>(k) * kSliderStep;
        auto* s = new controls::TepBMPSlider(
            "TAVILightBandPanel_" + Text(kLightBandNames[k]) + "_epBMPSlider", eqGroup_);
        s->SetRange(kBandSliderMin, kBandSliderMax);
        s->SetPageSize(4096);
        s->SetLineSize(256);
        s->setGeometry(left, kSliderTop, 26, kSliderHeight);
        connect(s, &controls::TepBMPSlider::Change, this,
                [this, s] { TAVILightBandPanel_epBMPSliderChange(s); });
        bands_[k] = s;
        auto* l = Caption(eqGroup_, "TAVILightBandPanel_" + Text(kLightBandNames[k]) + "_Label",
                          QRect(left - 8, kSliderTop + kSliderHeight + 4, 42, 16));
        l->setAlignment(Qt::AlignCenter);
        l->setText(Text(kLightBandNames[k]));
        bandLabels_[k] = l;
    }
    hzLabel_ =
        Caption(eqGroup_, "TAVILightBandPanel_Hz_Label",
                QRect(kSliderLeft + 10 * kSliderStep - 8, kSliderTop + kSliderHeight + 4, 30, 16));
    hzLabel_->setText("Hz");
    // Four presets per row, 114 pixels apart, with rows 28 pixels apart. For example, preset 5
    // lands at left 134, top 236.
    for (std::size_t i = 0; i < presetButtons_.size(); ++i) {
        const int left = 20 + static_cast<int>(i % 4) * 114;
        const int top = 208 + static_cast<int>(i / 4) * 28;
        auto* b = new controls::TepBMPRadioButton(
            "TAVILightBandPanel_" + Text(kLightBandPresets[i].name) + "_epBMPRadioButton",
            eqGroup_);
        b->move(left, top + 2);
        auto* l = new controls::TepLabel(
            "TAVILightBandPanel_" + Text(kLightBandPresets[i].name) + "_Label", eqGroup_);
        l->setGeometry(left + 22, top, 86, 22);
        l->SetFontColor(kNotChosen);
        // The caption and the button both route to the handler with the caption as sender, which
        // is how the handler finds the index.
        connect(l, &controls::TepLabel::Click, this,
                [this, l] { TAVILightBandPanel_epBMPRadioButtonClick(l); });
        connect(b, &controls::TepBMPRadioButton::Click, this,
                [this, l] { TAVILightBandPanel_epBMPRadioButtonClick(l); });
        presetButtons_[i] = b;
        presetLabels_[i] = l;
    }
    struct Action {
        controls::TepBMPSwitch** control;
        const char* name;
        const char* up;
        const char* down;
        void (LightBandPanel::*handler)();
    } actions[] = {
        {&reset_, "TAVILightBandPanel_EQReset_epBMPSwitch", "EQ_RESET_UP", "EQ_RESET_DOWN",
         &LightBandPanel::TAVILightBandPanel_EQReset_epBMPSwitchOn},
        {&load_, "TAVILightBandPanel_EQLoad_epBMPSwitch", "EQ_LOAD_UP", "EQ_LOAD_DOWN",
         &LightBandPanel::TAVILightBandPanel_EQLoad_epBMPSwitchOn},
        {&save_, "TAVILightBandPanel_EQSave_epBMPSwitch", "EQ_SAVE_UP", "EQ_SAVE_DOWN",
         &LightBandPanel::TAVILightBandPanel_EQSave_epBMPSwitchOn},
        {&delete_, "TAVILightBandPanel_EQDelete_epBMPSwitch", "EQ_DELETE_UP", "EQ_DELETE_DOWN",
         &LightBandPanel::TAVILightBandPanel_EQDelete_epBMPSwitchOn},
    };
    int left = 20;
    for (const Action& a : actions) {
        auto* s = new controls::TepBMPSwitch(a.name, eqGroup_);
        s->SetGlyphs(a.up, a.down);
        s->SetMomentary(true);
        s->move(left, 274);
        left += 40;
        // Each switch's On signal is connected straight to the member function in its table row.
        connect(s, &controls::TepBMPSwitch::On, this, a.handler);
        *a.control = s;
    }
    // The design has a power switch here that does nothing; it is not offered.
    power_ = new controls::TepBMPSwitch("TAVILightBandPanel_EQPower_epBMPSwitch", eqGroup_);
    power_->hide();

    amplitudeGroup_ = new QGroupBox(this);
    amplitudeGroup_->setObjectName("TAVILightBandPanel_Amplitude_GroupBox");
    amplitudeGroup_->setGeometry(516, 76, 188, 212);
    amplitudeLabel_ =
        Caption(amplitudeGroup_, "TAVILightBandPanel_Amplitude_Label", QRect(10, 28, 168, 20));
    amplitudeLabel_->setAlignment(Qt::AlignCenter);
    // The amplitude slider runs inverted against the value: SetUp places it at kAmplitudeMax −
    // value, and the handler reads back kAmplitudeMax − position.
    amplitude_ =
        new controls::TepBMPSlider("TAVILightBandPanel_Amplitude_epBMPSlider", amplitudeGroup_);
    amplitude_->SetRange(0, kAmplitudeMax);
    amplitude_->SetPageSize(2048);
    amplitude_->SetLineSize(128);
    amplitude_->setGeometry(81, 54, 26, 146);
    connect(amplitude_, &controls::TepBMPSlider::Change, this,
            [this] { TAVILightBandPanel_epBMPSliderChange(amplitude_); });

    // The pulse duration label sits over the stretched value-window image at the same rectangle,
    // so the duration appears inside it.
    barImage_ = new controls::ImageControl("TAVILightBandPanel_Bar_Image", this);
    barImage_->move(516, 298);
    pulseLabel_ = Caption(this, "TAVILightBandPanel_Pulse_Label", QRect(522, 306, 80, 22));
    pulseImage_ = new controls::ImageControl("TAVILightBandPanel_Pulse_Image", this);
    pulseImage_->LoadBitmap("VALUE_WINDOW");
    pulseImage_->move(600, 304);
    pulseImage_->resize(70, 26);
    pulseImage_->SetStretch(true);
    durationLabel_ = new controls::TepLabel("TAVILightBandPanel_TimerDuration_Label", this);
    durationLabel_->setGeometry(600, 304, 70, 26);
    durationLabel_->setAlignment(Qt::AlignCenter);
    durationLabel_->SetFontColor(kValueColour);
    QFont bold = durationLabel_->font();
    bold.setBold(true);
    durationLabel_->setFont(bold);
    pulseDown_ = new controls::TepBMPButton("TAVILightBandPanel_DownPulse_epBMPButton", this);
    pulseDown_->SetGlyph("BTN_DOWN");
    pulseDown_->move(612, 342);
    pulseUp_ = new controls::TepBMPButton("TAVILightBandPanel_UpPulse_epBMPButton", this);
    pulseUp_->SetGlyph("BTN_UP");
    pulseUp_->move(638, 342);
    connect(pulseUp_, &controls::TepBMPButton::Click, this,
            [this] { TAVILightBandPanel_UpPulse_epBMPButtonClick(); });
    connect(pulseDown_, &controls::TepBMPButton::Click, this,
            [this] { TAVILightBandPanel_DownPulse_epBMPButtonClick(); });
}

// Reads every setting, blocking slider signals wherever placing a slider would write back. It then
// sets the mode and enables only what the driver answered. Finally it registers itself with the
// language state's refreshes under the LightBandPage slot, so it reruns then.
void LightBandPanel::SetUp() {
    driver::Operations& d = Driver().ops;
    for (std::size_t k = 0; k < bands_.size(); ++k) {
        const QSignalBlocker quiet(bands_[k]);
        bands_[k]->SetRange(kBandSliderMin, kBandSliderMax);
        std::uint32_t level = 0;
        const bool answers = d.GetLightBand(static_cast<std::uint32_t>(k), level);
        // A band whose read fails is disabled and keeps its earlier levels_ entry. ShowMode keeps
        // it disabled in both modes.
        bandAnswers_[k] = answers;
        bands_[k]->setEnabled(answers);
        if (!answers)
            continue;
        // Shown as it is: placing the slider must not send a rounded level back.
        levels_[k] = level;
        bands_[k]->SetPosition(PositionOfLevel(level));
    }
    std::uint32_t value = 0;
    {
        const QSignalBlocker quiet(amplitude_);
        amplitude_->SetRange(0, kAmplitudeMax);
        if (d.GetLightBandSetting(kAmplitudeSetting, value)) {
            // Values above kAmplitudeMax are clamped before the inverted position is computed, so
            // the position is never negative. A value of 0 puts the slider at kAmplitudeMax.
            amplitudeValue_ = std::min<std::uint32_t>(value, kAmplitudeMax);
            amplitude_->SetPosition(kAmplitudeMax - static_cast<int>(amplitudeValue_));
        }
    }
    value = 0;
    // If the mode read fails, value stays 0 and the page opens in frequency mode. Calling the
    // click handler, not just checking the button, runs ShowMode, which also writes the mode back
    // to the driver.
    d.GetLightBandSetting(kModeSetting, value);
    if (value != 0) {
        amplitudeMode_->setChecked(true);
        TAVILightBandPanel_Amplitude_RadioButtonClick();
    } else {
        frequencyMode_->setChecked(true);
        TAVILightBandPanel_Frequency_RadioButtonClick();
    }
    // value is reused here. A failed pulse read leaves pulse_ unchanged and disables both pulse
    // buttons and the duration label. A successful read is clamped to 0xFFFF so the 16-bit pulse_
    // cannot wrap.
    const bool pulse = d.GetLightBandSetting(kPulseSetting, value);
    if (pulse) {
        pulse_ = static_cast<std::uint16_t>(std::min<std::uint32_t>(value, 0xFFFF));
        ShowPulse();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{pulseUp_, pulseDown_, durationLabel_})
        w->setEnabled(pulse);
    RefreshCaptions();
    Language().Refreshes().Add(pagekit::text::RefreshSlot::LightBandPage, this,
                               [this] { SetUp(); });
}

// The Frequency caption serves the group title and its radio button. The Amplitude caption serves
// its radio button, its group title and the inner label.
void LightBandPanel::RefreshCaptions() {
    const auto& t = Language();
    const QString frequency = t.LookupText("Light Band Panel", "Freq", "Frequency");
    const QString amplitude = t.LookupText("Light Band Panel", "Amp", "Amplitude");
    eqGroup_->setTitle(frequency);
    frequencyMode_->setText(frequency);
    amplitudeMode_->setText(amplitude);
    amplitudeGroup_->setTitle(amplitude);
    amplitudeLabel_->setText(amplitude);
    // "Max" and "Min" share one key; without it each keeps its own caption.
    maxLabel_->setText(t.LookupText("Light Band Panel", "NULL", maxLabel_->text()));
    minLabel_->setText(t.LookupText("Light Band Panel", "NULL", minLabel_->text()));
    const QString bass = t.LookupText("EQ", "Bass", "Bass");
    const QString treble = t.LookupText("EQ", "Treble", "Treble");
    const QString vocal = t.LookupText("EQ", "Vocal", "Vocal");
    // One caption per preset label, built from the shared Bass, Treble and Vocal words plus a
    // number, e.g. "Bass 2". presetLabels_ must not outnumber these eight entries.
    const QString captions[] = {
        bass + " 1",   bass + " 2",   bass + " 3",  t.LookupText("EQ", "Dance", "Dance"),
        treble + " 1", treble + " 2", vocal + " 1", vocal + " 2"};
    for (std::size_t i = 0; i < presetLabels_.size(); ++i)
        presetLabels_[i]->setText(captions[i]);
    pulseLabel_->setText(t.LookupText("Light Band Panel", "Pulse", "Pulse"));
    // With Japanese fonts, the preset captions and the listed labels and mode buttons switch to
    // the default character set. The group titles are left as they are.
    if (t.JapaneseFonts()) {
        for (controls::TepLabel* l : presetLabels_)
            pagekit::text::UseDefaultCharSet(l);
        for (QWidget* w : std::initializer_list<QWidget*>{amplitudeLabel_, maxLabel_, minLabel_,
                                                          hzLabel_, pulseLabel_, durationLabel_,
                                                          frequencyMode_, amplitudeMode_})
            pagekit::text::UseDefaultCharSet(w);
    }
}

// Writes the mode first. It then enables the frequency controls in frequency mode and the
// amplitude group in amplitude mode, never both.
void LightBandPanel::ShowMode(bool amplitude) {
    Driver().ops.SetLightBandSetting(kModeSetting, amplitude ? 1 : 0);
    // A band the driver does not answer stays unusable in either mode.
    for (std::size_t k = 0; k < bands_.size(); ++k)
        bands_[k]->setEnabled(!amplitude && bandAnswers_[k]);
    for (controls::TepLabel* l : bandLabels_)
        l->setEnabled(!amplitude);
    for (QWidget* w : std::initializer_list<QWidget*>{minLabel_, maxLabel_, hzLabel_, reset_, load_,
                                                      save_, delete_})
        w->setEnabled(!amplitude);
    for (std::size_t i = 0; i < presetButtons_.size(); ++i) {
        presetButtons_[i]->setEnabled(!amplitude);
        presetLabels_[i]->setEnabled(!amplitude);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{amplitude_, amplitudeGroup_, amplitudeLabel_})
        w->setEnabled(amplitude);
}

void LightBandPanel::TAVILightBandPanel_Amplitude_RadioButtonClick() {
    ShowMode(true);
}

void LightBandPanel::TAVILightBandPanel_Frequency_RadioButtonClick() {
    ShowMode(false);
}

void LightBandPanel::TAVILightBandPanel_epBMPSliderChange(QObject* sender) {
    driver::Operations& d = Driver().ops;
    if (sender == amplitude_) {
        // Inverted reading: slider position 0 sends kAmplitudeMax, and position kAmplitudeMax
        // sends 0.
        amplitudeValue_ = static_cast<std::uint32_t>(kAmplitudeMax - amplitude_->Position());
        d.SetLightBandSetting(kAmplitudeSetting, amplitudeValue_);
        return;
    }
    for (std::size_t k = 0; k < bands_.size(); ++k) {
        if (sender != bands_[k])
            continue;
        // The band's level, converted from the position by LevelOfPosition, is kept in levels_ and
        // sent at once.
        levels_[k] = LevelOfPosition(bands_[k]->Position());
        d.SetLightBand(static_cast<std::uint32_t>(k), levels_[k]);
        return;
    }
}

void LightBandPanel::TAVILightBandPanel_epBMPRadioButtonClick(QObject* sender) {
    // Unmarks the previously marked preset, if any, before marking the one whose caption sent the
    // click.
    if (selected_ >= 0) {
        presetButtons_[static_cast<std::size_t>(selected_)]->SetChecked(false);
        presetLabels_[static_cast<std::size_t>(selected_)]->SetFontColor(kNotChosen);
    }
    int chosen = 0;
    for (std::size_t i = 0; i < presetLabels_.size(); ++i) {
        if (sender != presetLabels_[i])
            continue;
        chosen = static_cast<int>(i);
        presetButtons_[i]->SetChecked(true);
        presetLabels_[i]->SetFontColor(kChosen);
        selected_ = chosen;
    }
    const LightBandPreset& preset = kLightBandPresets[static_cast<std::size_t>(chosen)];
    driver::Operations& d = Driver().ops;
    for (std::size_t k = 0; k < bands_.size(); ++k) {
        // Preset values are scaled by 256 into driver levels, e.g. 10 becomes 2560, and written
        // band by band.
        levels_[k] = preset.values[k] * 256u;
        d.SetLightBand(static_cast<std::uint32_t>(k), levels_[k]);
    }
    // Placing the sliders sends their levels again, in the driver's form.
    for (std::size_t k = 0; k < bands_.size(); ++k)
        bands_[k]->SetPosition(kBandSliderMax - static_cast<int>(preset.values[k]));
}

// The sliders go to 0 first, and their Change handlers send levels from those positions. The loop
// below then overwrites every band with kResetLevel, so the driver ends at kResetLevel whatever
// position 0 converts to; the order matters.
void LightBandPanel::TAVILightBandPanel_EQReset_epBMPSwitchOn() {
    for (controls::TepBMPSlider* s : bands_)
        s->SetPosition(0);
    driver::Operations& d = Driver().ops;
    for (std::size_t k = 0; k < bands_.size(); ++k) {
        levels_[k] = kResetLevel;
        d.SetLightBand(static_cast<std::uint32_t>(k), levels_[k]);
    }
    if (selected_ >= 0)
        presetLabels_[static_cast<std::size_t>(selected_)]->SetFontColor(kNotChosen);
    // selected_ of −1 means no preset is marked, so the next preset click unmarks nothing.
    selected_ = -1;
}

// capture reads each band fresh from the driver into a zeroed array, so a band that fails to read
// is saved as 0. It stores the ten 32-bit levels as raw bytes. The dialogs' caption comes from
// Flags().windowTitle.
void LightBandPanel::OpenDialog(PresetDialog* dialog) {
    PresetHandlers handlers;
    handlers.target = PresetTarget::LightBand;
    handlers.capture = [this]() -> std::optional<PresetRecord> {
        std::array<std::uint32_t, 10> now{};
        for (std::size_t k = 0; k < now.size(); ++k)
            Driver().ops.GetLightBand(static_cast<std::uint32_t>(k), now[k]);
        PresetRecord record(sizeof now);
        std::memcpy(record.data(), now.data(), sizeof now);
        return record;
    };
    handlers.apply = [this](const PresetRecord& record) { ApplyUserPreset(record); };
    handlers.caption = [this] { return Flags().windowTitle; };
    dialog->SetHandlers(std::move(handlers));
    dialog->OpenAtCursor();
}

// Only a record of exactly ten 32-bit levels is used; any other size is ignored. Each level goes
// to levels_ and the driver. The sliders are then placed with signals unblocked, so their Change
// handlers send LevelOfPosition of each position again.
void LightBandPanel::ApplyUserPreset(const PresetRecord& record) {
    std::array<std::uint32_t, 10> levels{};
    if (record.size() != sizeof levels)
        return;
    std::memcpy(levels.data(), record.data(), sizeof levels);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        levels_[k] = levels[k];
        Driver().ops.SetLightBand(static_cast<std::uint32_t>(k), levels[k]);
    }
    for (std::size_t k = 0; k < levels.size(); ++k)
        bands_[k]->SetPosition(PositionOfLevel(levels[k]));
}

// The load, save and delete switches each open the matching dialog from the set that
// PresetDialogsOf builds for this panel.
void LightBandPanel::TAVILightBandPanel_EQLoad_epBMPSwitchOn() {
    OpenDialog(PresetDialogsOf(this, Language()).load);
}

void LightBandPanel::TAVILightBandPanel_EQSave_epBMPSwitchOn() {
    OpenDialog(PresetDialogsOf(this, Language()).save);
}

void LightBandPanel::TAVILightBandPanel_EQDelete_epBMPSwitchOn() {
    OpenDialog(PresetDialogsOf(this, Language()).remove);
}

// Shows the duration with a unit, e.g. 120 as "120ms".
void LightBandPanel::ShowPulse() {
    durationLabel_->setText(QString::number(pulse_) + "ms");
}

void LightBandPanel::TAVILightBandPanel_UpPulse_epBMPButtonClick() {
    // pulse_ is promoted to int before the addition, so the sum cannot wrap. For example, 998
    // rises to 1000, not 1003. The new value is shown before it is sent.
    pulse_ = static_cast<std::uint16_t>(std::min(pulse_ + kPulseStep, kPulseMax));
    ShowPulse();
    Driver().ops.SetLightBandSetting(kPulseSetting, pulse_);
}

void LightBandPanel::TAVILightBandPanel_DownPulse_epBMPButtonClick() {
    // The subtraction is done in int, so a value of 3 becomes −2 and is raised to 5 instead of
    // wrapping. A value of 7 also gives 5.
    pulse_ = static_cast<std::uint16_t>(std::max(pulse_ - kPulseStep, kPulseMin));
    ShowPulse();
    Driver().ops.SetLightBandSetting(kPulseSetting, pulse_);
}

} // namespace effects
