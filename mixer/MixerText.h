#pragma once
// Mixer names compared as the system compares them: ASCII letters without regard to case.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace mixer {

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A fixed-size name field of a mixer record, up to its terminating zero.
template <std::size_t N> std::string_view NameOf(const char (&field)[N]) {
    return {field, std::find(field, field + N, '\0')};
}

} // namespace mixer
