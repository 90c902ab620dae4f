#pragma once
// What can be plugged into a jack, as the codec's output stage sees it at the sensing tone:
// the impedance on the tip (left) and ring (right) contacts, and any signal the device drives
// back into the jack itself.
#include <optional>
#include <string>
#include <string_view>

namespace vhw {

enum class DeviceKind { Nothing, PowerSpeaker, Headphone, Microphone, LineSource };

struct JackDevice {
    std::string_view name;
    DeviceKind kind;
    std::optional<double> tipOhms, ringOhms; // nothing: open contact
    double programAmplitude;                 // of full scale; its own signal, for sources
    double programHz;
};

const JackDevice* FindJackDevice(std::string_view name);
const JackDevice& JackDeviceOf(DeviceKind kind);
// "nothing, power-speaker, ..." for messages.
std::string JackDeviceNames();

} // namespace vhw
