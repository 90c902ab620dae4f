/*
 * Writes one diagnostic line to the debugger output, with a number put in as lower-case
 * hexadecimal.
 */
#include "pagekit/text/DebugLine.h"

#include "platform/DebugOutput.h"

#include <cstdio>
#include <string>

namespace pagekit::text {

void DebugLine(std::string_view format, std::uint32_t value) {
    // Eight hex digits and the terminator: 0xFFFFFFFF prints "ffffffff". Only the first "%x" is
    // replaced.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(value));
    std::string line(format);
    if (const auto at = line.find("%x"); at != std::string::npos)
        line.replace(at, 2, hex);
    platform::OutputDebugString(line);
}

} // namespace pagekit::text
