#pragma once
// The "[CPL]" diagnostic lines of the language selection: one number formatted into a fixed text.
#include <cstdint>
#include <string_view>

namespace pagekit::text {

// `format` holds exactly one "%x", replaced by `value` in lower-case hexadecimal.
void DebugLine(std::string_view format, std::uint32_t value);

} // namespace pagekit::text
