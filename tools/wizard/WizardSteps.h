#pragma once
// What the audio wizard does to the machine, apart from its window: which speaker modes the codec
// offers, which speakers each mode has, and writing the chosen mode where the control panel keeps
// it (the driver's speaker node and channel items, and DirectSound).
#include "driver/DriverClient.h"
#include "platform/DirectSoundTypes.h"
#include "speakers/SpeakerModes.h"

#include <string>
#include <vector>

namespace wizard {

struct ModeChoice {
    std::string caption; // "Headphone", "2CH Speaker", ...
    speakers::SpeakerMode mode;
};

struct Speaker {
    platform::DWORD mask; // the speaker's channel bit
    const char* name;
};

// The modes a codec with `channels` output channels offers, as the speaker page lists them.
std::vector<ModeChoice> OfferedModes(int channels);

// The speakers of a mode in the order of the automatic speaker test.
std::vector<Speaker> SpeakersOf(const speakers::SpeakerMode& mode);

// The machine's codec as the wizard uses it.
class SpeakerSetup {
  public:
    // Finds the codec; false when there is none.
    bool Open();
    const driver::DriverClient& Driver() const { return driver_; }
    // General item 7, 6 when the driver does not say.
    int OutputChannels();
    // The mode in force (the speaker node first, then DirectSound); 0 when neither says.
    platform::DWORD CurrentMode();
    // Writes the mode: speaker node and DirectSound, channel mask and geometry, and on HD audio
    // the channel count. True when DirectSound took it.
    bool Apply(const speakers::SpeakerMode& mode);
    // What the speaker-test player needs to know of the board.
    bool HdAudio() const { return driver_.transport.AlternateGeneralSet(); }
    bool PlaybackDevicesNamedOutput() const { return namedOutput_; }

  private:
    driver::DriverClient driver_;
    bool namedOutput_ = false;
};

// The mode of `choices` whose DirectSound code is `directSound`, or -1.
int IndexOfMode(const std::vector<ModeChoice>& choices, platform::DWORD directSound);

} // namespace wizard
