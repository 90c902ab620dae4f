#pragma once
// The process's environment variables.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The variable's value (possibly empty); nothing when it is not set.
std::optional<std::string> GetEnvironmentVariable(std::string_view name);

} // namespace platform
