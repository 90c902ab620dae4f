/*
 * Builds and drives the sound-effect page: an environment list with quick buttons and an editor,
 * the karaoke key, loudness switch and level, voice cancellation, optional playback buttons and a
 * language combo, and an equalizer group. The Build functions make every control once, in the
 * constructor. SetUp reads the driver, fills and shows the controls, and registers itself with the
 * language refreshes, so a language change runs it again. The environment effect is made lazily
 * from the board flags, and each environment change goes through its State().index and Choose.
 * Clicks and switches share one handler per control kind, which tells controls apart by sender.
 */
#include "effects/SoundEffectPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "effects/EnvironmentTables.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/Pictures.h"
#include "pagekit/text/LanguageChange.h"
#include "pagekit/text/LanguageCombo.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Dialogs.h"

#include <QComboBox>

namespace effects {
namespace {

// Dark captions on the light page, values in the blue of the headings.
const QColor kCaptionColour(0x34, 0x40, 0x58), kValueColour(0xFF, 0xFF, 0xFF);
// The picture number that ApplyKxHdEdition passes to LoadJpegPicture.
constexpr unsigned kKxBackground = 2093;
// The loudness level steps between 0 and 20, and the karaoke key between -4 and +4.
constexpr int kLoudnessMax = 20, kKaraokeLimit = 4;

// Table names are string_views that need not be null-terminated, so they are converted by their
// explicit length.
QString Name(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

controls::TepLabel* Caption(QWidget* parent, const QString& name, QRect where) {
    auto* label = new controls::TepLabel(name, parent);
    label->setGeometry(where);
    label->SetFontColor(kCaptionColour);
    return label;
}

// A value shown in a small display window.
controls::TepLabel* Value(QWidget* parent, const QString& name, QRect where) {
    // A centred, bold, white label, placed on the same spot as a VALUE_WINDOW image.
    auto* label = new controls::TepLabel(name, parent);
    label->setGeometry(where);
    label->setAlignment(Qt::AlignCenter);
    label->SetFontColor(kValueColour);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

controls::TepBMPButton* Button(QWidget* parent, const QString& name, const char* glyph, QPoint at) {
    auto* b = new controls::TepBMPButton(name, parent);
    b->SetGlyph(QString::fromLatin1(glyph));
    b->move(at);
    return b;
}

} // namespace

SoundEffectPanel::SoundEffectPanel(pagekit::ControlCenter& state, const QString& name,
                                   QWidget* parent)
    : pagekit::PagePanel(name, state, parent), state_(state), playback_(state.driver.ops) {
    BuildEnvironment();
    BuildKaraokeAndLoudness();
    BuildPlayback();
    // The equalizer's message caption falls back to the application title when the flags give no
    // window title.
    equalizer_ = new EqualizerGroup(this, state.driver.ops, state.language, [this] {
        return Flags().windowTitle.empty() ? std::string(pagekit::kApplicationTitle)
                                           : Flags().windowTitle;
    });
}

SoundEffectPanel::~SoundEffectPanel() = default;

void SoundEffectPanel::BuildEnvironment() {
    environmentCaption_ =
        Caption(this, "SoundEffectPanel_Environment_epLabel", QRect(24, 50, 220, 22));
    environmentCombo_ = new QComboBox(this);
    environmentCombo_->setObjectName("SoundEffectPanel_Environment_ComboBox");
    environmentCombo_->setGeometry(24, 74, 200, 26);
    environmentCombo_->setMaxVisibleItems(14);
    // Only the user's choice counts: filling or selecting from the program never applies.
    connect(environmentCombo_, &QComboBox::activated, this,
            [this] { SoundEffectPanel_Environment_ComboBoxChange(); });
    editor_ = Button(this, "SoundEffectPanel_EQEdit_epBMPButton", "BTN_EDIT", QPoint(232, 73));
    connect(editor_, &controls::TepBMPButton::Click, this,
            [this] { SoundEffectPanel_epBMPButtonClick(editor_); });
    // The quick buttons sit 48 pixels apart on one row. quick_ keeps the order of kQuickButtons,
    // and the handlers rely on that to map a sender to its list entry.
    for (std::size_t i = 0; i < kQuickButtons.size(); ++i) {
        auto* b = new controls::TepBMPRadioButton(
            "SoundEffectPanel_Environment_" + Name(kQuickButtons[i].name) + "_epBMPRadioButton",
            this);
        b->SetGlyph(Name(kQuickButtons[i].glyph));
        b->move(24 + static_cast<int>(i) * 48, 110);
        connect(b, &controls::TepBMPRadioButton::Click, this,
                [this, b] { SoundEffectPanel_epBMPRadioButtonClick(b); });
        quick_[i] = b;
    }
}

void SoundEffectPanel::BuildKaraokeAndLoudness() {
    karaokeCaption_ = Caption(this, "SoundEffectPanel_Karaoke_epLabel", QRect(24, 172, 92, 22));
    karaokeImage_ = new controls::ImageControl("SoundEffectPanel_KaraokeKey_Image", this);
    karaokeImage_->LoadBitmap("VALUE_WINDOW");
    karaokeImage_->move(120, 170);
    karaokeKey_ = Value(this, "SoundEffectPanel_KaraokeKey_epLabel", QRect(120, 170, 56, 26));
    karaokeDec_ =
        Button(this, "SoundEffectPanel_KaraokeKeyDec_epBMPButton", "BTN_MINUS", QPoint(184, 173));
    karaokeInc_ =
        Button(this, "SoundEffectPanel_KaraokeKeyInc_epBMPButton", "BTN_PLUS", QPoint(208, 173));

    loudnessCaption_ = Caption(this, "SoundEffectPanel_Loudness_epLabel", QRect(24, 208, 92, 22));
    loudness_ = new controls::TepBMPSwitch("SoundEffectPanel_Loundess_epBMPSwitch", this);
    loudness_->move(232, 207);
    loudnessImage_ = new controls::ImageControl("SoundEffectPanel_VoiceKey_Image", this);
    loudnessImage_->LoadBitmap("VALUE_WINDOW");
    loudnessImage_->move(120, 206);
    loudnessLevel_ = Value(this, "SoundEffectPanel_20dB_epLabel", QRect(120, 206, 56, 26));
    loudnessDec_ =
        Button(this, "SoundEffectPanel_LoundessKeyDec_epBMPButton", "BTN_MINUS", QPoint(184, 209));
    loudnessInc_ =
        Button(this, "SoundEffectPanel_LoundessKeyInc_epBMPButton", "BTN_PLUS", QPoint(208, 209));

    voiceCaption_ = Caption(this, "SoundEffectPanel_Voice_epLabel", QRect(24, 244, 200, 22));
    voice_ = new controls::TepBMPSwitch("SoundEffectPanel_Voice_epBMPSwitch", this);
    // State 1 is "on" here, the reverse of the loudness switch.
    voice_->SetGlyphs("SWITCH_OFF", "SWITCH_ON");
    voice_->move(232, 243);

    // All four step buttons share one handler, which tells them apart by sender.
    for (controls::TepBMPButton* b : {karaokeInc_, karaokeDec_, loudnessInc_, loudnessDec_})
        connect(b, &controls::TepBMPButton::Click, this,
                [this, b] { SoundEffectPanel_epBMPButtonClick(b); });
    for (controls::TepBMPSwitch* s : {loudness_, voice_})
        connect(s, &controls::TepBMPSwitch::OnOff, this,
                [this, s] { SoundEffectPanel_epBMPSwitchOnOff(s); });
}

void SoundEffectPanel::BuildPlayback() {
    // playbackButtons_ keeps the order of kPlaybackButtons, so index i maps to
    // kPlaybackButtons[i].mode.
    for (std::size_t i = 0; i < kPlaybackButtons.size(); ++i) {
        auto* b = new controls::TepBMPRadioButton(
            "SoundEffectPanel_" + Name(kPlaybackButtons[i].name) + "_epBMPRadioButton", this);
        b->SetGlyph(Name(kPlaybackButtons[i].glyph));
        b->move(24 + static_cast<int>(i) * 48, 286);
        b->hide(); // shown by construction on boards without a speaker page
        connect(b, &controls::TepBMPRadioButton::Click, this,
                [this, b] { SoundEffectPanel_epBMPRadioButtonClick(b); });
        playbackButtons_[i] = b;
    }
    languageCaption_ = Caption(this, "SoundEffectPanel_Language_epLabel", QRect(24, 350, 136, 22));
    languageCombo_ = new QComboBox(this);
    languageCombo_->setObjectName("SoundEffectPanel_Language_ComboBox");
    languageCombo_->setGeometry(164, 348, 150, 26);
    // Like the environment combo, this reacts only to the user's choice.
    connect(languageCombo_, &QComboBox::activated, this,
            [this] { pagekit::text::OnLanguageChange(Language(), languageCombo_); });
    // Hidden until SetUp finds the flag that puts the language combo on this page.
    languageCaption_->hide();
    languageCombo_->hide();
}

EnvironmentServices SoundEffectPanel::Services() {
    return {Driver().ops, state_.soundDevice, Driver().transport.AlternateGeneralSet(),
            [this] { return Flags().windowTitle; }};
}

EnvironmentEffect& SoundEffectPanel::Environment() {
    // Created once, on first use. The route is fixed at that point from the EAX and reverb flags,
    // so later flag changes do not alter it.
    if (!environment_)
        environment_ = std::make_unique<EnvironmentEffect>(
            Services(), RouteFor(Flags().eaxSupported, Flags().reverbSupported));
    return *environment_;
}

const platform::GUID* SoundEffectPanel::SoundDevice() const {
    // A value-initialized GUID is passed on as null, which ReadMode and Apply take as the default
    // device.
    return state_.soundDevice == platform::GUID{} ? nullptr : &state_.soundDevice;
}

void SoundEffectPanel::DirectSoundReverbCheck() {
    Environment().StartUpCheck(Driver().transport.InstanceId());
}

// Captions come first, then the equalizer, loudness, karaoke and voice. The environment state is
// read before the list is filled and its entry chosen. The refresh slot registered at the end
// makes a language change call SetUp again.
void SoundEffectPanel::SetUp() {
    RefreshCaptions();
    // True only on the first SetUp, so the equalizer's menu is made once.
    equalizer_->SetUp(!equalizerMenuMade_);
    equalizerMenuMade_ = true;
    ReadLoudness();
    ReadKaraokeAndVoice();
    equalizer_->ShowPowerState();
    Environment().ReadState();
    FillEnvironmentList();
    ShowChosenEnvironment();
    if (Flags().languageComboOnSoundEffectPage) {
        languageCaption_->show();
        languageCombo_->show();
        pagekit::text::SetUpLanguageCombo(Language(), languageCombo_,
                                          pagekit::text::LanguageComboOwner::SoundEffect);
    }
    if (Flags().playbackButtonsShown)
        ReadPlaybackMode();
    Language().Refreshes().Add(pagekit::text::RefreshSlot::SoundEffectPage, this,
                               [this] { SetUp(); });
}

void SoundEffectPanel::RefreshCaptions() {
    const auto& text = Language();
    environmentCaption_->setText(text.LookupText("Effect", "Environment", "Environment"));
    loudnessCaption_->setText(text.LookupText("Effect", "Loudness", "Loudness"));
    karaokeCaption_->setText(text.LookupText("Effect", "KaraOK", "KaraOK"));
    voiceCaption_->setText(text.LookupText("Effect", "Voice", "Voice Cancellation"));
    languageCaption_->setText(text.LookupText("General", "Language", "Preferred language"));
    const QString inc = text.LookupText("Effect", "IncHint", "Increase Value");
    const QString dec = text.LookupText("Effect", "DecHint", "Decrease Value");
    for (controls::TepBMPButton* b : {karaokeInc_, loudnessInc_})
        b->setToolTip(inc);
    for (controls::TepBMPButton* b : {karaokeDec_, loudnessDec_})
        b->setToolTip(dec);
    editor_->setToolTip(text.LookupText("EAX Editor", "Title", "Properties Editor"));
    if (text.JapaneseFonts()) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 environmentCaption_, loudnessCaption_, karaokeCaption_, voiceCaption_,
                 languageCaption_, karaokeKey_, loudnessLevel_, environmentCombo_, languageCombo_})
            pagekit::text::UseDefaultCharSet(w);
    }
}

