// The property transport: one open, one request, one close per request.
#include "driver/Transport.h"

#include "driver/SizeTables.h"

#include "platform/DeviceIo.h"

namespace driver {

// Opens the path again for every request. Returns 1 only when the open and the property control
// both succeed. The byte count the control writes into `returned` is not passed back to the
// caller.
int Transport::SendProperty(const std::string& path, const GUID& set, std::uint32_t item,
                            std::uint32_t flags, void* buffer, std::uint32_t length) {
    platform::DeviceHandle device = platform::DeviceHandle::Open(path.c_str());
    if (!device.IsValid())
        return 0;
    // The request carries only the set, item and flags. The caller's buffer goes as the output
    // buffer for gets and sets alike, with exactly `length` bytes.
    PropertyRequest request{set, item, flags};
    platform::DWORD returned = 0;
    return device.IoControl(platform::IOCTL_KS_PROPERTY, &request, sizeof request, buffer, length,
                            &returned)
               ? 1
               : 0;
}

int Transport::SendPinProperty(const GUID& set, std::uint32_t flags, std::uint32_t item,
                               void* buffer, std::uint32_t length) {
    return SendProperty(WaveInterfacePath(), set, item, flags, buffer, length);
}

void Transport::ChooseGeneralSet(const std::string& path) {
    if (constructionComplete_)
        return;
    std::uint32_t probe = 0;
    if (SendProperty(path, kSetJ, item::kNewerDriverProbe.number, kFlagGet, &probe, sizeof probe) &&
        probe != 0) {
        generalSet_ = kSetJ;
        alternateGeneralSet_ = true;
    } else {
        // Back to set I; a driver once seen as the newer kind stays flagged.
        generalSet_ = kSetI;
    }
}

// Size checks happen before anything is sent. An item the table lacks, or one larger than
// `capacity`, returns 0. Listener item 0 returns 1 without a request. Only the table's byte count
// is sent, never the whole capacity.
int Transport::SendItem(const std::string& path, ItemId id, Direction dir, void* buffer,
                        std::size_t capacity) {
    const auto size = TableItemSize(id, dir);
    if (!size || size->bytes > capacity)
        return 0;
    if (size->noRequest)
        return 1;
    const std::uint32_t flags = dir == Direction::Get ? kFlagGet : kFlagSet;
    if (id.set == PropertySet::General) {
        ChooseGeneralSet(path);
        return SendProperty(path, generalSet_, id.number, flags, buffer, size->bytes);
    }
    return SendProperty(path, GuidOf(id.set), id.number, flags, buffer, size->bytes);
}

int Transport::SendItem(ItemId id, Direction dir, void* buffer, std::size_t capacity) {
    if (!EnsureInterfacePaths())
        return 0;
    return SendItem(WaveInterfacePath(), id, dir, buffer, capacity);
}

// Unlike SendItem, the control code and both buffer sizes pass through unchecked against the item
// table.
int Transport::PrivateCode(std::uint32_t code, void* in, std::uint32_t inSize, void* out,
                           std::uint32_t outSize) {
    if (!EnsureInterfacePaths())
        return 0;
    platform::DeviceHandle device = platform::DeviceHandle::Open(WaveInterfacePath().c_str());
    if (!device.IsValid())
        return 0;
    platform::DWORD returned = 0;
    const int ok = device.IoControl(code, in, inSize, out, outSize, &returned) ? 1 : 0;
    (void)platform::GetLastDeviceError(); // read, as the driver interface expects, not acted on
    return ok;
}

} // namespace driver
