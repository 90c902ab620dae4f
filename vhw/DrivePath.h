#pragma once
// Windows paths of the simulated PC's drive C: resolved to host paths below the machine root.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vhw {

// `windowsPath` must be absolute ("C:\..." or "\..."). Existing components are matched without
// regard to case. Nothing for paths that would leave the drive.
std::optional<std::filesystem::path> ResolveDrivePath(const std::filesystem::path& driveRoot,
                                                      std::string_view windowsPath);

} // namespace vhw
