/*
 * Builds and runs the equalizer controls on the sound-effect page and keeps them in step with the
 * driver's equalizer block. The constructor lays out the controls. SetUp then fills the preset
 * lists and reads the block, and ShowPowerState follows it to set the switch. A slider move writes
 * one band; presets, reset, power and user presets change block_, write it whole, then read it
 * back so block_ ends as the driver reports it. Sliders hold whole decibels while block_ holds
 * hundredths, so code that only shows gains blocks slider signals, and ShowPreset sets
 * suppressBandStore_ to keep exact gains.
 */
#include "effects/EqualizerGroup.h"

#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "driver/Operations.h"
#include "effects/EqualizerPresets.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/LanguageState.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QSignalBlocker>

#include <cstring>

namespace effects {
namespace {

// Written to the block's first word to switch the equalizer on. Every reader here treats any
// non-zero first word as on and zero as off.
constexpr std::int32_t kAllBands = 1023;
constexpr int kRange = 12; // whole decibels either way
// Slider k sits at kSliderLeft + 36·k, so band 9 starts at 656. The power switch sits 22 pixels
// left of that, at 634.
constexpr int kSliderLeft = 332, kSliderStep = 36, kSliderTop = 80, kSliderHeight = 150;
constexpr int kPresetRow = 262, kActionRow = 300;
const QColor kCaptionColour(0x34, 0x40, 0x58);
const QColor kChosen(255, 0, 0), kNotChosen(0, 0, 0);

// What the band sliders are marked with; the driver decides the real centre frequencies.
constexpr const char* kBandMarks[] = {"31", "62", "125", "250", "500",
                                      "1K", "2K", "4K",  "8K",  "16K"};

// The preset buttons: Pop, Live, Club, Rock, then "Others".
constexpr const char* kPresetNames[] = {"Pop", "Live", "Club", "Rock", "Others"};
constexpr int kOthers = 4;

// Converts hundredths of a decibel to the slider's whole decibels by integer division, e.g. 580
// becomes 5 and 1000 becomes 10.
int SliderPosition(std::int32_t gain) {
    return gain / 100; // truncated toward zero: -350 shows as -3
}

} // namespace

// The page is the QObject parent, so the group lives as long as the page. Every control exists
// once the constructor returns.
EqualizerGroup::EqualizerGroup(QWidget* page, driver::Operations& driver,
                               pagekit::text::LanguageState& language,
                               std::function<std::string()> caption)
    : QObject(page), page_(page), driver_(driver), language_(language),
      caption_(std::move(caption)) {
    Build(page);
}

// Only creates and places controls and connects their signals; nothing is read from the driver and
// no captions are set here, which SetUp does later. The combo box and the second reset switch stay
// hidden unless UseKxHdLook shows them. The menu stays empty until SetUp(true).
void EqualizerGroup::Build(QWidget* page) {
    title_ = new controls::TepLabel("SoundEffectPanel_Equalizer_epLabel", page);
    title_->setGeometry(kSliderLeft - 30, 50, 240, 22);
    title_->SetFontColor(kCaptionColour);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    power_ = new controls::TepBMPSwitch("SoundEffectPanel_EQPower_epBMPSwitch", page);
    power_->move(kSliderLeft + 9 * kSliderStep - 22, 48);
    connect(power_, &controls::TepBMPSwitch::OnOff, this,
            [this] { SoundEffectPanel_epBMPSwitchOnOff(power_); });

    // The decibel scale beside the sliders.
    const char* scale[] = {"+12", "0", "-12"};
    for (int i = 0; i < 3; ++i) {
        auto* mark =
            new controls::TepLabel(QString("SoundEffectPanel_EQScale%1_Label").arg(i), page);
        // The three marks land at offsets 0, 67 and 134 from the slider top, since (150 − 16) / 2
        // = 67 per step.
        mark->setGeometry(kSliderLeft - 36, kSliderTop + i * (kSliderHeight - 16) / 2, 30, 16);
        mark->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mark->SetFontColor(kCaptionColour);
        mark->setText(scale[i]);
    }
    for (int k = 0; k < kBands; ++k) {
        auto* s = new controls::TepBMPSlider(
            QString("SoundEffectPanel_EQSlider%1_epBMPSlider").arg(k), page);
        s->SetReversed(true); // +12 at the top
        s->SetRange(-kRange, kRange);
        s->setGeometry(kSliderLeft + k * kSliderStep, kSliderTop, 26, kSliderHeight);
        connect(s, &controls::TepBMPSlider::Change, this,
                [this, s] { SoundEffectPanel_epBMPSliderChange(s); });
        sliders_[k] = s;
        auto* mark =
            new controls::TepLabel(QString("SoundEffectPanel_EQBand%1_Label").arg(k), page);
        mark->setGeometry(kSliderLeft + k * kSliderStep - 5, kSliderTop + kSliderHeight + 4, 36,
                          16);
        mark->setAlignment(Qt::AlignCenter);
        mark->SetFontColor(kCaptionColour);
        mark->setText(kBandMarks[k]);
        bandLabels_[k] = mark;
    }

    // One radio button and one caption per preset, 70 pixels apart. Both route to the label
    // handler with the caption as sender, which is how that handler finds the index.
    for (int i = 0; i < 5; ++i) {
        const int left = kSliderLeft - 4 + i * 70;
        auto* b = new controls::TepBMPRadioButton(
            QString("SoundEffectPanel_EQ%1_epBMPRadioButton").arg(kPresetNames[i]), page);
        b->move(left, kPresetRow + 2);
        auto* l = new controls::TepLabel(
            QString("SoundEffectPanel_EQ%1_epLabel").arg(kPresetNames[i]), page);
        l->setGeometry(left + 22, kPresetRow, 48, 22);
        l->SetFontColor(kNotChosen);
        connect(l, &controls::TepLabel::Click, this,
                [this, l] { SoundEffectPanel_epLabelClick(l); });
        // The button chooses as its caption does.
        connect(b, &controls::TepBMPRadioButton::Click, this,
                [this, l] { SoundEffectPanel_epLabelClick(l); });
        presetButtons_[i] = b;
        presetLabels_[i] = l;
    }

    struct Action {
        controls::TepBMPSwitch** control;
        const char* name;
        const char* up;
        const char* down;
    } actions[] = {
        {&reset_, "SoundEffectPanel_EQReset_epBMPSwitch", "EQ_RESET_UP", "EQ_RESET_DOWN"},
        {&load_, "SoundEffectPanel_EQLoad_epBMPSwitch", "EQ_LOAD_UP", "EQ_LOAD_DOWN"},
        {&save_, "SoundEffectPanel_EQSave_epBMPSwitch", "EQ_SAVE_UP", "EQ_SAVE_DOWN"},
        {&delete_, "SoundEffectPanel_EQDelete_epBMPSwitch", "EQ_DELETE_UP", "EQ_DELETE_DOWN"}};
    int left = kSliderLeft - 4;
    for (const Action& a : actions) {
        auto* s = new controls::TepBMPSwitch(a.name, page);
        s->SetGlyphs(a.up, a.down);
        s->SetMomentary(true);
        s->move(left, kActionRow);
        left += 40;
        connect(s, &controls::TepBMPSwitch::On, this,
                [this, s] { SoundEffectPanel_epBMPSwitchOnOff(s); });
        *a.control = s;
    }
    resetButton_ = new controls::TepBMPSwitch("SoundEffectPanel_EQReset_BitBtn", page);
    resetButton_->SetGlyphs("KX_UP_RESET", "KX_DOWN_RESET");
    resetButton_->SetMomentary(true);
    resetButton_->move(kSliderLeft - 4, kActionRow + 2);
    resetButton_->hide();
    connect(resetButton_, &controls::TepBMPSwitch::On, this,
            [this] { SoundEffectPanel_EQReset_BitBtnClick(); });

    combo_ = new QComboBox(page);
    combo_->setObjectName("SoundEffectPanel_Equalizer_ComboBox");
    combo_->setGeometry(kSliderLeft + 160, kActionRow + 2, 170, 26);
    combo_->hide();
    // activated fires only on a user's choice, not on the clear and refill done in SetUp.
    connect(combo_, &QComboBox::activated, this,
            [this] { SoundEffectPanel_Equalizer_ComboBoxChange(); });

    menu_ = new QMenu(page);
    menu_->setObjectName("SoundEffectPanel_PopupMenu");
}

// Every caption is looked up with an English fallback. The power tooltip follows the switch's
// state, where 0 means on.
void EqualizerGroup::RefreshCaptions() {
    const auto& t = language_;
    title_->setText(t.LookupText("EQ", "Title", "Equalizer"));
    const QString named[] = {t.LookupText("EQ", "Pop", "Pop"), t.LookupText("EQ", "Live", "Live"),
                             t.LookupText("EQ", "Club", "Club"), t.LookupText("EQ", "Rock", "Rock"),
                             t.LookupText("Effect", "Others", "Others")};
    for (int i = 0; i < 5; ++i)
        presetLabels_[i]->setText(named[i]);
    reset_->setToolTip(t.LookupText("EQ", "Reset", "Reset EQ Setting"));
    load_->setToolTip(t.LookupText("EQ", "Load", "Load EQ Setting"));
    save_->setToolTip(t.LookupText("EQ", "Save", "Save Current EQ Setting"));
    delete_->setToolTip(t.LookupText("EQ", "Delete", "Delete EQ Setting"));
    resetButton_->setToolTip(t.LookupText("EQ", "Reset", "Reset EQ Setting"));
    resetButton_->setAccessibleName(t.LookupText("Effect", "Reset", "Reset"));
    SetPowerHint(power_->State() == 0);
    if (t.JapaneseFonts())
        for (QWidget* w : std::initializer_list<QWidget*>{title_, combo_})
            pagekit::text::UseDefaultCharSet(w);
}

void EqualizerGroup::SetPowerHint(bool on) {
    power_->setToolTip(on ? language_.LookupText("Effect", "DisableEQHint", "Disable EQ")
                          : language_.LookupText("Effect", "EnableEQHint", "Enable EQ"));
}

// firstTime creates the eight menu actions. Later calls only rename the existing ones, so no
// action is added twice.
void EqualizerGroup::SetUp(bool firstTime) {
    RefreshCaptions();
    {
        const QSignalBlocker quiet(combo_);
        combo_->clear();
        // Item 0 is the "Others" caption in angle brackets. Items 1..8 are presets 4..11, so combo
        // item e is preset 3 + e.
        combo_->addItem("<" + presetLabels_[kOthers]->text() + ">");
        for (int p = kNamedPresetCount; p < kNamedPresetCount + kOtherPresetCount; ++p)
            combo_->addItem(
                language_.LookupText("EQ", kEqualizerPresets[p].name, kEqualizerPresets[p].name));
        combo_->setCurrentIndex(0);
    }
    if (firstTime) {
        for (int i = 0; i < kOtherPresetCount; ++i) {
            // Menu action i takes the text of combo item i + 1, so it names preset 4 + i, the
            // index the label handler later derives from the action's position.
            QAction* item = menu_->addAction(combo_->itemText(i + 1));
            item->setObjectName(QString("SoundEffectPanel_Others%1_MenuItem").arg(i));
            connect(item, &QAction::triggered, this,
                    [this, item] { SoundEffectPanel_epLabelClick(item); });
        }
    } else {
        const auto items = menu_->actions();
        for (int i = 0; i < items.size() && i < kOtherPresetCount; ++i)
            items[i]->setText(combo_->itemText(i + 1));
    }
    // A failed read shows a message, but the rest still runs on whatever block_ holds.
    if (!driver_.GetEqualizer(block_))
        platform::MessageBox("EQ Initial Fail!!!", caption_ ? caption_() : std::string(),
                             platform::MessageBoxKind::Plain);
    // The gains are shown as they are: rounding them to the sliders' whole decibels must not
    // write the rounded values back.
    for (controls::TepBMPSlider* s : sliders_) {
        const QSignalBlocker quiet(s);
        s->SetRange(-kRange, kRange);
    }
    ShowGains();
}

void EqualizerGroup::ShowGains() {
    for (int k = 0; k < kBands; ++k) {
        const QSignalBlocker quiet(sliders_[k]);
        sliders_[k]->SetPosition(SliderPosition(block_.BandGain(static_cast<std::size_t>(k))));
    }
}

void EqualizerGroup::ShowPowerState() {
    // Switch state 0 is on and 1 is off. Showing it on also sets the overall sound-effect switch
    // to 1; off leaves that switch alone.
    const bool on = block_.words[0] != 0;
    power_->SetState(on ? 0 : 1);
    if (on)
        driver_.SetSoundEffectSwitch(1);
    SetPowerHint(on);
}

void EqualizerGroup::Refresh() {
    if (driver_.GetEqualizer(block_)) {
        ShowGains();
        power_->SetState(block_.words[0] != 0 ? 0 : 1);
        SetPowerHint(block_.words[0] != 0);
    }
}

void EqualizerGroup::SoundEffectPanel_epBMPSliderChange(QObject* sender) {
    for (int k = 0; k < kBands; ++k) {
        if (sender != sliders_[k])
            continue;
        const auto band = static_cast<std::size_t>(k);
        // Normally stores the slider's whole decibels as hundredths, e.g. position −3 becomes
        // −300. While ShowPreset holds suppressBandStore_, block_ keeps the preset's exact gain,
        // and that is what gets sent.
        if (!suppressBandStore_)
            block_.BandGain(band) = sliders_[k]->Position() * 100;
        driver_.SetBandGain(static_cast<std::uint32_t>(k), block_.BandGain(band));
        return;
    }
}

// Turns the equalizer on, copies the preset's ten gains into block_, places the sliders, then
// writes the whole block and reads it back. Example: Pop's band 6 gain of −350 puts slider 6 at
// −3, yet the driver receives −350.
void EqualizerGroup::ShowPreset(int preset) {
    block_.words[0] = kAllBands;
    for (int k = 0; k < kBands; ++k)
        block_.BandGain(static_cast<std::size_t>(k)) =
            kEqualizerPresets[static_cast<std::size_t>(preset)].gains[static_cast<std::size_t>(k)];
    // A slider that moves sends its band's exact gain, not its whole decibels.
    suppressBandStore_ = true;
    for (int k = 0; k < kBands; ++k)
        sliders_[k]->SetPosition(SliderPosition(block_.BandGain(static_cast<std::size_t>(k))));
    suppressBandStore_ = false;
    // The whole-block write comes after the per-band writes so the on mask in the first word
    // reaches the driver. The read that follows makes block_ match what the driver kept.
    driver_.SetEqualizer(block_);
    driver_.GetEqualizer(block_);
}

// Shows the switch on and unmarks every preset button and caption. It runs before any preset
// choice, so only the new choice ends up marked.
void EqualizerGroup::ClearPresetMarks() {
    power_->SetState(0);
    SetPowerHint(true);
    for (int i = 0; i < 5; ++i) {
        presetButtons_[i]->SetChecked(false);
        presetLabels_[i]->SetFontColor(kNotChosen);
    }
}

// sender is a preset caption or, when the menu calls back, one of its actions. A caption match
// returns early, so the action search runs only for menu choices.
void EqualizerGroup::SoundEffectPanel_epLabelClick(QObject* sender) {
    ClearPresetMarks();
    for (int i = 0; i < 5; ++i) {
        if (sender != presetLabels_[i])
            continue;
        presetButtons_[i]->SetChecked(true);
        presetLabels_[i]->SetFontColor(kChosen);
        if (i == kOthers)
            menu_->popup(QCursor::pos());
        else
            ShowPreset(i);
        return;
    }
    const auto items = menu_->actions();
    // Action i maps to preset kNamedPresetCount + i, e.g. the first action gives preset 4, "Bass".
    for (int i = 0; i < items.size(); ++i)
        if (sender == items[i])
            ShowPreset(kNamedPresetCount + i);
}

void EqualizerGroup::SoundEffectPanel_Equalizer_ComboBoxChange() {
    ClearPresetMarks();
    const int entry = combo_->currentIndex();
    // Entry 0, the bracketed "Others" line, resets. Entry e from 1 to 8 picks preset 3 + e, so
    // entry 8 gives preset 11, "Classical".
    if (entry == 0)
        Reset();
    else if (entry > 0 && entry <= kOtherPresetCount)
        ShowPreset(kNamedPresetCount - 1 + entry);
}

// Zeroes the mask and gains, then the sliders. Those moves are not blocked, so each moved slider
// also sends a zero band gain. Only then is the whole block written and read back, and the switch
// shown off.
void EqualizerGroup::Reset() {
    block_.words[0] = 0;
    for (int k = 0; k < kBands; ++k)
        block_.BandGain(static_cast<std::size_t>(k)) = 0;
    for (controls::TepBMPSlider* s : sliders_)
        s->SetPosition(0);
    driver_.SetEqualizer(block_);
    driver_.GetEqualizer(block_);
    power_->SetState(1);
    SetPowerHint(false);
}

void EqualizerGroup::SoundEffectPanel_epBMPSwitchOnOff(QObject* sender) {
    if (sender == power_) {
        if (power_->State() == 1) {
            block_.words[0] = 0;
            SetPowerHint(false);
        } else {
            driver_.SetSoundEffectSwitch(1);
            block_.words[0] = kAllBands;
            SetPowerHint(true);
        }
        driver_.SetEqualizer(block_);
        driver_.GetEqualizer(block_);
        for (int k = 0; k < kBands; ++k)
            sliders_[k]->SetPosition(SliderPosition(block_.BandGain(static_cast<std::size_t>(k))));
        return;
    }
    if (sender == reset_) {
        Reset();
        return;
    }
    // Load, save and delete each open their own dialog from the set that PresetDialogsOf returns
    // for this page. Any other sender does nothing.
    const PresetDialogs dialogs = PresetDialogsOf(page_, language_);
    if (sender == load_)
        OpenDialog(dialogs.load);
    else if (sender == save_)
        OpenDialog(dialogs.save);
    else if (sender == delete_)
        OpenDialog(dialogs.remove);
}

// The dialog gets two callbacks. capture reads a fresh block from the driver rather than using
// block_, returns nothing if the read fails, and stores the block's raw bytes. apply hands a
// chosen record to ApplyUserPreset, which ignores any record that is not exactly one block in
// size.
void EqualizerGroup::OpenDialog(PresetDialog* dialog) {
    PresetHandlers handlers;
    handlers.target = PresetTarget::Equalizer;
    handlers.capture = [this]() -> std::optional<PresetRecord> {
        driver::EqualizerBlock now;
        if (!driver_.GetEqualizer(now))
            return std::nullopt;
        PresetRecord record(sizeof now);
        std::memcpy(record.data(), &now, sizeof now);
        return record;
    };
    handlers.apply = [this](const PresetRecord& record) { ApplyUserPreset(record); };
    handlers.caption = caption_;
    dialog->SetHandlers(std::move(handlers));
    dialog->OpenAtCursor();
}

void EqualizerGroup::ApplyUserPreset(const PresetRecord& record) {
    driver::EqualizerBlock loaded;
    if (record.size() != sizeof loaded)
        return;
    std::memcpy(&loaded, record.data(), sizeof loaded);
    driver_.SetEqualizer(loaded);
    // The page's copy becomes what the driver now holds, shown without rounding it back.
    block_ = loaded;
    driver_.GetEqualizer(block_);
    // The switch and its hint follow the mask as read back from the driver, not the mask as
    // loaded.
    const bool on = block_.words[0] != 0;
    power_->SetState(on ? 0 : 1);
    SetPowerHint(on);
    ShowGains();
}

// Swaps the "Others" button for the combo box and reset_ for resetButton_. It then chains load,
// save, delete and the combo from left to right: each control starts 6 pixels after the previous
// one's right edge, and the combo starts 10 pixels after.
void EqualizerGroup::UseKxHdLook() {
    presetButtons_[kOthers]->hide();
    presetLabels_[kOthers]->hide();
    combo_->show();
    reset_->hide();
    resetButton_->show();
    save_->SetGlyphs("KX_OFF_SAVE", "KX_ON_SAVE");
    load_->move(resetButton_->x() + resetButton_->width() + 6, kActionRow);
    save_->move(load_->x() + load_->width() + 6, kActionRow + 2);
    delete_->move(save_->x() + save_->width() + 6, kActionRow);
    combo_->move(delete_->x() + delete_->width() + 10, kActionRow + 2);
}

} // namespace effects
