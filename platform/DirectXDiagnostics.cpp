#include "platform/DirectXDiagnostics.h"

#include "platform/MachineContext.h"

namespace platform {
namespace {

// The profile's "dxdiag" section: {"DxDiag_SystemInfo": {"dwDirectXVersionMajor": 9, ...}}.
// JSON numbers that fit 32 bits unsigned read as such, text as text, anything else as another
// variant type, so a profile can offer wrongly typed properties.
const nlohmann::json* Section() {
    vhw::Machine* m = CurrentMachine();
    if (!m)
        return nullptr;
    const auto& raw = m->profile().raw;
    auto it = raw.find("dxdiag");
    return it != raw.end() && it->is_object() ? &*it : nullptr;
}

} // namespace

bool DirectXDiagnosticsAvailable() {
    return Section() != nullptr;
}

bool QueryDirectXDiagnostic(std::string_view container, std::string_view property,
                            DiagnosticValue& out) {
    out = {};
    const nlohmann::json* section = Section();
    if (!section)
        return false;
    auto c = section->find(std::string(container));
    if (c == section->end() || !c->is_object())
        return false;
    auto p = c->find(std::string(property));
    if (p == c->end())
        return false;
    if (p->is_number_unsigned() && p->get<std::uint64_t>() <= 0xFFFFFFFFu) {
        out.kind = DiagnosticValue::Kind::UInt32;
        out.number = static_cast<std::uint32_t>(p->get<std::uint64_t>());
    } else if (p->is_string()) {
        out.kind = DiagnosticValue::Kind::Text;
        out.text = p->get<std::string>();
    } else {
        out.kind = DiagnosticValue::Kind::Other;
    }
    return true;
}

} // namespace platform
