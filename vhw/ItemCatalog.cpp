#include "vhw/ItemCatalog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vhw {
namespace {

// A set's short name with its identifier text; the text is parsed only when an identifier is
// needed.
struct SetRow {
    std::string_view name;
    std::string_view guid;
};

// Wire identifiers of the driver's property sets.
constexpr SetRow kSets[] = {
    {"EAX", "{0306A6A8-B224-11D2-99E5-0000E8D8C722}"},
    {"A", "{7A3E5100-4C2D-4B6E-8F11-3D5A90C4E201}"},
    {"B", "{7A3E5101-4C2D-4B6E-8F11-3D5A90C4E201}"},
    {"C", "{C81F2A64-5B7E-4D93-A0B2-6E1D44F3A902}"},
    {"E", "{E63A0C95-1F48-4A26-B7D9-58E2C3B06704}"},
    {"F", "{F4B7D208-932A-4C61-8D3E-A09F15C27E05}"},
    {"G", "{A05C93E1-7D64-4B18-9C27-E4F6B8D31A06}"},
    {"H", "{B31E6F52-C0A7-4E39-8B41-7DA2950EF807}"},
    {"I", "{1D8C4E91-E25F-4B90-A6C3-90B1E7F46208}"},
    {"J", "{4A92E61B-3C05-4D7E-B1F8-C6D03A5B9709}"},
    {"K", "{2B6D0F31-7A4E-4C85-9D12-E8B3A0C5F10A}"},
    {"L", "{3C7E1A42-8B5F-4D96-AE23-F9C4B1D6A20B}"},
    {"M", "{4D8F2B53-9C60-4EA7-BF34-0AD5C2E7B30C}"},
    {"N", "{5E903C64-AD71-4FB8-8045-1BE6D3F8C40D}"},
    {"O", "{6FA14D75-BE82-40C9-9156-2CF7E409D50E}"},
    {"P", "{70B25E86-CF93-41DA-A267-3D08F51AE60F}"},
    {"Q", "{81C36F97-D0A4-42EB-B378-4E1906B2F710}"},
    {"R", "{92D470A8-E1B5-43FC-8489-5F2A17C30821}"},
};

// One row per run of items with the same sizes; 0 in a size column means "not taken".
struct ShapeRow {
    std::string_view set;
    std::uint32_t first, last;
    // A size of N means the direction is not taken, while 0 (Empty) is a taken direction with an
    // empty buffer, as the SET of G items 4 and 5 is.
    std::uint32_t get, set_;
};
constexpr std::uint32_t N = 0xFFFFFFFF; // direction not taken
constexpr std::uint32_t Empty = 0;      // taken, with an empty data buffer

// Rows may leave gaps between item runs: ShapeOf("H", 50) matches no row and gives nullopt.
constexpr ShapeRow kShapes[] = {
    {"EAX", 1, 1, 56, 56},   {"EAX", 2, 15, 4, 4}, {"A", 0, 1, 4, 4},
    {"B", 0, 0, 4, 4},       {"C", 0, 0, N, 4},    {"E", 0, 38, 4, 4},
    {"E", 39, 39, 120, 120}, {"F", 1, 1, 2, 2},    {"F", 2, 2, 4, 4},
    {"F", 3, 3, 2, 2},       {"F", 4, 5, 4, 4},    {"F", 6, 6, 2, 2},
    {"F", 8, 8, 4, 4},       {"G", 0, 2, 2, N},    {"G", 3, 3, 2, 2},
    {"G", 4, 5, N, Empty},   {"G", 6, 7, 2, 2},    {"G", 8, 9, 2, N},
    {"G", 10, 12, N, 2},     {"G", 13, 18, 2, N},  {"G", 19, 20, 2, 2},
    {"G", 26, 28, N, 2},     {"G", 29, 31, 2, 2},  {"G", 32, 34, N, 2},
    {"G", 35, 35, 2, N},     {"H", 0, 15, 2, 2},   {"H", 16, 31, 20, 20},
    {"H", 32, 39, 4, N},     {"H", 65, 65, N, 2},  {"K", 0, 0, 48, 48},
    {"K", 1, 1, 4, 4},       {"L", 0, 1, 4, 4},    {"M", 0, 2, 4, 4},
    {"N", 0, 0, 2, 2},       {"O", 0, 0, 4, 4},    {"P", 0, 0, 4, N},
    {"P", 1, 1, 4, 4},       {"P", 6, 6, 4, 4},    {"Q", 0, 9, 4, 4},
    {"Q", 11, 13, 4, 2}, // read back as 4 bytes, written as 2
    {"R", 0, 0, 4, N},       {"R", 1, 2, 80, N},
};

// The two general sets share one item layout.
constexpr ShapeRow kGeneral[] = {
    {"*", 0, 0, 6, N},   {"*", 1, 1, 4, 4},   {"*", 2, 2, N, 4},   {"*", 3, 4, 4, N},
    {"*", 6, 6, 4, 4},   {"*", 7, 7, 4, N},   {"*", 8, 8, 4, 4},   {"*", 9, 9, 2, N},
    {"*", 10, 10, 4, 4}, {"*", 12, 13, 4, 4}, {"*", 16, 16, 2, 2}, {"*", 21, 22, N, 2},
    {"*", 23, 23, 2, 2}, {"*", 24, 25, N, 2}, {"*", 26, 35, 4, 4}, {"*", 36, 39, 2, 2},
};

// Items the newer general set defines with its own sizes, and the set-I-only loudness items.
constexpr ShapeRow kGeneralOverrides[] = {
    {"I", 17, 18, 2, 2}, {"J", 19, 19, 4, N}, {"J", 20, 20, 4, 4},   {"J", 21, 21, 4, 2},
    {"J", 23, 23, 4, 2}, {"J", 24, 25, 4, 2}, {"J", 26, 26, 12, 12}, {"J", 28, 28, 2, N},
};

// Always returns a shape, and only the N columns become empty optionals. Example: {"G", 4, 5, N,
// Empty} gives no get and a set of 0.
std::optional<ItemShape> ToShape(const ShapeRow& r) {
    ItemShape s;
    if (r.get != N)
        s.get = r.get;
    if (r.set_ != N)
        s.set = r.set_;
    return s;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Example: {00112233-4455-6677-8899-AABBCCDDEEFF} yields bytes 33 22 11 00 55 44 77 66 88 99 AA BB
// CC DD EE FF.
std::optional<Guid> ParseGuid(std::string_view text) {
    // Exactly 38 characters: braces, 32 hex digits in either case and four hyphens at positions 9,
    // 14, 19 and 24.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    std::string hex;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        if (HexValue(c) < 0)
            return std::nullopt;
        hex += c;
    }
    std::array<std::uint8_t, 16> raw{};
    // The 32 collected digits pair up into 16 bytes in text order, before the reordering below.
    for (std::size_t i = 0; i < 16; ++i)
        raw[i] = static_cast<std::uint8_t>(HexValue(hex[2 * i]) * 16 + HexValue(hex[2 * i + 1]));
    Guid g;
    // Data1, Data2 and Data3 are stored little-endian; Data4 as written.
    g.bytes = {raw[3], raw[2], raw[1],  raw[0],  raw[5],  raw[4],  raw[7],  raw[6],
               raw[8], raw[9], raw[10], raw[11], raw[12], raw[13], raw[14], raw[15]};
    return g;
}

std::optional<std::string_view> SetNameForGuid(const Guid& guid) {
    // Every driver request asks: the table's texts are parsed once.
    static const auto parsed = [] {
        std::vector<std::pair<std::optional<Guid>, std::string_view>> rows;
        for (const auto& row : kSets)
            rows.emplace_back(ParseGuid(row.guid), row.name);
        return rows;
    }();
    // A row whose text failed to parse holds nullopt, which never equals a Guid, so that row is
    // simply never found.
    for (const auto& [rowGuid, name] : parsed)
        if (rowGuid == guid)
            return name;
    return std::nullopt;
}

std::optional<Guid> GuidForSetName(std::string_view name) {
    // Parses the text again on each call; an unknown name gives nullopt.
    for (const auto& row : kSets)
        if (row.name == name)
            return ParseGuid(row.guid);
    return std::nullopt;
}

bool IsSetName(std::string_view name) {
    return std::any_of(std::begin(kSets), std::end(kSets),
                       [&](const SetRow& r) { return r.name == name; });
}

std::optional<ItemShape> ShapeOf(std::string_view setName, std::uint32_t item) {
    if (setName == "I" || setName == "J") {
        for (const auto& r : kGeneralOverrides)
            if (r.set == setName && item >= r.first && item <= r.last)
                return ToShape(r);
        // The general rows ignore their "*" set field and match on the item alone.
        for (const auto& r : kGeneral)
            if (item >= r.first && item <= r.last)
                return ToShape(r);
        return std::nullopt;
    }
    for (const auto& r : kShapes)
        if (r.set == setName && item >= r.first && item <= r.last)
            return ToShape(r);
    return std::nullopt;
}

std::uint32_t StoredSize(const ItemShape& shape) {
    // Example: C item 0 has no GET, so its stored size is its 4-byte SET, and G item 4 gives 0
    // from its empty SET.
    if (shape.get)
        return *shape.get;
    return shape.set.value_or(0);
}

} // namespace vhw
