#pragma once
// The sound effect page: the environment list with its quick buttons and editor, karaoke key
// shift, voice cancellation, loudness, the playback buttons of boards without a speaker page, the
// language combo of one edition, and the equalizer.
#include "effects/EnvEditor.h"
#include "effects/EnvironmentEffect.h"
#include "effects/EqualizerGroup.h"
#include "effects/PlaybackMode.h"
#include "pagekit/PagePanel.h"

#include <array>
#include <memory>

class QComboBox;

namespace controls {
class ImageControl;
class TepBMPButton;
class TepBMPRadioButton;
class TepBMPSwitch;
class TepLabel;
} // namespace controls

namespace effects {

class SoundEffectPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    SoundEffectPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
    ~SoundEffectPanel() override;

    // The panel initialisation: at construction and again after a language change.
    void SetUp() override;
    // Construction, right after the environment route is known: the sound registry's set-up
    // and, on the sound-buffer route, whether a reverb object can be opened.
    void DirectSoundReverbCheck();
    // Boards without a speaker page: the headphone and speaker buttons, read from the hardware.
    void ShowPlaybackButtons();
    // The KX edition on HD audio: the equalizer combo instead of "Others", no karaoke or voice
    // cancellation, the edition's background and reset and save pictures.
    void ApplyKxHdEdition();

    EnvironmentEffect& Environment();
    // The environment editor, made the first time it is opened.
    TEditEnv* Editor() const { return envEditor_; }
    EqualizerGroup& Equalizer() const { return *equalizer_; }
    QComboBox* EnvironmentCombo() const { return environmentCombo_; }

    // Handlers.
    void SoundEffectPanel_Environment_ComboBoxChange();
    void SoundEffectPanel_epBMPRadioButtonClick(QObject* sender);
    void SoundEffectPanel_epBMPButtonClick(QObject* sender);
    void SoundEffectPanel_epBMPSwitchOnOff(QObject* sender);

  protected:
    void ReadState() override;

  private:
    void BuildEnvironment();
    void BuildKaraokeAndLoudness();
    void BuildPlayback();
    void RefreshCaptions();
    void ReadLoudness();
    void ReadKaraokeAndVoice();
    void FillEnvironmentList();
    void ShowChosenEnvironment();
    void ApplyChosenEnvironment();
    void ShowKaraokeKey();
    void ShowLoudnessLevel();
    void ReadPlaybackMode();
    void OpenEditor();
    void AfterEditor(bool saved);
    EnvironmentServices Services();
    const platform::GUID* SoundDevice() const;

    pagekit::ControlCenter& state_;
    std::unique_ptr<EnvironmentEffect> environment_;
    PlaybackModes playback_;
    EqualizerGroup* equalizer_;
    TEditEnv* envEditor_ = nullptr;
    bool equalizerMenuMade_ = false;

    controls::TepLabel* environmentCaption_;
    QComboBox* environmentCombo_;
    controls::TepBMPButton* editor_;
    std::array<controls::TepBMPRadioButton*, 5> quick_{};

    controls::TepLabel* karaokeCaption_;
    controls::ImageControl* karaokeImage_;
    controls::TepLabel* karaokeKey_;
    controls::TepBMPButton *karaokeInc_, *karaokeDec_;
    controls::TepLabel* voiceCaption_;
    controls::TepBMPSwitch* voice_;
    controls::TepLabel* loudnessCaption_;
    controls::TepBMPSwitch* loudness_;
    controls::ImageControl* loudnessImage_;
    controls::TepLabel* loudnessLevel_;
    controls::TepBMPButton *loudnessInc_, *loudnessDec_;

    std::array<controls::TepBMPRadioButton*, 3> playbackButtons_{};
    controls::TepLabel* languageCaption_;
    QComboBox* languageCombo_;

    std::int32_t karaokeKeyValue_ = 0;
    std::uint16_t loudnessLevelValue_ = 20;
    bool loudnessAnswers_ = false;
};

} // namespace effects