void SoundEffectPanel::ReadLoudness() {
    driver::Operations& d = Driver().ops;
    std::uint16_t on = 0, level = 0;
    // Both the switch and the level have to answer. If either fails, every loudness control is
    // hidden and the previous level value is kept.
    loudnessAnswers_ = d.Read(driver::item::kLoudnessSwitch, on) && d.GetLoudnessLevel(level);
    for (QWidget* w : std::initializer_list<QWidget*>{loudness_, loudnessCaption_, loudnessInc_,
                                                      loudnessDec_, loudnessImage_, loudnessLevel_})
        w->setVisible(loudnessAnswers_);
    if (!loudnessAnswers_)
        return;
    // State 0 means loudness on.
    loudness_->SetState(on == 1 ? 0 : 1);
    loudnessLevelValue_ = level;
    ShowLoudnessLevel();
}

void SoundEffectPanel::ReadKaraokeAndVoice() {
    driver::Operations& d = Driver().ops;
    std::int32_t key = 0;
    // A failed key read shows 0 rather than a stale key. The voice read's result is ignored, so
    // voice shows off whenever the call leaves the value at 0.
    karaokeKeyValue_ = d.GetKaraokeKey(key) ? key : 0;
    ShowKaraokeKey();
    std::int32_t voice = 0;
    d.GetVoiceCancel(voice);
    voice_->SetState(voice != 0 ? 1 : 0);
}

