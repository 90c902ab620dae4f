#include "vhw/DrivePath.h"

#include "vhw/Text.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace vhw {
namespace {

// Calls `take` with each name of the path below the drive's root (empty and "." parts dropped,
// trailing dots and spaces cut as Windows cuts them); false when the path is not one of drive C:
// or a name could step out of the drive or name something else on the host.
template <typename Take> bool ForEachName(std::string_view p, Take take) {
    if (p.size() >= 2 && p[1] == ':') {
        if (p[0] != 'C' && p[0] != 'c')
            return false;
        p.remove_prefix(2);
    }
    if (p.empty() || p[0] != '\\')
        return false;
    std::size_t pos = 0;
    while (pos < p.size()) {
        std::size_t end = p.find('\\', pos);
        if (end == std::string_view::npos)
            end = p.size();
        std::string_view part = p.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == ".." ||
            part.find_first_of(std::string_view("/:\0*?\"<>|", 9)) != std::string_view::npos)
            return false;
        std::string name(part);
        while (!name.empty() && (name.back() == '.' || name.back() == ' '))
            name.pop_back();
        if (name.empty() || !take(name))
            return false;
    }
    return true;
}

} // namespace

bool IsDrivePath(std::string_view windowsPath) {
    return ForEachName(windowsPath, [](const std::string&) { return true; });
}

std::optional<std::filesystem::path> ResolveDrivePath(const std::filesystem::path& driveRoot,
                                                      std::string_view p) {
    std::filesystem::path host = driveRoot;
    std::error_code ec;
    // A link anywhere in the drive could lead out of it: nothing is read or written through one.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(host, ec)))
        return std::nullopt;
    const bool inside = ForEachName(p, [&](std::string name) {
        // A name as it is written on the host costs one look-up; only another case needs a scan.
        const auto exact = std::filesystem::symlink_status(host / name, ec);
        if (std::filesystem::exists(exact)) {
            host /= name;
            return !std::filesystem::is_symlink(exact);
        }
        if (std::filesystem::is_directory(host, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(host, ec)) {
                const std::string existing = entry.path().filename().string();
                if (EqualsIgnoreCase(existing, name)) {
                    name = existing;
                    break;
                }
            }
        }
        host /= name;
        return !std::filesystem::is_symlink(std::filesystem::symlink_status(host, ec));
    });
    if (!inside)
        return std::nullopt;
    return host;
}

} // namespace vhw
