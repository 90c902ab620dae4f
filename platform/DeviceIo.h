#pragma once
// Device interface enumeration and device I/O control, answered by the simulated PC's codec
// driver.
#include "platform/Guid.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr DWORD DIGCF_PRESENT = 0x2, DIGCF_DEVICEINTERFACE = 0x10;
constexpr DWORD IOCTL_KS_PROPERTY = 0x2F0003;

struct DeviceInfo {
    DWORD index = 0;
};
struct DeviceInterfaceData {
    DWORD device = 0, index = 0;
};

// The present devices that expose interfaces of one class, in enumeration order.
class DeviceInfoList {
  public:
    static DeviceInfoList ForClass(const GUID& interfaceClass, DWORD flags);
    bool IsValid() const { return valid_; }

    // False past the last device.
    bool EnumDevice(DWORD index, DeviceInfo& out) const;
    // Instance identifier into a buffer of `size` characters; *required is set to the size
    // needed (with the terminating zero). False when the buffer is too small.
    bool GetInstanceId(const DeviceInfo& device, char* buffer, DWORD size, DWORD* required) const;
    // False past the device's last interface of the list's class.
    bool EnumInterface(const DeviceInfo& device, DWORD index, DeviceInterfaceData& out) const;
    // Interface detail block: a 32-bit size field, then the zero-terminated path. With a
    // buffer too small (or none) it fails and reports the size needed in *required.
    bool GetInterfaceDetail(const DeviceInterfaceData& itf, void* detail, DWORD size,
                            DWORD* required) const;

  private:
    struct Device {
        std::string instanceId;
        std::vector<std::string> paths;
    };
    std::vector<Device> devices_;
    bool valid_ = false;
};

// An open device interface (CreateFile with OPEN_EXISTING). Closed when destroyed.
class DeviceHandle {
  public:
    static DeviceHandle Open(const char* interfacePath);
    DeviceHandle(DeviceHandle&& other) noexcept
        : path_(std::move(other.path_)), open_(other.open_) {
        other.open_ = false;
    }
    DeviceHandle& operator=(DeviceHandle&&) = delete;
    ~DeviceHandle() = default;

    bool IsValid() const { return open_; }
    BOOL IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize,
                   DWORD* returned);

  private:
    DeviceHandle() = default;
    std::string path_;
    bool open_ = false;
};

// The error code of the last failed device call on this thread (read, never acted on).
DWORD GetLastDeviceError();

// How many times this process has opened a device interface (for checks that a call sent
// nothing).
std::uint64_t DeviceOpenCount();

} // namespace platform
