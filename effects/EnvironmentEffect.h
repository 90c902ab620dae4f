#pragma once
// The environment effect of the sound-effect page, by the route the driver offers: the driver's
// EAX 2.0 listener, the driver's reverb record (set K), or the system's sound buffers with the
// record mirrored in the 3D engine's registry key. Holds what the page shows and the editor
// reads: the chosen entry, whether the effect is on, and the current and customized settings.
#include "driver/Operations.h"
#include "effects/DirectSoundReverb.h"

#include <functional>
#include <string>
#include <string_view>

namespace effects {

enum class EnvironmentRoute { DriverListener, DriverReverb, DirectSound };

// The route the driver's answers at start-up choose.
constexpr EnvironmentRoute RouteFor(bool eaxSupported, bool reverbSupported) {
    return eaxSupported      ? EnvironmentRoute::DriverListener
           : reverbSupported ? EnvironmentRoute::DriverReverb
                             : EnvironmentRoute::DirectSound;
}

// Where the customized settings and the 3D engine's mirror are kept.
inline constexpr std::string_view kEffectKey = "Software\\Ostrel\\AC97 Audio";
inline constexpr std::string_view kCustomListenerValue = "Custom Properties";
inline constexpr std::string_view kCustomReverbValue = "Custom Global Reverb";
inline constexpr std::string_view kEngineKey = "Software\\Sensaura\\Environment";
inline constexpr std::string_view kEngineSettingsValue = "Settings";
inline constexpr std::string_view kEngineEnabledValue = "Enabled";

inline constexpr std::string_view kReverbSetFailed =
    "Could not Set Global Reverb in Set Global Reverb Call";

struct EnvironmentState {
    int index = 0; // the chosen list entry; 0 = "<None>"
    bool enabled = false;
    bool customStored = false; // the list ends with "<Customized>"
    driver::EaxListenerBlock currentListener, customListener;
    ReverbBuffer currentReverb, customReverb;
    bool available = true; // cleared when the sound-buffer route finds no usable device
};

struct EnvironmentServices {
    driver::Operations& driver;
    platform::GUID& soundDevice; // chosen once, shared with the speaker modes
    bool alternateGeneralSet = false;
    std::function<std::string()> caption; // of the message boxes
};

class EnvironmentEffect {
  public:
    EnvironmentEffect(EnvironmentServices services, EnvironmentRoute route)
        : services_(std::move(services)), route_(route) {}

    EnvironmentRoute Route() const { return route_; }
    const EnvironmentState& State() const { return state_; }
    EnvironmentState& State() { return state_; }

    // The start-up check: the sound registry's set-up for the device, and on the sound-buffer
    // route whether a reverb object can be opened at all.
    void StartUpCheck(std::string_view instanceId);
    // Reads the driver's (or the engine's) current settings and the stored customized ones.
    void ReadState();
    // How many names the environment list holds.
    int ListLength() const;
    // The entry the current settings name; also kept as the chosen one.
    int EntryOfCurrentState();
    // The editor may be opened.
    bool EditorAllowed() const { return state_.index != 0; }
    // The list and its buttons can be used.
    bool Usable() const { return route_ != EnvironmentRoute::DirectSound || state_.available; }

    // Makes `entry` the chosen one and applies it on the route.
    void Choose(int entry);
    // The sound-buffer route's application of `entry`; false (with a message when the device
    // refused the record) on failure.
    bool ApplyDirectSoundReverb(int entry);

    // After the editor: Save keeps what it set (true: the list gains or selects "<Customized>"),
    // any other close puts the settings from before back.
    struct SaveOutcome {
        int entry = 0;
        bool appendCustomized = false;
        bool selectEntry = false;
    };
    SaveOutcome AfterEditorSave();
    void AfterEditorCancel();

  private:
    // The record for an entry: a preset row, else the customized record.
    driver::ReverbSettings RecordFor(int entry) const;
    void ReadEngineMirror();
    // The first preset row 1..23 matching the current record, or 0.
    int MatchingPreset() const;

    EnvironmentServices services_;
    EnvironmentRoute route_;
    EnvironmentState state_;
};

} // namespace effects
