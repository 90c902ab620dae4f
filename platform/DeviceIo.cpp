/*
 * Answers device enumeration and I/O control from the current simulated machine's device model.
 * DeviceInfoList copies the audio devices' instance ids and interface paths when built, and its
 * calls address them by index. DeviceHandle keeps an interface path and forwards control codes for
 * it. Failures record a code in a per-thread last error, read with GetLastDeviceError, and every
 * Open call is counted.
 */
#include "platform/DeviceIo.h"

#include "platform/MachineContext.h"
#include "platform/MixerChange.h"

#include <atomic>
#include <cstring>

namespace platform {
namespace {

// Per thread, so a failure on one thread never overwrites another thread's code.
thread_local DWORD gLastError = 0;
// Atomic, so counts from concurrent opens are not lost.
std::atomic<std::uint64_t> gOpenCount{0};
constexpr DWORD kErrorFileNotFound = 2, kErrorInvalidFunction = 1, kErrorInsufficientBuffer = 122,
                kErrorNoMoreItems = 259;

bool Fail(DWORD error) {
    gLastError = error;
    return false;
}

} // namespace

DeviceInfoList DeviceInfoList::ForClass(const GUID& interfaceClass, DWORD flags) {
    DeviceInfoList list;
    const auto machine = CurrentBackend();
    // Only audio interfaces exist on this machine; any other class lists nothing.
    if (!machine || !(flags & DIGCF_DEVICEINTERFACE))
        return list;
    // IsValid is true from here even for a class other than audio; only a missing machine or a
    // missing interface flag leaves the list invalid.
    list.valid_ = true;
    if (!(interfaceClass == KSCATEGORY_AUDIO))
        return list;
    for (auto& dev : machine->devices().AudioDevices())
        list.devices_.push_back({std::move(dev.instanceId), std::move(dev.paths)});
    return list;
}

bool DeviceInfoList::EnumDevice(DWORD index, DeviceInfo& out) const {
    if (!valid_ || index >= devices_.size())
        return Fail(kErrorNoMoreItems);
    // The index is the whole device handle; each later call checks it against the list again.
    out.index = index;
    return true;
}

bool DeviceInfoList::GetInstanceId(const DeviceInfo& device, char* buffer, DWORD size,
                                   DWORD* required) const {
    if (!valid_ || device.index >= devices_.size())
        return Fail(kErrorInvalidFunction);
    const std::string& id = devices_[device.index].instanceId;
    const auto need = static_cast<DWORD>(id.size() + 1);
    // Set before the buffer check, so a first call with no buffer learns the size: an id of 3
    // characters needs 4.
    if (required)
        *required = need;
    if (!buffer || size < need)
        return Fail(kErrorInsufficientBuffer);
    std::memcpy(buffer, id.c_str(), need);
    return true;
}

bool DeviceInfoList::EnumInterface(const DeviceInfo& device, DWORD index,
                                   DeviceInterfaceData& out) const {
    if (!valid_ || device.index >= devices_.size() || index >= devices_[device.index].paths.size())
        return Fail(kErrorNoMoreItems);
    out = {device.index, index};
    return true;
}

bool DeviceInfoList::GetInterfaceDetail(const DeviceInterfaceData& itf, void* detail, DWORD size,
                                        DWORD* required) const {
    if (!valid_ || itf.device >= devices_.size() || itf.index >= devices_[itf.device].paths.size())
        return Fail(kErrorInvalidFunction);
    const std::string& path = devices_[itf.device].paths[itf.index];
    // Example: a path of 10 characters needs 4 + 10 + 1 = 15 bytes.
    const auto need = static_cast<DWORD>(4 + path.size() + 1);
    if (required)
        *required = need;
    if (!detail || size < need)
        return Fail(kErrorInsufficientBuffer);
    auto* bytes = static_cast<std::uint8_t*>(detail);
    const DWORD headerSize = 5; // size field plus one character, as the block's own size says
    std::memcpy(bytes, &headerSize, 4);
    std::memcpy(bytes + 4, path.c_str(), path.size() + 1);
    return true;
}

DeviceHandle DeviceHandle::Open(const char* interfacePath) {
    DeviceHandle h;
    // Counted before any check, so failed opens count too.
    ++gOpenCount;
    const auto machine = CurrentBackend();
    if (!machine || !interfacePath || !machine->devices().HasInterface(interfacePath)) {
        Fail(kErrorFileNotFound);
        return h;
    }
    h.path_ = interfacePath;
    h.open_ = true;
    return h;
}

BOOL DeviceHandle::IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize,
                             DWORD* returned) {
    if (returned)
        *returned = 0;
    const auto machine = CurrentBackend();
    if (!machine || !open_ ||
        !machine->devices().IoControl(path_, code, static_cast<const std::uint8_t*>(in), inSize,
                                      static_cast<std::uint8_t*>(out), outSize, returned))
        return Fail(kErrorInvalidFunction);
    // The driver may have switched mixer controls itself: their listeners hear of it.
    for (const std::uint32_t control : machine->devices().TakeDriverMixerChanges())
        if (const auto where = machine->mixers().Find(control))
            NotifyMixerControlChange(where->device, control);
    // 1 is the BOOL true value; failures return 0 through Fail.
    return 1;
}

DWORD GetLastDeviceError() {
    return gLastError;
}

std::uint64_t DeviceOpenCount() {
    return gOpenCount;
}

} // namespace platform
