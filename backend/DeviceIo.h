#pragma once
// The machine's audio devices as device-interface enumeration lists them, and device I/O control
// on their interfaces, answered by the codec driver.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct DeviceInterfaces {
    std::string instanceId;
    std::vector<std::string> paths; // its audio interfaces, in enumeration order
};

class DeviceIo {
  public:
    virtual ~DeviceIo() = default;

    virtual std::vector<DeviceInterfaces> AudioDevices() const = 0;
    // Whether the path (compared without regard to case) names an interface that opens.
    virtual bool HasInterface(std::string_view path) const = 0;
    // One DeviceIoControl on the interface. `out` is the caller's output buffer: the data of a
    // property GET, or the value of a property SET. False when the driver refuses the request.
    virtual bool IoControl(std::string_view path, std::uint32_t code, const std::uint8_t* in,
                           std::uint32_t inSize, std::uint8_t* out, std::uint32_t outSize,
                           std::uint32_t* returned) = 0;
    // The mixer controls the driver changed by itself since the last call, as a driver that
    // switches shared jacks with the speaker channels does; their change notices are due.
    virtual std::vector<std::uint32_t> TakeDriverMixerChanges() { return {}; }

  protected:
    DeviceIo() = default;
    DeviceIo(const DeviceIo&) = default;
    DeviceIo& operator=(const DeviceIo&) = default;
};

} // namespace backend