void SoundEffectPanel::ShowKaraokeKey() {
    // Non-negative keys get a plus sign: 0 shows +0, 3 shows +3 and -2 shows -2.
    karaokeKey_->setText(karaokeKeyValue_ < 0 ? QString::number(karaokeKeyValue_)
                                              : "+" + QString::number(karaokeKeyValue_));
}

void SoundEffectPanel::ShowLoudnessLevel() {
    loudnessLevel_->setText(QString::number(loudnessLevelValue_) + " dB");
}

void SoundEffectPanel::FillEnvironmentList() {
    // Signals are blocked while the list is cleared and refilled, so no change handler runs.
    const QSignalBlocker quiet(environmentCombo_);
    environmentCombo_->clear();
    const EnvironmentEffect& env = Environment();
    const int count = env.ListLength();
    for (int i = 0; i < count; ++i)
        environmentCombo_->addItem(
            Language().LookupText("Env", kEnvironmentNames[i], kEnvironmentNames[i]));
    for (std::size_t i = 0; i < kQuickButtons.size(); ++i)
        quick_[i]->setToolTip(environmentCombo_->itemText(kQuickButtons[i].entry));
}

void SoundEffectPanel::ShowChosenEnvironment() {
    EnvironmentEffect& env = Environment();
    const int entry = env.EntryOfCurrentState();
    // A customized environment stored since the list was filled is offered now.
    if (env.Route() == EnvironmentRoute::DriverListener && entry == kCustomizedListenerEntry &&
        environmentCombo_->count() <= kCustomizedListenerEntry)
        environmentCombo_->addItem(
            Language().LookupText("Env", kEnvironmentNames[kCustomizedListenerEntry],
                                  kEnvironmentNames[kCustomizedListenerEntry]));
    if (env.Route() != EnvironmentRoute::DriverListener && env.State().customStored &&
        environmentCombo_->count() <= kCustomizedReverbEntry)
        environmentCombo_->addItem(
            Language().LookupText("Env", kEnvironmentNames[kCustomizedListenerEntry],
                                  kEnvironmentNames[kCustomizedListenerEntry]));
    {
        const QSignalBlocker quiet(environmentCombo_);
        // An entry beyond the filled list falls back to entry 0. Signals are blocked, so nothing
        // is applied.
        environmentCombo_->setCurrentIndex(entry < environmentCombo_->count() ? entry : 0);
    }
    editor_->setEnabled(env.EditorAllowed());
    // An unusable effect disables the combo, every quick button and the editor, overriding
    // EditorAllowed.
    const bool usable = env.Usable();
    environmentCombo_->setEnabled(usable);
    for (controls::TepBMPRadioButton* b : quick_)
        b->setEnabled(usable);
    if (!usable)
        editor_->setEnabled(false);
    for (std::size_t i = 0; i < kQuickButtons.size(); ++i)
        quick_[i]->SetChecked(kQuickButtons[i].entry == entry);
}

