#include "vhw/DrivePath.h"

#include "vhw/Text.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace vhw {

std::optional<std::filesystem::path> ResolveDrivePath(const std::filesystem::path& driveRoot,
                                                      std::string_view p) {
    if (p.size() >= 2 && p[1] == ':') {
        if (p[0] != 'C' && p[0] != 'c')
            return std::nullopt;
        p.remove_prefix(2);
    }
    if (p.empty() || p[0] != '\\')
        return std::nullopt;
    std::filesystem::path host = driveRoot;
    std::size_t pos = 0;
    while (pos < p.size()) {
        std::size_t end = p.find('\\', pos);
        if (end == std::string_view::npos)
            end = p.size();
        std::string_view part = p.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".")
            continue;
        // A name that could step out of the drive or name something else on the host.
        if (part == ".." ||
            part.find_first_of(std::string_view("/:\0*?\"<>|", 9)) != std::string_view::npos)
            return std::nullopt;
        std::string name(part);
        // Trailing dots and spaces are dropped from Windows file names.
        while (!name.empty() && (name.back() == '.' || name.back() == ' '))
            name.pop_back();
        if (name.empty())
            return std::nullopt;
        std::error_code ec;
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
    }
    return host;
}

} // namespace vhw
