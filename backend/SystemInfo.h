#pragma once
// What the machine's Windows reports about itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

struct OsInfo {
    std::uint32_t major = 5, minor = 1, build = 2600, platformId = 2;
    std::string servicePack;
    std::optional<std::uint16_t> uiLanguage; // nothing: kernel32 lacks the UI-language export
    std::optional<bool> wow64;               // nothing: kernel32 lacks the WOW64 query
};

// One DirectX diagnostics property.
struct DiagnosticValue {
    enum class Kind { UInt32, Text, Other } kind = Kind::Other;
    std::uint32_t number = 0;
    std::string text;
};

class SystemInfo {
  public:
    virtual ~SystemInfo() = default;

    virtual const OsInfo& Os() const = 0;
    // Whether the DirectX diagnostics object can be made at all.
    virtual bool HasDirectXDiagnostics() const = 0;
    // Nothing when the container or the property does not exist.
    virtual std::optional<DiagnosticValue> DirectXDiagnostic(std::string_view container,
                                                             std::string_view property) const = 0;

  protected:
    SystemInfo() = default;
    SystemInfo(const SystemInfo&) = default;
    SystemInfo& operator=(const SystemInfo&) = default;
};

} // namespace backend