void SoundEffectPanel::SoundEffectPanel_Environment_ComboBoxChange() {
    const int entry = environmentCombo_->currentIndex();
    // The index is -1 when the combo is empty.
    if (entry < 0)
        return;
    for (std::size_t i = 0; i < kQuickButtons.size(); ++i)
        quick_[i]->SetChecked(kQuickButtons[i].entry == entry);
    // The index is stored in the effect's state first, because ApplyChosenEnvironment reads it
    // back from there for Choose.
    Environment().State().index = entry;
    ApplyChosenEnvironment();
}

void SoundEffectPanel::ApplyChosenEnvironment() {
    EnvironmentEffect& env = Environment();
    env.Choose(env.State().index);
    editor_->setEnabled(env.EditorAllowed() && env.Usable());
}

void SoundEffectPanel::SoundEffectPanel_epBMPRadioButtonClick(QObject* sender) {
    // Quick buttons are checked first, then playback buttons. A sender found in neither list does
    // nothing.
    for (std::size_t i = 0; i < kQuickButtons.size(); ++i) {
        if (sender != quick_[i])
            continue;
        const int entry = kQuickButtons[i].entry;
        {
            // The combo is set quietly, so its own change handler does not apply the environment a
            // second time.
            const QSignalBlocker quiet(environmentCombo_);
            environmentCombo_->setCurrentIndex(entry);
        }
        for (controls::TepBMPRadioButton* b : quick_)
            b->SetChecked(b == sender);
        Environment().State().index = entry;
        ApplyChosenEnvironment();
        return;
    }
    for (std::size_t i = 0; i < kPlaybackButtons.size(); ++i) {
        if (sender != playbackButtons_[i])
            continue;
        for (controls::TepBMPRadioButton* b : playbackButtons_)
            b->SetChecked(b == sender);
        // The speaker list that offers Dolby Digital 5.1 exists only on boards that have a
        // speaker page, never beside these buttons.
        playback_.Apply(kPlaybackButtons[i].mode, SoundDevice(), false);
        // After a playback change, the current environment is chosen again.
        ApplyChosenEnvironment();
        return;
    }
}

