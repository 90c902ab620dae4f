/*
 * Fills the board-flag input records from the registry, the driver client and the settings file.
 * Registry reads go through ReadValue, which leaves the caller's zeroed buffer untouched on any
 * failure, so a missing key or value yields false. The first gather takes the subsystem ids and
 * the output arrangement. The second takes the identity again along with controller and codec
 * data, the transport's general set, the [PAGES] settings and the caller's mixer findings, so its
 * result depends on when it is called.
 */
#include "boards/BoardFlagInputs.h"

#include "platform/PrivateProfile.h"
#include "platform/Registry.h"

#include <cstring>
#include <string_view>

namespace boards {
namespace {

// Reads up to `size` bytes into `buffer`, which keeps its contents when the read fails.
void ReadValue(platform::RootKey root, std::string_view path, std::string_view name, void* buffer,
               platform::DWORD size) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(root, path, key) != platform::ERROR_SUCCESS)
        return;
    key.QueryValue(name, nullptr, buffer, &size);
}

bool ReadRequestByte(std::string_view name) {
    std::uint8_t value = 0;
    // One byte is read, so a stored value counts as a request whenever its first byte is nonzero.
    ReadValue(platform::RootKey::CurrentUser, "Software\\Corvane\\AC97 Audio", name, &value, 1);
    return value != 0;
}

} // namespace

RegistryEditionValues ReadRegistryEditionValues() {
    RegistryEditionValues v;
    char layout[33] = {}; // 32 bytes of value and a terminator that is never overwritten
    ReadValue(platform::RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio", "Layout", layout, 32);
    // This is an exact comparison: only the two characters KX set the flag, and an absent value
    // leaves the buffer empty and the flag false.
    v.kxLayout = std::strcmp(layout, "KX") == 0;
    v.spdifOutRequest = ReadRequestByte("SpoutPage");
    v.powerPageRequest = ReadRequestByte("PmPage");
    return v;
}

FirstStageInputs GatherFirstStageInputs(driver::DriverClient& driver) {
    FirstStageInputs in;
    in.subsystemVendorId = driver.identity.SubsystemVendorId();
    in.subsystemId = driver.identity.SubsystemId();
    std::uint32_t arrangement = 0;
    if (driver.ops.GetOutputArrangement(arrangement))
        in.generalJ23 = arrangement;
    return in;
}

SecondStageInputs GatherSecondStageInputs(driver::DriverClient& driver,
                                          const RegistryEditionValues& registry,
                                          std::string_view settingsIniPath,
                                          const SpdifMixerFindings& mixer) {
    SecondStageInputs in;
    const driver::DeviceIdentity& id = driver.identity;
    in.board = {id.SubsystemVendorId(),
                id.SubsystemId(),
                {id.ControllerVendorId(), id.ControllerDeviceId()}};
    in.codecModel = id.CodecModel();
    in.revision = id.Codec().revision;
    in.alternateGeneralSet = driver.transport.AlternateGeneralSet();
    in.kxLayout = registry.kxLayout;
    in.spdifOutRequest = registry.spdifOutRequest;
    in.disableSpiPage =
        platform::GetPrivateProfileInt("PAGES", "DisableSpiPage", 0, settingsIniPath);
    in.disableSpoPage =
        platform::GetPrivateProfileInt("PAGES", "DisableSpoPage", 0, settingsIniPath);
    in.spdifInLinePresent = mixer.inLinePresent;
    in.spdifSwitchPresent = mixer.switchPresent;
    std::uint16_t outputMode = 0;
    // Only a result of exactly 1 counts as F1 answering; the mode read into outputMode is not
    // kept.
    in.propF1Answers = driver.ops.GetSpdifOutputMode(outputMode) == 1;
    return in;
}

} // namespace boards
