#pragma once
// Names compared the way Windows compares file, registry and device names: ASCII letters without
// regard to case, every other byte as it is.
#include <cstddef>
#include <string_view>

namespace platform {

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

} // namespace platform