void SoundEffectPanel::SoundEffectPanel_epBMPButtonClick(QObject* sender) {
    driver::Operations& d = Driver().ops;
    if (sender == karaokeInc_ || sender == karaokeDec_) {
        // The steps are clamped: Inc from +4 stays at 4, and Dec from -4 stays at -4. The label is
        // updated before the driver write.
        karaokeKeyValue_ = sender == karaokeInc_ ? std::min(karaokeKeyValue_ + 1, kKaraokeLimit)
                                                 : std::max(karaokeKeyValue_ - 1, -kKaraokeLimit);
        ShowKaraokeKey();
        d.SetKaraokeKey(karaokeKeyValue_);
    } else if (sender == loudnessInc_ || sender == loudnessDec_) {
        // The step is computed in int, so Dec from 0 gives -1 and is clamped to 0 instead of
        // wrapping in the 16-bit field. Inc from 20 stays at 20.
        const int level = sender == loudnessInc_ ? std::min(loudnessLevelValue_ + 1, kLoudnessMax)
                                                 : std::max(loudnessLevelValue_ - 1, 0);
        loudnessLevelValue_ = static_cast<std::uint16_t>(level);
        ShowLoudnessLevel();
        d.SetLoudnessLevel(loudnessLevelValue_);
    } else if (sender == editor_) {
        OpenEditor();
    }
}

void SoundEffectPanel::SoundEffectPanel_epBMPSwitchOnOff(QObject* sender) {
    driver::Operations& d = Driver().ops;
    // Voice state 1 sends 1. Loudness sends on when the switch state is 0.
    if (sender == voice_)
        d.SetVoiceCancel(voice_->State() == 1 ? 1 : 0);
    else if (sender == loudness_)
        d.SetLoudnessOn(loudness_->State() == 0);
}

