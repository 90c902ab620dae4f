#pragma once
// Windows paths of the simulated PC's drive C: resolved to host paths below the machine root.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vhw {

// Whether the path could be resolved at all: on drive C:, every name a Windows file name that
// stays inside the drive.
bool IsDrivePath(std::string_view windowsPath);

// `windowsPath` must be absolute ("C:\..." or "\..."). Existing components are matched without
// regard to case. Nothing for paths that would leave the drive, or that pass through a symbolic
// link (which could lead out of it).
std::optional<std::filesystem::path> ResolveDrivePath(const std::filesystem::path& driveRoot,
                                                      std::string_view windowsPath);

} // namespace vhw
