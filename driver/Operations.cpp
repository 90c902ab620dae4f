// The named driver operations that do more than send one value.
#include "driver/Operations.h"

namespace driver {
namespace {

// The private control codes: five status words, and the dual-state block read and written.
constexpr std::uint32_t kCodePrivateStatus = 0x1DDC90;
constexpr std::uint32_t kCodeGetDualState = 0x1DDC94;
constexpr std::uint32_t kCodeSetDualState = 0x1DDC98;

// The size of a property description answered to a basic-support request.
constexpr std::uint32_t kBasicSupportSize = 40;
constexpr std::uint32_t kDescriptionSetSupported = 2;

// The listener flags the environment list writes before choosing an environment.
constexpr std::uint32_t kEaxEnvironmentFlags = 31;

} // namespace

void Operations::ApplyEaxEnvironment(std::uint32_t environment, EaxListenerBlock& block) {
    if (!transport_.EnsureInterfacePaths())
        return;
    Write(item::kEaxFlags, kEaxEnvironmentFlags);
    Write(item::kEaxEnvironment, environment);
    Read(item::kEaxAllParameters, block);
}

int Operations::SetEnvironmentEffect(std::int32_t on) {
    const int ok = Write(item::kEnvironmentEffect, on);
    environmentState_ = ok ? on : 0;
    return ok;
}

int Operations::GetJackPresence(int jack, std::uint16_t& v) {
    // Line out, line in and mic in have their own items; the front jacks share the universal
    // connectors' presence words, and the front mic has its own.
    static constexpr ItemId kItems[] = {item::JackPlugged(0),      item::JackPlugged(1),
                                        item::JackPlugged(2),      item::ConnectorPlugged(0),
                                        item::ConnectorPlugged(1), item::kFrontMicPlugged};
    if (jack < 0 || jack >= static_cast<int>(std::size(kItems)))
        return 0;
    return Read(kItems[jack], v);
}

int Operations::StartUajDetection(std::uint32_t connector) {
    if (!transport_.EnsureInterfacePaths())
        return 0;
    if (connector != 1 && connector != 2)
        return 1;
    return Write(item::UajDetect(Connector(connector)), std::uint8_t{0});
}

int Operations::SetAc97SpdifPassThrough(std::int32_t on) {
    if (!transport_.EnsureInterfacePaths())
        return 0;
    // Newer drivers switch pass-through through set O; the item is not theirs to write.
    if (transport_.AlternateGeneralSet())
        return 0;
    return Write(item::kAc97SpdifPassThrough, on);
}

int Operations::PinEnabled(std::uint32_t position) {
    std::int16_t v = 0;
    return Read(item::PinOutputSwitch(position), v) && v > 0;
}

int Operations::SetPinFunction(std::uint32_t position, const PinFunctionRecord& record) {
    if (!Write(item::PinFunctionRecord(position), record))
        return 0;
    // Speaker and headphone functions drive the jack, line in and microphone listen; any other
    // function keeps the switch as it is.
    std::uint16_t output;
    if (record.function < 3)
        output = 1;
    else if (record.function == 8 || record.function == 10)
        output = 0;
    else
        output = static_cast<std::uint16_t>(PinEnabled(position));
    return SetPinOutput(position, output);
}

int Operations::ProbeGlobalReverb() {
    if (!transport_.EnsureInterfacePaths())
        return 0;
    std::uint32_t description[kBasicSupportSize / 4] = {};
    if (!transport_.SendProperty(transport_.WaveInterfacePath(), GuidOf(item::kReverbOn.set),
                                 item::kReverbOn.number, kFlagBasicSupport, description,
                                 kBasicSupportSize))
        return 0;
    return (description[0] & kDescriptionSetSupported) ? 1 : 0;
}

std::string Operations::SpeakerNodePath() const {
    return transport_.UseFrontInterface() ? transport_.FrontWaveInterfacePath()
                                          : transport_.WaveInterfacePath();
}

int Operations::ReadSpeakerNode(ItemId id, std::uint32_t& v) {
    if (!transport_.EnsureInterfacePaths())
        return 0;
    const std::string path = SpeakerNodePath();
    std::uint32_t buffer = 0;
    if (path.empty() || !transport_.SendItem(path, id, Direction::Get, &buffer, sizeof buffer))
        return 0;
    v = buffer;
    return 1;
}

int Operations::WriteSpeakerNode(ItemId id, std::uint32_t v) {
    if (!transport_.EnsureInterfacePaths())
        return 0;
    const std::string path = SpeakerNodePath();
    return path.empty() ? 0 : transport_.SendItem(path, id, Direction::Set, &v, sizeof v);
}

int Operations::GetDriverText(std::uint32_t n, std::string& text) {
    std::array<char, 80> buffer{};
    if (!Read(item::DriverText(n), buffer))
        return 0;
    text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
    return 1;
}

int Operations::GetPrivateStatus(int index, std::uint32_t& v) {
    std::uint32_t status[5] = {};
    if (index < 0 || index > 4 ||
        !transport_.PrivateCode(kCodePrivateStatus, nullptr, 0, status, sizeof status))
        return 0;
    v = status[index];
    return 1;
}

int Operations::GetDualState() {
    DualStateBlock block{};
    if (!transport_.PrivateCode(kCodeGetDualState, nullptr, 0, block.data(), sizeof block))
        return 0;
    dualState_ = block;
    return 1;
}

int Operations::SetDualState() {
    return transport_.PrivateCode(kCodeSetDualState, dualState_.data(), sizeof dualState_, nullptr,
                                  0);
}

} // namespace driver
