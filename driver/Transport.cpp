// The property transport: one open, one request, one close per operation.
#include "driver/DriverClient.h"

#include "platform/DeviceIo.h"

#include <cstring>

namespace driver {
namespace {

const GUID& TableGuid(TableSet set) {
    switch (set) {
    case TableSet::EaxListener:
        return kSetEaxListener;
    case TableSet::A:
        return kSetA;
    case TableSet::B:
        return kSetB;
    case TableSet::C:
        return kSetC;
    case TableSet::E:
        return kSetE;
    case TableSet::F:
        return kSetF;
    case TableSet::G:
        return kSetG;
    case TableSet::General:
        break;
    }
    return kSetI; // the general set is chosen per request
}

} // namespace

std::string DriverClient::WaveInterfacePath() const {
    return waveDetail_.size() > 4
               ? std::string(reinterpret_cast<const char*>(waveDetail_.data() + 4))
               : std::string{};
}

std::string DriverClient::FrontWaveInterfacePath() const {
    return frontDetail_.size() > 4
               ? std::string(reinterpret_cast<const char*>(frontDetail_.data() + 4))
               : std::string{};
}

int DriverClient::SendProperty(const std::string& path, const GUID& set, std::uint32_t item,
                               std::uint32_t flags, void* buffer, std::uint32_t length) {
    platform::DeviceHandle device = platform::DeviceHandle::Open(path.c_str());
    if (!device.IsValid())
        return 0;
    PropertyRequest request{set, item, flags};
    platform::DWORD returned = 0;
    return device.IoControl(platform::IOCTL_KS_PROPERTY, &request, sizeof request, buffer, length,
                            &returned)
               ? 1
               : 0;
}

int DriverClient::SendPinProperty(const GUID& set, std::uint32_t flags, std::uint32_t item,
                                  void* buffer, std::uint32_t length) {
    return SendProperty(WaveInterfacePath(), set, item, flags, buffer, length);
}

void DriverClient::ChooseGeneralSet(const std::string& path) {
    if (constructionComplete_)
        return;
    std::uint32_t probe = 0;
    if (SendProperty(path, kSetJ, 19, kFlagGet, &probe, 4) && probe != 0) {
        generalSet_ = kSetJ;
        alternateGeneralSet_ = true;
    } else {
        // Back to set I; a driver once seen as the newer kind stays flagged.
        generalSet_ = kSetI;
    }
}

int DriverClient::SendTable(TableSet set, Direction dir, const std::string& path,
                            std::uint32_t item, void* buffer) {
    auto size = TableItemSize(set, dir, item);
    if (!size)
        return 0;
    if (size->noRequest)
        return 1;
    const std::uint32_t flags = dir == Direction::Get ? kFlagGet : kFlagSet;
    if (set == TableSet::General) {
        ChooseGeneralSet(path);
        return SendProperty(path, generalSet_, item, flags, buffer, size->bytes);
    }
    return SendProperty(path, TableGuid(set), item, flags, buffer, size->bytes);
}

int DriverClient::Explicit(const GUID& set, std::uint32_t item, std::uint32_t flags, void* buffer,
                           std::uint32_t length) {
    if (!EnsureInterfacePaths())
        return 0;
    return SendProperty(WaveInterfacePath(), set, item, flags, buffer, length);
}

int DriverClient::PrivateCode(std::uint32_t code, void* in, std::uint32_t inSize, void* out,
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
