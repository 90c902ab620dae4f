#pragma once
// The process's standard output and error, for a run started from a console or a script.
#include <string_view>

namespace platform {

// Each text is written as given and flushed at once.
void WriteStandardOutput(std::string_view text);
void WriteStandardError(std::string_view text);

} // namespace platform
