#include "vhw/JackDevices.h"

namespace vhw {
namespace {

constexpr JackDevice kDevices[] = {
    {"nothing", DeviceKind::Nothing, std::nullopt, std::nullopt, 0.0, 0.0},
    // The input of an amplifier.
    {"power-speaker", DeviceKind::PowerSpeaker, 10000.0, 10000.0, 0.0, 0.0},
    // Two 32-ohm earpieces; a passive speaker of the same class loads the jack alike.
    {"headphone", DeviceKind::Headphone, 32.0, 32.0, 0.0, 0.0},
    // An electret capsule on a mono plug: the tip meets the unbiased FET channel of the
    // capsule, the ring touches the plug's sleeve.
    {"microphone", DeviceKind::Microphone, 800.0, 0.1, 0.0, 0.0},
    // A line output: an op-amp under feedback holds the node, and plays its own programme
    // (a 1 kHz tone here) back into the jack.
    {"line-source", DeviceKind::LineSource, 0.5, 0.5, 0.1, 1000.0},
};

} // namespace

const JackDevice* FindJackDevice(std::string_view name) {
    for (const auto& d : kDevices)
        if (d.name == name)
            return &d;
    return nullptr;
}

const JackDevice& JackDeviceOf(DeviceKind kind) {
    for (const auto& d : kDevices)
        if (d.kind == kind)
            return d;
    return kDevices[0];
}

std::string JackDeviceNames() {
    std::string s;
    for (const auto& d : kDevices)
        s += (s.empty() ? "" : ", ") + std::string(d.name);
    return s;
}

} // namespace vhw
