/*
 * Models the codec's analog side: which device sits in each jack, which stereo pair each jack
 * plays, what each output jack drives and delivers, and the signal the capture path records. Load
 * runs first: it resets every jack to nothing, then restores the plugged devices, the sensing
 * record and the output items from the machine database. The driver handlers (OnSet, OnGeneralSet,
 * OnJackSwitchSet) then update the same members, and some of them write records that Load reads
 * back. JackOutputs and CaptureInput read these members together with the gains last passed to
 * SetMixer, so SetMixer must run before them for current volumes to apply.
 */
#include "vhw/AnalogCodec.h"

#include "vhw/AudioTypes.h"
#include "vhw/SenseRoutes.h"
#include "vhw/SpeakerLayout.h"
#include "vhw/UajDetection.h"

#include <cmath>
#include <numbers>

namespace vhw {
namespace {

// Item 10 turns sensing on only for exactly this value; any other value leaves the mode as it is.
constexpr std::uint16_t kEnterSensing = 0x0808;

// Load and Plug both build the state key here, so a device stored by Plug is found again on the
// next Load.
std::string PlugKey(JackId jack) {
    return "jack." + std::string(JackName(jack));
}

// Reads the first two bytes as little-endian; a value shorter than two bytes reads as 0, e.g.
// {0x02, 0x00} gives 2.
std::uint16_t U16(const Bytes& b) {
    return static_cast<std::uint16_t>(b.size() >= 2 ? b[0] | b[1] << 8 : 0);
}

// Replaces the whole reply; it does not patch bytes inside what the driver sent.
void PutU16(Bytes& b, std::uint16_t v) {
    b = LittleEndian(v, 2);
}

// General items: 1 is the channel mask, 6 the centre/subwoofer swap, and 24 and 25 the outputs of
// the two universal-audio-jack connectors.
constexpr std::uint32_t kGeneralMask = 1, kGeneralSwap = 6, kGeneralUajOutput = 24;
constexpr std::uint32_t kUniversalTypeFirst = 29;
// Searched in this order; the first set holding the item decides.
constexpr const char* kGeneralSets[] = {"J", "I"};

// The codec channels of a pair, left then right.
std::array<std::size_t, 2> ChannelsOf(ChannelPair pair, bool swapCenterLfe) {
    // With the swap on, the centre/LFE pair takes its left sample from codec channel 3 and its
    // right from 2. Front and every other pair use channels 0 and 1.
    switch (pair) {
    case ChannelPair::CenterLfe:
        return swapCenterLfe ? std::array<std::size_t, 2>{3, 2} : std::array<std::size_t, 2>{2, 3};
    case ChannelPair::Back:
        return {4, 5};
    case ChannelPair::Side:
        return {6, 7};
    default:
        return {0, 1};
    }
}

} // namespace

// A setting of 1..3 uses that measurement resistor only when the jack has them; otherwise the
// source resistance applies. Worked example: a 32 Ohm headphone on a 100 Ohm output gives 32 / 132
// = 0.242.
double AnalogCodec::ContactRatio(const JackSpec& jack, std::optional<double> deviceOhms,
                                 int setting) {
    const double rs = setting >= 1 && setting <= 3 && jack.measureOhms
                          ? (*jack.measureOhms)[static_cast<std::size_t>(setting - 1)]
                          : jack.sourceOhms;
    std::optional<double> load = deviceOhms;
    // The device and the jack's own network are in parallel. A 10 kOhm speaker with a 20 kOhm
    // shunt gives 6667 Ohm, so behind 100 Ohm r = 0.985. An open contact leaves the shunt alone,
    // and with neither the ratio is 1.
    if (jack.shuntOhms)
        load = load ? *load * *jack.shuntOhms / (*load + *jack.shuntOhms) : *jack.shuntOhms;
    return load ? *load / (rs + *load) : 1.0;
}

double AnalogCodec::ExpectedLevel(const JackSpec& jack, const JackDevice& device, int setting) {
    const double l = ContactRatio(jack, device.tipOhms, setting);
    const double r = ContactRatio(jack, device.ringOhms, setting);
    // Averages the power ratios of both contacts. Example: a 100 Ohm jack with 800 Ohm on the tip
    // (r = 0.889) and 0 Ohm on the ring gives 10 log10(0.79 / 2) = -4.03 dB.
    return 10.0 * std::log10((l * l + r * r) / 2.0);
}

void AnalogCodec::Load(MachineDb& db) {
    for (std::size_t i = 0; i < kJackCount; ++i) {
        const JackSpec& jack = spec_.jacks[i];
        // Reset first, so an absent jack, or a stored name FindJackDevice does not know, ends up
        // as nothing.
        plugged_[i] = &JackDeviceOf(DeviceKind::Nothing);
        if (!jack.present)
            continue;
        std::string name = jack.plugged;
        // A device stored by Plug overrides the profile's default.
        if (auto stored = db.GetState(PlugKey(jack.id)))
            name.assign(stored->begin(), stored->end());
        if (const JackDevice* d = FindJackDevice(name))
            plugged_[i] = d;
    }
    LoadOutputState(db);
    // Accepted only at exactly 28 bytes, the seven 32-bit fields SaveSenseState writes in this
    // order; any other size keeps the current members.
    if (auto s = db.GetState("analog.sense"); s && s->size() == 7 * 4) {
        sensing_ = ReadU32(*s, 0) != 0;
        route_ = ReadU32(*s, 4);
        lineInDriven_ = ReadU32(*s, 8) != 0;
        micInDriven_ = ReadU32(*s, 12) != 0;
        for (std::size_t k = 0; k < 3; ++k)
            settings_[k] = ReadU32(*s, 16 + 4 * k);
    }
}

void AnalogCodec::LoadOutputState(MachineDb& db) {
    Bytes v;
    // The 8-byte record from OnGeneralSet wins over the driver's own items.
    if (auto s = db.GetState("analog.general"); s && s->size() == 8) {
        channelMask_ = ReadU32(*s, 0);
        swap_ = ReadU32(*s, 4) != 0;
    } else {
        // Nothing written yet: the driver's own start values.
        for (const char* set : kGeneralSets)
            if (db.GetItem(set, kGeneralMask, "", v) && v.size() >= 4) {
                channelMask_ = ReadU32(v, 0);
                // The swap reads as off unless the same set also holds item 6.
                swap_ = db.GetItem(set, kGeneralSwap, "", v) && v.size() >= 4 && ReadU32(v, 0);
                break;
            }
    }
    std::array<std::uint16_t, 3> types{};
    bool universal = true;
    // All three universal type items must exist; the first missing one ends the loop and leaves
    // universal_ empty.
    for (std::size_t k = 0; k < 3 && universal; ++k) {
        universal = db.GetItem("G", kUniversalTypeFirst + static_cast<std::uint32_t>(k), "", v);
        types[k] = U16(v);
    }
    universal_ = universal ? std::optional(types) : std::nullopt;
    for (std::uint32_t c = 0; c < 2; ++c) {
        // A missing function item reads as 0, which is never 2, so that connector stays off.
        uajFunction_[c] = db.GetItem("G", kUajFunctionFirstItem + c, "", v) ? U16(v) : 0;
        uajOutput_[c] = false;
        for (const char* set : kGeneralSets)
            if (db.GetItem(set, kGeneralUajOutput + c, "", v)) {
                uajOutput_[c] = ReadU32(v, 0) != 0;
                break;
            }
    }
    hd_ = false;
    for (std::size_t p = 0; p < hdSwitch_.size(); ++p) {
        // A position with no H item holds -1; hd_ is set when any position has one.
        hdSwitch_[p] = db.GetItem("H", static_cast<std::uint32_t>(p), "", v) ? U16(v) : -1;
        hd_ = hd_ || hdSwitch_[p] >= 0;
    }
}

void AnalogCodec::OnGeneralSet(MachineDb& db, std::uint32_t item, const Bytes& value) {
    // Connector outputs change only memory; Load takes them from the general items again.
    if (item == kGeneralUajOutput || item == kGeneralUajOutput + 1) {
        uajOutput_[item - kGeneralUajOutput] = ReadU32(value, 0) != 0;
        return;
    }
    if (item != kGeneralMask && item != kGeneralSwap)
        return;
    if (item == kGeneralMask)
        channelMask_ = ReadU32(value, 0);
    else
        swap_ = ReadU32(value, 0) != 0;
    // Every mask or swap change rewrites both fields, so the stored record is always complete.
    Bytes b;
    WriteU32(b, 0, channelMask_);
    WriteU32(b, 4, swap_ ? 1u : 0u);
    db.PutState("analog.general", b);
}

void AnalogCodec::OnJackSwitchSet(std::uint32_t item, const Bytes& value) {
    // Positions that had no H item at load stay -1, so a later write cannot enable them.
    if (item < hdSwitch_.size() && hdSwitch_[item] >= 0)
        hdSwitch_[item] = U16(value);
}

ChannelPair AnalogCodec::OutputPair(JackId jack) const {
    const JackRole& role = kJackRoles[static_cast<std::size_t>(jack)];
    // Precedence: absent jack, then a universal-audio-jack connector, then HD switches, then
    // universal jack types, then the AC97 role.
    if (!spec_.Jack(jack))
        return ChannelPair::None;
    if (const auto c = UajConnectorOf(jack))
        return uajFunction_[*c] == 2 && uajOutput_[*c] ? ChannelPair::Front : ChannelPair::None;
    bool output = false;
    if (hd_) {
        // Only switch value 1 makes an HD jack an output.
        output = role.hdPosition && hdSwitch_[*role.hdPosition] == 1;
    } else if (universal_ && role.universal) {
        // role.universal counts from 1; 0 means not universal and falls through to the AC97 roles.
        const std::uint16_t type = (*universal_)[static_cast<std::size_t>(role.universal - 1)];
        if (type == kUniversalCenterLfe && role.universal == 3)
            return ChannelPair::CenterLfe;
        // A third jack set as a plain output carries the front pair, as a headphone would.
        if (type == kUniversalOutput)
            return role.universal == 3 ? ChannelPair::Front : role.pair;
        return ChannelPair::None;
    } else {
        switch (role.ac97) {
        case Ac97Role::Output:
            output = true;
            break;
        case Ac97Role::Input:
            break;
        case Ac97Role::LineInShared:
            output = mixer_.lineInIsOutput;
            break;
        case Ac97Role::MicInShared:
            output = mixer_.micInIsOutput;
            break;
        }
    }
    return output ? role.pair : ChannelPair::None;
}

void AnalogCodec::JackOutputs(std::span<const std::vector<float>> outputs, std::size_t frames,
                              JackSignals* drive, JackSignals* atDevice) const {
    for (std::size_t j = 0; j < kJackCount; ++j) {
        const JackSpec& jack = spec_.jacks[j];
        const ChannelPair pair = OutputPair(jack.id);
        const std::vector<float>* out = pair != ChannelPair::None && jack.render < outputs.size()
                                            ? &outputs[jack.render]
                                            : nullptr;
        // Targets are cleared for every jack, so jacks that are not outputs come back empty.
        if (drive)
            (*drive)[j].clear();
        if (atDevice)
            (*atDevice)[j].clear();
        // Skipped when the render device index has no buffer or the buffer holds fewer than frames
        // × kCodecChannels samples.
        if (!out || out->size() < frames * kCodecChannels)
            continue;
        const auto channels = ChannelsOf(pair, swap_);
        float gain[2], load[2];
        const JackDevice& device = Plugged(jack.id);
        // The universal audio jack's connectors play after the master volume.
        const double level = mixer_.waveGain * (UajConnectorOf(jack.id) ? mixer_.masterGain : 1.0);
        for (std::size_t c = 0; c < 2; ++c) {
            // A cleared mask bit mutes that channel while the other side still plays.
            const bool open = (channelMask_ & kChannelMaskBits[channels[c]]) != 0;
            gain[c] = open ? static_cast<float>(level) : 0.0f;
            // The load ratio uses setting 0, the jack's plain source resistance; with 32 Ohm on a
            // 100 Ohm jack, atDevice is 0.242 times drive.
            load[c] = static_cast<float>(
                ContactRatio(jack, c == 0 ? device.tipOhms : device.ringOhms, 0));
        }
        // Both targets get the same samples; only atDevice is scaled by the contact's load ratio.
        for (JackSignals* target : {drive, atDevice}) {
            if (!target)
                continue;
            std::vector<float>& signal = (*target)[j];
            signal.resize(frames * 2);
            for (std::size_t f = 0; f < frames; ++f)
                for (std::size_t c = 0; c < 2; ++c)
                    signal[f * 2 + c] = (*out)[f * kCodecChannels + channels[c]] * gain[c] *
                                        (target == atDevice ? load[c] : 1.0f);
        }
    }
}

void AnalogCodec::SaveSenseState(MachineDb& db) const {
    Bytes b;
    // The order must match the offsets Load reads; each bool is stored as 0 or 1.
    for (std::uint32_t v : {std::uint32_t{sensing_}, route_, std::uint32_t{lineInDriven_},
                            std::uint32_t{micInDriven_}, settings_[0], settings_[1], settings_[2]})
        WriteU32(b, b.size(), v);
    db.PutState("analog.sense", b);
}

const JackDevice& AnalogCodec::Plugged(JackId jack) const {
    const JackDevice* d = plugged_[static_cast<std::size_t>(jack)];
    // plugged_ is null before Load, so the fallback is nothing.
    return d ? *d : JackDeviceOf(DeviceKind::Nothing);
}

bool AnalogCodec::Plug(MachineDb& db, JackId jack, const std::string& device, std::string& error) {
    if (!spec_.Jack(jack)) {
        error = "the machine has no jack \"" + std::string(JackName(jack)) + "\"";
        return false;
    }
    const JackDevice* d = FindJackDevice(device);
    if (!d) {
        error = "unknown device \"" + device + "\" (" + JackDeviceNames() + ")";
        return false;
    }
    // The name is stored before memory is changed, so a failed write keeps the previous device.
    if (!db.PutState(PlugKey(jack), Bytes(device.begin(), device.end()))) {
        error = "cannot store what is plugged";
        return false;
    }
    plugged_[static_cast<std::size_t>(jack)] = d;
    return true;
}

bool AnalogCodec::OnSet(MachineDb& db, std::uint32_t item, const Bytes& value) {
    const std::uint16_t v = U16(value);
    // Only item 12 can refuse. UAJ function and universal type changes return without saving the
    // sense record, and unknown items are accepted unchanged.
    switch (item) {
    case 10:
        if (v == kEnterSensing)
            sensing_ = true;
        break;
    case 11:
        if (v == 1) {
            // Leaving sensing also clears the route, so CaptureInput falls back to the line input.
            sensing_ = false;
            route_ = 0;
        }
        break;
    case 12: {
        // Only a route to a jack the board has.
        const auto route = FindSenseRoute(v);
        if (!route || !spec_.Jack(route->jack))
            return false;
        route_ = v;
        break;
    }
    case 26:
        lineInDriven_ = v != 0;
        break;
    case 27:
        micInDriven_ = v != 0;
        break;
    case kUajFunctionFirstItem:
    case kUajFunctionFirstItem + 1:
        uajFunction_[item - kUajFunctionFirstItem] = v;
        return true;
    case 29:
    case 30:
    case 31:
        // Kept only when the universal items were present at load.
        if (universal_)
            (*universal_)[item - kUniversalTypeFirst] = v;
        return true;
    case 32:
    case 33:
    case 34:
        settings_[item - 32] = v;
        break;
    default:
        return true;
    }
    SaveSenseState(db);
    return true;
}

void AnalogCodec::OnGet(std::uint32_t item, Bytes& value) const {
    // The codes below replace what the driver would have read.
    const auto kindAt = [this](JackId j) { return Plugged(j).kind; };
    switch (item) {
    case 0: // line out, as the codec reports it
        if (spec_.Jack(JackId::LineOut)) {
            const DeviceKind k = kindAt(JackId::LineOut);
            PutU16(value, k == DeviceKind::PowerSpeaker ? 5 : k == DeviceKind::Headphone ? 6 : 2);
        }
        return;
    case 1: // line in: a signal source on the jack while it is an input
        if (spec_.Jack(JackId::LineIn)) {
            // While sensing, the driver's own line-in drive item decides, not the mixer routing.
            const bool output = sensing_ ? lineInDriven_ : LineInIsOutput();
            const bool source = kindAt(JackId::LineIn) == DeviceKind::LineSource && !output;
            // Keeps the driver's upper twelve bits and replaces the low nibble, e.g. 0x0130 with a
            // source becomes 0x0135.
            PutU16(value, static_cast<std::uint16_t>((U16(value) & ~0xFu) | (source ? 5u : 2u)));
        }
        return;
    case 2:
        if (spec_.Jack(JackId::MicIn))
            PutU16(value, kindAt(JackId::MicIn) == DeviceKind::Microphone ? 3 : 2);
        return;
    default:
        for (const JackSpec& j : spec_.jacks)
            if (j.present && j.presenceItem == item)
                PutU16(value, kindAt(j.id) == DeviceKind::Nothing ? 0 : 1);
        return;
    }
}

float AnalogCodec::Noise() {
    // Linear congruential step; unsigned arithmetic wraps modulo 2^32.
    noiseState_ = noiseState_ * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23, minus 1, span [-1, 1) before scaling; a state of 0x80000000
    // gives 0.
    return (static_cast<float>(noiseState_ >> 8) / 8388608.0f - 1.0f) *
           static_cast<float>(spec_.inputNoise);
}

void AnalogCodec::CaptureInput(std::span<const std::vector<float>> outputs, std::size_t frames,
                               float* stereo) {
    // What the jack's device plays into it (a line source's programme) and how the codec
    // drives it, through the divider of each contact.
    const JackSpec* jack = nullptr;
    std::optional<SenseRoute> route;
    bool driven = false;
    double gain = 1.0;
    int setting = 0;
    // A route naming an unknown route or a missing jack falls through to the line-input case.
    if (sensing_ && (route = FindSenseRoute(route_)) && (jack = spec_.Jack(route->jack))) {
        driven = route->drive == SenseDrive::Always ||
                 (route->drive == SenseDrive::WhenLineInIsOutput && lineInDriven_) ||
                 (route->drive == SenseDrive::WhenMicInIsOutput && micInDriven_);
        // Example: 12 dB of attenuation gives 10^(-0.6) = 0.251.
        gain = std::pow(10.0, -spec_.senseAttenuationDb / 20.0);
        if (route->setting)
            setting = static_cast<int>(settings_[static_cast<std::size_t>(route->setting - 1)]);
    } else if (const JackSpec* lineIn = spec_.Jack(JackId::LineIn); lineIn && !LineInIsOutput()) {
        jack = lineIn; // recording from the line input
    }
    // With no jack both ratios are 1 and nothing is driven, so node is 0 and only noise is
    // recorded.
    const JackDevice& device = jack ? Plugged(jack->id) : JackDeviceOf(DeviceKind::Nothing);
    const double ratio[2] = {jack ? ContactRatio(*jack, device.tipOhms, setting) : 1.0,
                             jack ? ContactRatio(*jack, device.ringOhms, setting) : 1.0};
    const std::vector<float>* out =
        driven && jack->render < outputs.size() ? &outputs[jack->render] : nullptr;
    // route->pair counts from 1: pair 2 reads codec channels 2 and 3. It is read only when driven,
    // which implies a route.
    const std::size_t first = driven ? static_cast<std::size_t>(2 * (route->pair - 1)) : 0;
    const double step = 2.0 * std::numbers::pi * device.programHz / kDeviceRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double program = device.programAmplitude * std::sin(programPhase_);
        // The phase carries across calls, so the device's tone stays continuous from period to
        // period; fmod keeps it small.
        programPhase_ = std::fmod(programPhase_ + step, 2.0 * std::numbers::pi);
        for (std::size_t c = 0; c < 2; ++c) {
            // Frames beyond the buffer contribute no drive.
            const double drive = out && out->size() >= (i + 1) * kCodecChannels
                                     ? (*out)[i * kCodecChannels + first + c] * mixer_.waveGain
                                     : 0.0;
            // The codec's drive passes through the ratio and the device's programme through the
            // rest. A 0.5 Ohm source on a 100 Ohm jack with a 20 kOhm shunt gives r ≈ 0.005, so
            // about 99.5 % of the programme reaches the input.
            const double node = drive * ratio[c] + program * (1.0 - ratio[c]);
            stereo[i * 2 + c] = static_cast<float>(node * gain) + Noise();
        }
    }
}

} // namespace vhw
