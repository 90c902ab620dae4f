// The named driver operations: each fixes set, item, direction and size, makes sure the
// interface paths exist, and sends once.
#include "driver/DriverClient.h"

#include <cstring>

namespace driver {

int DriverClient::Get4(TableSet set, std::uint32_t item, std::int32_t& v) {
    if (!EnsureInterfacePaths())
        return 0;
    std::int32_t buffer = 0;
    if (!GetTable(set, WaveInterfacePath(), item, &buffer))
        return 0;
    v = buffer;
    return 1;
}

int DriverClient::Set4(TableSet set, std::uint32_t item, std::int32_t v) {
    if (!EnsureInterfacePaths())
        return 0;
    return SetTable(set, WaveInterfacePath(), item, &v);
}

template <typename T> int DriverClient::GetExplicit(const GUID& set, std::uint32_t item, T& v) {
    T buffer{};
    if (!Explicit(set, item, kFlagGet, &buffer, sizeof buffer))
        return 0;
    v = buffer;
    return 1;
}

template <typename T> int DriverClient::SetExplicit(const GUID& set, std::uint32_t item, T v) {
    return Explicit(set, item, kFlagSet, &v, sizeof v);
}

// --- Listener environment ----------------------------------------------------------------

int DriverClient::ProbeEaxListener(void* block56) {
    if (!EnsureInterfacePaths())
        return 0;
    return GetTable(TableSet::EaxListener, WaveInterfacePath(), 1, block56);
}

int DriverClient::GetEaxListener(std::uint32_t item, void* buffer) {
    if (!EnsureInterfacePaths())
        return 0;
    return GetTable(TableSet::EaxListener, WaveInterfacePath(), item, buffer);
}

int DriverClient::SetEaxListener(std::uint32_t item, const void* buffer) {
    if (!EnsureInterfacePaths())
        return 0;
    std::uint8_t copy[56] = {};
    auto size = TableItemSize(TableSet::EaxListener, Direction::Set, item);
    if (size && buffer)
        std::memcpy(copy, buffer, size->bytes);
    return SetTable(TableSet::EaxListener, WaveInterfacePath(), item, copy);
}

void DriverClient::ApplyEaxEnvironment(std::uint32_t environment, void* block56) {
    if (!EnsureInterfacePaths())
        return;
    const std::string path = WaveInterfacePath();
    std::uint32_t flags = 31;
    SetTable(TableSet::EaxListener, path, 15, &flags);
    SetTable(TableSet::EaxListener, path, 11, &environment);
    GetTable(TableSet::EaxListener, path, 1, block56);
}

// --- Sets B, E, F --------------------------------------------------------------------------

int DriverClient::SetPropB0(std::int32_t v) {
    const int ok = Set4(TableSet::B, 0, v);
    environmentState_ = ok ? v : 0;
    return ok;
}

int DriverClient::GetEqualizer(std::uint32_t item, void* buffer) {
    if (!EnsureInterfacePaths())
        return 0;
    return GetTable(TableSet::E, WaveInterfacePath(), item, buffer);
}

int DriverClient::SetEqualizer(std::uint32_t item, const void* buffer) {
    if (!EnsureInterfacePaths())
        return 0;
    std::uint8_t copy[120] = {};
    if (auto size = TableItemSize(TableSet::E, Direction::Set, item); size && buffer)
        std::memcpy(copy, buffer, size->bytes);
    return SetTable(TableSet::E, WaveInterfacePath(), item, copy);
}

int DriverClient::GetPropF(std::uint32_t item, std::int32_t& v) {
    if (!EnsureInterfacePaths())
        return 0;
    std::uint8_t buffer[4] = {};
    if (!GetTable(TableSet::F, WaveInterfacePath(), item, buffer))
        return 0;
    const auto size = TableItemSize(TableSet::F, Direction::Get, item);
    if (size && size->bytes == 2) {
        std::uint16_t half;
        std::memcpy(&half, buffer, 2);
        v = static_cast<std::int32_t>((static_cast<std::uint32_t>(v) & 0xFFFF0000u) | half);
    } else {
        std::memcpy(&v, buffer, 4);
    }
    return 1;
}

int DriverClient::SetPropF(std::uint32_t item, std::int32_t v) {
    return Set4(TableSet::F, item, v);
}

// --- Set G ---------------------------------------------------------------------------------

int DriverClient::GetPropG(std::uint32_t item, std::uint16_t& v) {
    if (!EnsureInterfacePaths())
        return 0;
    std::uint16_t buffer = 0;
    if (!GetTable(TableSet::G, WaveInterfacePath(), item, &buffer))
        return 0;
    v = buffer;
    return 1;
}

int DriverClient::SetPropG(std::uint32_t item, std::uint16_t v) {
    if (!EnsureInterfacePaths())
        return 0;
    return SetTable(TableSet::G, WaveInterfacePath(), item, &v);
}

int DriverClient::GetG(std::uint32_t item) {
    std::uint16_t v = 0;
    return GetPropG(item, v) ? v : 0;
}

int DriverClient::SetPropG4or5(int which) {
    if (!EnsureInterfacePaths())
        return 0;
    if (which != 1 && which != 2)
        return 1;
    std::uint8_t none = 0;
    return SetTable(TableSet::G, WaveInterfacePath(), which == 1 ? 4 : 5, &none);
}

int DriverClient::GetPropGMapped(int jack, std::uint16_t& v) {
    static constexpr std::uint32_t kItems[] = {13, 14, 15, 8, 9, 35};
    if (jack < 0 || jack > 5)
        return 0;
    return GetPropG(kItems[jack], v);
}

// --- General set -----------------------------------------------------------------------------

int DriverClient::GetGeneral0(CodecIdentity& id) {
    if (!EnsureInterfacePaths())
        return 0;
    std::uint16_t words[3] = {};
    if (!GetTable(TableSet::General, WaveInterfacePath(), 0, words))
        return 0;
    id = {words[0], words[1], words[2]};
    return 1;
}

int DriverClient::GetGeneral(std::uint32_t item, std::int32_t& v) {
    if (!EnsureInterfacePaths())
        return 0;
    std::uint8_t buffer[6] = {};
    if (!GetTable(TableSet::General, WaveInterfacePath(), item, buffer))
        return 0;
    const auto size = TableItemSize(TableSet::General, Direction::Get, item);
    if (size && size->bytes == 2) {
        // A 16-bit answer replaces only the low half of the caller's value.
        std::uint16_t half;
        std::memcpy(&half, buffer, 2);
        v = static_cast<std::int32_t>((static_cast<std::uint32_t>(v) & 0xFFFF0000u) | half);
    } else {
        std::memcpy(&v, buffer, 4);
    }
    return 1;
}

int DriverClient::SetGeneral(std::uint32_t item, std::int32_t v) {
    if (!EnsureInterfacePaths())
        return 0;
    return SetTable(TableSet::General, WaveInterfacePath(), item, &v);
}

int DriverClient::SetGeneral13(std::int32_t v) {
    if (!EnsureInterfacePaths())
        return 0;
    // Newer drivers switch pass-through through set O; item 13 is not theirs to write.
    if (alternateGeneralSet_)
        return 0;
    return SetTable(TableSet::General, WaveInterfacePath(), 13, &v);
}

// --- Fixed set I and set J ---------------------------------------------------------------------

int DriverClient::GetGeneralI17(std::uint16_t& v) {
    return GetExplicit(kSetI, 17, v);
}

int DriverClient::SetGeneralI17(std::uint16_t v) {
    return SetExplicit(kSetI, 17, v);
}

int DriverClient::GetGeneralI18() {
    std::uint16_t v = 0;
    return Explicit(kSetI, 18, kFlagGet, &v, 2) && v == 1;
}

int DriverClient::SetGeneralI18(bool on) {
    std::uint16_t v = on ? 1 : 0;
    return SetExplicit(kSetI, 18, v);
}

int DriverClient::GetGeneralJ(std::uint32_t item, std::uint32_t& v) {
    return GetExplicit(kSetJ, item, v);
}

int DriverClient::SetGeneralJ(std::uint32_t item, std::uint32_t v) {
    return SetExplicit(kSetJ, item, v);
}

int DriverClient::GetGeneralJ26(std::array<std::uint32_t, 3>& v) {
    return GetExplicit(kSetJ, 26, v);
}

int DriverClient::SetGeneralJ26(const std::array<std::uint32_t, 3>& v) {
    return SetExplicit(kSetJ, 26, v);
}

int DriverClient::GetGeneralJ28(std::uint16_t& v) {
    return GetExplicit(kSetJ, 28, v);
}

// --- Pin set -----------------------------------------------------------------------------------

int DriverClient::GetPinWord(std::uint32_t item) {
    std::uint16_t v = 0;
    return EnsureInterfacePaths() && SendPinProperty(kSetH, kFlagGet, item, &v, 2) && v == 1;
}

int DriverClient::SetPinWord(std::uint32_t item, std::uint16_t v) {
    return EnsureInterfacePaths() ? SendPinProperty(kSetH, kFlagSet, item, &v, 2) : 0;
}

int DriverClient::GetPinEnable(std::uint32_t item) {
    std::int16_t v = 0;
    return EnsureInterfacePaths() && SendPinProperty(kSetH, kFlagGet, item, &v, 2) && v > 0;
}

int DriverClient::GetPinRecord(std::uint32_t pin, std::array<std::uint32_t, 5>& record) {
    std::array<std::uint32_t, 5> buffer{};
    if (!EnsureInterfacePaths() || !SendPinProperty(kSetH, kFlagGet, pin + 16, buffer.data(), 20))
        return 0;
    record = buffer;
    return 1;
}

int DriverClient::SetPinRecord(std::uint32_t pin, const std::array<std::uint32_t, 5>& record) {
    auto copy = record;
    if (!EnsureInterfacePaths() || !SendPinProperty(kSetH, kFlagSet, pin + 16, copy.data(), 20))
        return 0;
    const std::uint32_t f = record[2];
    std::uint16_t word;
    if (f < 3)
        word = 1;
    else if (f == 8 || f == 10)
        word = 0;
    else
        word = static_cast<std::uint16_t>(GetPinEnable(pin));
    return SendPinProperty(kSetH, kFlagSet, pin, &word, 2);
}

int DriverClient::GetPinConfig(std::uint32_t item, std::int32_t& v) {
    std::int32_t buffer = 0;
    if (!EnsureInterfacePaths() || !SendPinProperty(kSetH, kFlagGet, item, &buffer, 4))
        return 0;
    v = buffer;
    return 1;
}

int DriverClient::SetPin65(std::uint16_t v) {
    return EnsureInterfacePaths() ? SendPinProperty(kSetH, kFlagSet, 65, &v, 2) : 0;
}

// --- Other private sets
// ----------------------------------------------------------------------------

int DriverClient::ProbeGlobalReverb() {
    std::uint32_t description[10] = {};
    if (!Explicit(kSetK, 1, kFlagBasicSupport, description, 40))
        return 0;
    return (description[0] & 2) ? 1 : 0;
}

int DriverClient::GetGlobalReverb0(void* record48) {
    return Explicit(kSetK, 0, kFlagGet, record48, 48);
}

int DriverClient::SetGlobalReverb0(const void* record48) {
    std::uint8_t copy[48];
    std::memcpy(copy, record48, 48);
    return Explicit(kSetK, 0, kFlagSet, copy, 48);
}

int DriverClient::GetGlobalReverb1(std::uint32_t& v) {
    return GetExplicit(kSetK, 1, v);
}

int DriverClient::SetGlobalReverb1(std::uint32_t v) {
    return SetExplicit(kSetK, 1, v);
}

int DriverClient::GetPropL(std::uint32_t item, std::uint32_t& v) {
    if (!EnsureInterfacePaths())
        return 0;
    const std::string path = useFrontInterface_ ? FrontWaveInterfacePath() : WaveInterfacePath();
    std::uint32_t buffer = 0;
    if (path.empty() || !SendProperty(path, kSetL, item, kFlagGet, &buffer, 4))
        return 0;
    v = buffer;
    return 1;
}

int DriverClient::SetPropL(std::uint32_t item, std::uint32_t v) {
    if (!EnsureInterfacePaths())
        return 0;
    const std::string path = useFrontInterface_ ? FrontWaveInterfacePath() : WaveInterfacePath();
    return path.empty() ? 0 : SendProperty(path, kSetL, item, kFlagSet, &v, 4);
}

int DriverClient::GetMicEffect(std::uint32_t item, std::uint32_t& v) {
    return GetExplicit(kSetM, item, v);
}

int DriverClient::SetMicEffect(std::uint32_t item, std::uint32_t v) {
    return SetExplicit(kSetM, item, v);
}

int DriverClient::GetPropN0(std::uint16_t& v) {
    return GetExplicit(kSetN, 0, v);
}

int DriverClient::SetPropN0(std::uint16_t v) {
    return SetExplicit(kSetN, 0, v);
}

int DriverClient::GetPropO0(std::uint32_t& v) {
    return GetExplicit(kSetO, 0, v);
}

int DriverClient::SetPropO0(std::uint32_t v) {
    return SetExplicit(kSetO, 0, v);
}

int DriverClient::GetPropP(std::uint32_t item, std::uint32_t& v) {
    return GetExplicit(kSetP, item, v);
}

int DriverClient::SetPropP(std::uint32_t item, std::uint32_t v) {
    return SetExplicit(kSetP, item, v);
}

int DriverClient::GetPropQ(std::uint32_t item, std::uint32_t& v) {
    return GetExplicit(kSetQ, item, v);
}

int DriverClient::SetPropQ(std::uint32_t item, std::uint32_t v) {
    // The band-display settings are written as 2 bytes although they read back as 4.
    if (item >= 11 && item <= 13) {
        auto half = static_cast<std::uint16_t>(v);
        return Explicit(kSetQ, item, kFlagSet, &half, 2);
    }
    return SetExplicit(kSetQ, item, v);
}

int DriverClient::GetDriverInfo0(std::uint32_t& build) {
    return GetExplicit(kSetR, 0, build);
}

int DriverClient::GetDriverInfo(std::uint32_t item, std::string& text) {
    char buffer[81] = {};
    if (!Explicit(kSetR, item, kFlagGet, buffer, 80))
        return 0;
    text.assign(buffer, strnlen(buffer, 80));
    return 1;
}

// --- Private control codes
// -------------------------------------------------------------------------

int DriverClient::GetPrivateStatus(int index, std::uint32_t& v) {
    std::uint32_t status[5] = {};
    if (index < 0 || index > 4 || !PrivateCode(0x1DDC90, nullptr, 0, status, 20))
        return 0;
    v = status[index];
    return 1;
}

int DriverClient::GetDualState() {
    DualStateBlock block{};
    if (!PrivateCode(0x1DDC94, nullptr, 0, block.data(), 16))
        return 0;
    dualState_ = block;
    return 1;
}

int DriverClient::SetDualState() {
    return PrivateCode(0x1DDC98, dualState_.data(), 16, nullptr, 0);
}

} // namespace driver
