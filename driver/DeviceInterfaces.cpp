// Finding the codec's device interfaces: the wave interface every request goes to, and on HD
// codecs the front headphone interface.
#include "driver/IdentityTables.h"
#include "driver/Transport.h"

#include "platform/DeviceIo.h"

#include <algorithm>
#include <cctype>

namespace driver {
namespace {

// Upper-cases so that hardware ids and suffixes match in any case; the unsigned char cast keeps
// toupper defined for bytes above 127.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Reads the text after the block's first four bytes, up to its terminator; a block of four bytes
// or fewer gives an empty path.
std::string PathOf(const std::vector<std::uint8_t>& detail) {
    return detail.size() > 4 ? std::string(reinterpret_cast<const char*>(detail.data() + 4))
                             : std::string{};
}

} // namespace

// Finds the first present audio device whose instance id contains the row's hardware id, then the
// first of its interfaces whose path contains the suffix. Returns 1 with detail filled and the
// instance id kept, otherwise 0 with detail empty.
int Transport::FindDeviceInterface(int row, std::vector<std::uint8_t>& detail) {
    detail.clear();
    auto list = platform::DeviceInfoList::ForClass(
        platform::KSCATEGORY_AUDIO, platform::DIGCF_PRESENT | platform::DIGCF_DEVICEINTERFACE);
    if (!list.IsValid())
        return 0;
    const std::string wanted = Upper(std::string(ControllerTableRow(row).hardwareId));
    platform::DeviceInfo device;
    bool matched = false;
    std::string instanceId;
    for (platform::DWORD i = 0; list.EnumDevice(i, device); ++i) {
        platform::DWORD required = 0;
        // Asks for the size first; a zero size or a failed read ends the search as no match.
        list.GetInstanceId(device, nullptr, 0, &required);
        if (required == 0)
            break;
        std::vector<char> buffer(required);
        if (!list.GetInstanceId(device, buffer.data(), required, nullptr))
            break;
        instanceId.assign(buffer.data());
        if (Upper(instanceId).find(wanted) != std::string::npos) {
            matched = true;
            break;
        }
    }
    if (!matched)
        return 0;
    // Rows before the first HD row take any interface whose path contains WAVE, whatever the front
    // flag says.
    const char* suffix = row < kFirstHdAudioRow ? "WAVE"
                         : useFrontInterface_   ? "FRONTPANELHEADPHONEWAVE"
                                                : "REARLINEOUTWAVE";
    platform::DeviceInterfaceData itf;
    for (platform::DWORD k = 0; list.EnumInterface(device, k, itf); ++k) {
        platform::DWORD required = 0;
        list.GetInterfaceDetail(itf, nullptr, 0, &required);
        // One unreadable interface ends the search with 0 rather than trying the next.
        if (required <= 4)
            return 0;
        std::vector<std::uint8_t> block(required);
        if (!list.GetInterfaceDetail(itf, block.data(), required, nullptr))
            return 0;
        if (Upper(PathOf(block)).find(suffix) != std::string::npos) {
            detail = std::move(block);
            instanceId_ = instanceId;
            return 1;
        }
    }
    return 0;
}

int Transport::EnsureInterfacePaths() {
    // Found once and kept, so later calls do no enumeration.
    if (!waveDetail_.empty())
        return 1;
    useFrontInterface_ = false;
    if (!FindDeviceInterface(controllerRow_, waveDetail_))
        return 0;
    // The front lookup's result is not checked, so frontDetail_ stays empty when there is none.
    // The flag is reset so that later lookups, discovery's included, look for the rear interface.
    useFrontInterface_ = true;
    FindDeviceInterface(controllerRow_, frontDetail_);
    useFrontInterface_ = false;
    return 1;
}

std::string Transport::WaveInterfacePath() const {
    return PathOf(waveDetail_);
}

std::string Transport::FrontWaveInterfacePath() const {
    return PathOf(frontDetail_);
}

} // namespace driver
