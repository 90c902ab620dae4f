#pragma once
// The DirectX diagnostic provider of the simulated PC: containers of typed properties. Machines
// without it (older Windows) have none.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct DiagnosticValue {
    enum class Kind { None, UInt32, Text, Other } kind = Kind::None;
    std::uint32_t number = 0;
    std::string text;
};

// False when the provider cannot be created on this machine.
bool DirectXDiagnosticsAvailable();
// Reads one property of a child container of the root ("DxDiag_SystemInfo"); false when the
// container or the property does not exist.
bool QueryDirectXDiagnostic(std::string_view container, std::string_view property,
                            DiagnosticValue& out);

} // namespace platform
