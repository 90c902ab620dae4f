#pragma once
// Resources carried inside the executable (pictures, sounds, language files, programs), found by
// type and numeric id or by type and name. Names and types match without regard to case.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

using ResourceBytes = std::vector<std::uint8_t>;

std::optional<ResourceBytes> LoadResource(std::string_view type, unsigned id);
std::optional<ResourceBytes> LoadResource(std::string_view type, std::string_view name);
bool ResourceExists(std::string_view type, unsigned id);

} // namespace platform