void SoundEffectPanel::OpenEditor() {
    if (Flags().board.first.kxBoard) {
        // The KX boards' button switches the environment off.
        {
            const QSignalBlocker quiet(environmentCombo_);
            // Selects entry 0 quietly and then calls the combo handler itself, so the change is
            // applied exactly once.
            environmentCombo_->setCurrentIndex(0);
        }
        SoundEffectPanel_Environment_ComboBoxChange();
        return;
    }
    EnvironmentEffect& env = Environment();
    if (env.Route() == EnvironmentRoute::DirectSound) {
        // Only with a device that takes the reverb; the editor opens its own while it is up.
        CDSnd probe;
        // The probe only tests that the device opens. If it fails, the editor does not open.
        if (!probe.Open(state_.soundDevice, Driver().transport.AlternateGeneralSet()))
            return;
    }
    // The editor is made once and kept. It runs modally, and whether it was accepted decides which
    // path AfterEditor takes.
    if (!envEditor_)
        envEditor_ = new TEditEnv(Services(), env.Route(), Language(), window());
    const int result = platform::RunModalDialog("TEditEnv", [this] {
        envEditor_->FormActivate();
        envEditor_->raise();
        return envEditor_->exec();
    });
    AfterEditor(result == QDialog::Accepted);
}

void SoundEffectPanel::AfterEditor(bool saved) {
    EnvironmentEffect& env = Environment();
    // On cancel the effect restores its own state, and the combo is left untouched.
    if (!saved) {
        env.AfterEditorCancel();
        return;
    }
    const EnvironmentEffect::SaveOutcome outcome = env.AfterEditorSave();
    // Signals stay blocked until the function returns, so the index changes below do not apply the
    // environment again.
    const QSignalBlocker quiet(environmentCombo_);
    const auto customized = [this] {
        return Language().LookupText("Env", kEnvironmentNames[kCustomizedListenerEntry],
                                     kEnvironmentNames[kCustomizedListenerEntry]);
    };
    // On the driver-listener route the customized entry is always selected, and added first if it
    // is absent. The other routes follow the save outcome.
    if (env.Route() == EnvironmentRoute::DriverListener) {
        // The driver now holds the stored block: the customized entry is the one it shows.
        if (environmentCombo_->count() <= kCustomizedListenerEntry)
            environmentCombo_->addItem(customized());
        env.State().index = kCustomizedListenerEntry;
        environmentCombo_->setCurrentIndex(kCustomizedListenerEntry);
    } else {
        if (outcome.appendCustomized && environmentCombo_->count() <= kCustomizedReverbEntry)
            environmentCombo_->addItem(customized());
        if (outcome.selectEntry)
            environmentCombo_->setCurrentIndex(outcome.entry);
    }
    for (std::size_t i = 0; i < kQuickButtons.size(); ++i)
        quick_[i]->SetChecked(kQuickButtons[i].entry == environmentCombo_->currentIndex());
    editor_->setEnabled(env.EditorAllowed() && env.Usable());
}

// Only the headphone and speaker buttons are shown here; the AC-3 button stays hidden.
void SoundEffectPanel::ShowPlaybackButtons() {
    playbackButtons_[0]->show();
    playbackButtons_[1]->show();
    ReadPlaybackMode();
}

void SoundEffectPanel::ReadPlaybackMode() {
    // Every button is cleared first, so no button is left checked when ReadMode finds no mode.
    for (controls::TepBMPRadioButton* b : playbackButtons_)
        b->SetChecked(false);
    const auto mode = playback_.ReadMode(SoundDevice());
    for (std::size_t i = 0; i < kPlaybackButtons.size(); ++i)
        playbackButtons_[i]->SetChecked(mode && kPlaybackButtons[i].mode == *mode);
}

// Hides the karaoke and voice controls, then swaps the background picture and the equalizer's
// look.
void SoundEffectPanel::ApplyKxHdEdition() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{karaokeCaption_, karaokeImage_, karaokeKey_, karaokeInc_,
                                         karaokeDec_, voice_, voiceCaption_})
        w->hide();
    pagekit::LoadJpegPicture(Background(), kKxBackground);
    equalizer_->UseKxHdLook();
}

// Re-reads the driver and the environment without touching the captions, the environment list, the
// language combo or the playback buttons.
void SoundEffectPanel::ReadState() {
    ReadLoudness();
    ReadKaraokeAndVoice();
    equalizer_->Refresh();
    Environment().ReadState();
    ShowChosenEnvironment();
}

} // namespace effects
