/*
 * Answers DirectX diagnostic queries from the current machine's backend. A missing machine is
 * treated like a missing provider, container or property. A found value is copied from the
 * backend's typed form into the platform's own struct.
 */
#include "platform/DirectXDiagnostics.h"

#include "platform/MachineContext.h"

namespace platform {

bool DirectXDiagnosticsAvailable() {
    const auto machine = CurrentBackend();
    return machine && machine->system().HasDirectXDiagnostics();
}

bool QueryDirectXDiagnostic(std::string_view container, std::string_view property,
                            DiagnosticValue& out) {
    // out is cleared first, so every false return leaves it with kind None, number 0 and empty
    // text.
    out = {};
    const auto machine = CurrentBackend();
    const auto value =
        machine ? machine->system().DirectXDiagnostic(container, property) : std::nullopt;
    if (!value)
        return false;
    using Kind = backend::DiagnosticValue::Kind;
    // Backend kinds other than UInt32 and Text all become Other.
    out.kind = value->kind == Kind::UInt32 ? DiagnosticValue::Kind::UInt32
               : value->kind == Kind::Text ? DiagnosticValue::Kind::Text
                                           : DiagnosticValue::Kind::Other;
    out.number = value->number;
    out.text = value->text;
    return true;
}

} // namespace platform
