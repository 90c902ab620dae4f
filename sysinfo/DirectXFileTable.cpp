// The system-file table: every matching row overrides the rows before it.
#include "sysinfo/DirectXVersion.h"

#include "platform/FileVersion.h"
#include "platform/Paths.h"

#include <map>
#include <optional>

namespace sysinfo {
namespace {

// Packs four 16-bit version parts, most significant first, so plain comparison orders versions:
// V(4, 8, 1, 881) exceeds V(4, 8, 0, 400) because the third part is compared before the fourth.
constexpr std::uint64_t V(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    return a << 48 | b << 32 | c << 16 | d;
}

enum class Test {
    AtLeast,     // version >= a
    ByFirstPart, // first part 4 and >= a, or first part 5 and >= b
    Readable,    // any readable version
};

struct Row {
    const char* file;
    Test test;
    std::uint64_t a, b;
    int major, minor;
    char letter;
};

// Several rows name the same file, so later rows reuse the version read for the earlier ones. Rows
// run roughly oldest first.
constexpr Row kRows[] = {
    {"\\ddraw.dll", Test::AtLeast, V(4, 2, 0, 95), 0, 1, 0, ' '},
    {"\\ddraw.dll", Test::AtLeast, V(4, 3, 0, 1096), 0, 2, 0, ' '},
    {"\\ddraw.dll", Test::AtLeast, V(4, 4, 0, 68), 0, 3, 0, ' '},
    {"\\d3drg8x.dll", Test::AtLeast, V(4, 4, 0, 70), 0, 3, 0, 'a'},
    {"\\ddraw.dll", Test::AtLeast, V(4, 5, 0, 155), 0, 5, 0, ' '},
    {"\\ddraw.dll", Test::AtLeast, V(4, 6, 0, 318), 0, 6, 0, ' '},
    {"\\ddraw.dll", Test::AtLeast, V(4, 6, 0, 436), 0, 6, 1, ' '},
    {"\\dplayx.dll", Test::AtLeast, V(4, 6, 3, 518), 0, 6, 1, 'a'},
    {"\\ddraw.dll", Test::AtLeast, V(4, 7, 0, 700), 0, 7, 0, ' '},
    {"\\dinput.dll", Test::AtLeast, V(4, 7, 0, 716), 0, 7, 0, 'a'},
    {"\\ddraw.dll", Test::ByFirstPart, V(4, 8, 0, 400), V(5, 1, 2258, 400), 8, 0, ' '},
    {"\\d3d8.dll", Test::ByFirstPart, V(4, 8, 1, 881), V(5, 1, 2600, 881), 8, 1, ' '},
    {"\\d3d8.dll", Test::ByFirstPart, V(4, 8, 1, 901), V(5, 1, 2600, 901), 8, 1, 'a'},
    {"\\mpg2splt.ax", Test::AtLeast, V(6, 3, 1, 885), 0, 8, 1, 'b'},
    {"\\dpnet.dll", Test::ByFirstPart, V(4, 9, 0, 134), V(5, 2, 3677, 134), 8, 2, ' '},
    {"\\d3d9.dll", Test::Readable, 0, 0, 9, 0, ' '},
};

bool Matches(const Row& row, std::uint64_t version) {
    // The top 16 bits, e.g. 5 for V(5, 1, 2600, 881).
    const std::uint64_t first = version >> 48;
    switch (row.test) {
    case Test::AtLeast:
        return version >= row.a;
    case Test::ByFirstPart:
        // Each first part has its own threshold, so a version whose first part is neither 4 nor 5
        // (say 6.x) never matches a ByFirstPart row.
        return (first == 4 && version >= row.a) || (first == 5 && version >= row.b);
    case Test::Readable:
        return true;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

} // namespace

DirectXVersion DirectXFromSystemFiles() {
    // With no match the result stays 0.0 with no letter, which packs to 0 and DirectXVersionText
    // shows as N/A.
    DirectXVersion result;
    std::map<std::string, std::optional<std::uint64_t>> versions; // each file read once
    for (const Row& row : kRows) {
        // try_emplace inserts an empty optional only on a file's first row; later rows find the
        // stored result, including a failed read.
        auto [it, fresh] = versions.try_emplace(row.file);
        if (fresh) {
            platform::FixedFileVersion v{};
            // A failed read leaves the optional empty, so no row for that file can match.
            if (platform::GetFileVersion(platform::GetSystemDirectory() + row.file, v))
                it->second = platform::FileVersion64(v);
        }
        // Example: if d3d9.dll has any readable version, the last row sets 9.0 regardless of what
        // earlier rows found.
        if (it->second && Matches(row, *it->second))
            result = {row.major, row.minor, row.letter};
    }
    return result;
}

} // namespace sysinfo
