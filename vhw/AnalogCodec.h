#pragma once
// The codec's analog side: what is plugged into each jack, the driver's sensing mode and
// routing, and the signal that comes back through the capture path.
//
// Level model. A jack is driven by the codec's output stage, a voltage source behind the jack's
// source resistance Rs (a universal jack in measurement setting k uses its k-th measurement
// resistance instead). The load on each contact is the plugged device's impedance there in
// parallel with the jack's own input network (line-input resistance, or the 2.2 kOhm mic bias
// resistor, which is AC ground at the far end). The sensing path sees the divider
//     r = Zload / (Rs + Zload)
// per contact, plus whatever the device itself drives into the jack through the rest of the
// divider (1 - r), attenuated by the sensing path (12 dB, 15 dB on some silicon; the program
// adds that back as its level offset). The engine averages the power ratio of both contacts, so
// a jack reads 10 log10((rL^2 + rR^2) / 2) dB.
//
// Devices (JackDevices.cpp): power speaker 10 kOhm per contact; headphone 32 Ohm; electret
// microphone on a mono plug: 800 Ohm (the unbiased FET channel) on the tip, ring shorted to the
// sleeve; line source 0.5 Ohm (an op-amp output), playing 1 kHz at -20 dB into the jack.
//
// Jacks (profiles): main outputs 100 Ohm; line input 100 Ohm with 20 kOhm input resistance;
// mic input 220 Ohm with the 2.2 kOhm bias resistor; the universal codec's fixed outputs
// 1.8 kOhm, its universal jacks 100 / 1000 / 51000 Ohm in settings 1 / 2 / 3. Resulting levels
// (dB, with the program's offset):
//
//   jack                 power spk  headphone  microphone  line source  nothing
//   100 Ohm output          -0.09     -12.3       -4.03       -46.0       0.0
//   line in as output       -0.13     -12.3       -4.07       -46.0      -0.04
//   mic in as output        -1.00     -18.0       -5.78       -52.9      -0.83
//   1.8 kOhm output         -1.43     -35.0      -13.3        -71.1       0.0
//   universal, setting 1    -0.09     -12.3       -4.03       -46.0       0.0
//   universal, setting 2    -0.83     -30.2      -10.1        -66.0       0.0
//   universal, setting 3    -15.7     -64.0      -39.1        -100        0.0
//
// Every default threshold column of the jack-sensing engine (high / middle / low per row)
// separates these: power speaker above high, microphone between middle and high, headphone
// between low and middle, line source below low. An empty jack reads like a power speaker;
// the presence items tell it apart where the codec has them.
//
// The universal audio jack's two connectors carry the front pair while the driver has one set
// to headphone (set G item 6 or 7 = 2) with its output on (general item 24 or 25), after the
// master volume and mute as well.
//
// Normal operation. Each output jack carries one stereo pair of its playback device's eight
// channels (vhw/JackRoles.h), gated per channel by the driver's channel mask and with centre and
// subwoofer exchanged while the swap item is set, scaled by the wave volume; the plugged device
// receives that through the same divider as above.
#include "vhw/AudioSpec.h"
#include "vhw/Bytes.h"
#include "vhw/DigitalCodec.h"
#include "vhw/JackDevices.h"
#include "vhw/JackRoles.h"
#include "vhw/MachineDb.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace vhw {

// One period of each jack's signal, interleaved stereo (tip, ring); empty for a jack that is
// not an output.
using JackSignals = std::array<std::vector<float>, kJackCount>;

// What the codec's input path takes from the mixer.
struct MixerInputs {
    double waveGain = 1.0;       // wave-out volume, linear
    double masterGain = 1.0;     // the output destination's own volume (0 while muted)
    bool lineInIsOutput = false; // the mixer's surround-on-line-in switch
    bool micInIsOutput = false;  // the mixer's centre-on-mic-in switch
    DigitalMixer digital;
};

class AnalogCodec {
  public:
    explicit AnalogCodec(const AudioSpec& description) : spec_(description) {}

    // Re-reads what is plugged and the sensing state from the machine.
    void Load(MachineDb& db);
    const JackDevice& Plugged(JackId jack) const;
    // Plugs a device (by name) into a jack of the profile; "nothing" unplugs.
    bool Plug(MachineDb& db, JackId jack, const std::string& device, std::string& error);

    // Driver requests on set G: a SET the driver refuses returns false; a GET of a reported
    // item is replaced by what the hardware would report.
    bool OnSet(MachineDb& db, std::uint32_t item, const Bytes& value);
    void OnGet(std::uint32_t item, Bytes& value) const;

    // The driver's general items (either general set): 1 the channel mask, 6 the
    // centre/subwoofer swap, 24 and 25 the universal audio jack's connector outputs.
    void OnGeneralSet(MachineDb& db, std::uint32_t item, const Bytes& value);
    // Set H: a jack's output switch (items 0..7, by position).
    void OnJackSwitchSet(std::uint32_t item, const Bytes& value);

    // The pair a jack carries now, or None while it is an input (or not on the board).
    ChannelPair OutputPair(JackId jack) const;
    // One period of what each output jack drives (`drive`, before any load) and what reaches
    // the device plugged into it (`atDevice`); either may be null.
    void JackOutputs(std::span<const std::vector<float>> outputs, std::size_t frames,
                     JackSignals* drive, JackSignals* atDevice) const;

    void SetMixer(const MixerInputs& inputs) { mixer_ = inputs; }
    double WaveGain() const { return mixer_.waveGain; }
    bool Sensing() const { return sensing_; }

    // One period of the capture input (interleaved stereo) from the playback devices' codec
    // outputs (kCodecChannels per frame each).
    void CaptureInput(std::span<const std::vector<float>> outputs, std::size_t frames,
                      float* stereo);

    // The divider of one contact: `deviceOhms` nothing for an open contact; `setting` 1..3
    // selects a measurement resistance of a universal jack.
    static double ContactRatio(const JackSpec& jack, std::optional<double> deviceOhms, int setting);
    // The level the engine reads for a device in a jack, with the program's offset (dB).
    static double ExpectedLevel(const JackSpec& jack, const JackDevice& device, int setting);

  private:
    void SaveSenseState(MachineDb& db) const;
    void LoadOutputState(MachineDb& db);
    bool LineInIsOutput() const { return OutputPair(JackId::LineIn) != ChannelPair::None; }
    float Noise();

    const AudioSpec& spec_;
    std::array<const JackDevice*, kJackCount> plugged_{};
    MixerInputs mixer_;
    bool sensing_ = false;
    std::uint32_t route_ = 0;
    bool lineInDriven_ = false, micInDriven_ = false;
    std::array<std::uint32_t, 3> settings_{};
    // Normal operation: which channels the driver sends out, the centre/subwoofer swap, the
    // universal jacks' types (G 29..31) and the HD output switches (H 0..7; -1 not offered).
    std::uint32_t channelMask_ = 0xFFFFFFFF;
    bool swap_ = false;
    std::optional<std::array<std::uint16_t, 3>> universal_;
    std::array<int, 8> hdSwitch_{-1, -1, -1, -1, -1, -1, -1, -1};
    // The universal audio jack's connectors: their functions (G 6, 7) and outputs (general 24,
    // 25); a connector plays the front pair while it is a headphone output that is switched on.
    std::array<std::uint16_t, 2> uajFunction_{};
    std::array<bool, 2> uajOutput_{};
    bool hd_ = false;
    double programPhase_ = 0.0;
    std::uint32_t noiseState_ = 0x1234567u;
};

} // namespace vhw
