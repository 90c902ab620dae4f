#pragma once
// Board quirks are rows keyed on the PCI subsystem pair, sometimes narrowed to one audio
// controller. One matcher reads every table: rows are tried in order and the first match wins,
// so a table lists exact ids before the vendor wildcards they narrow.
#include <cstddef>
#include <cstdint>
#include <span>

namespace boards {

struct IdRange {
    std::uint16_t first = 0, last = 0;
    constexpr bool Contains(std::uint16_t id) const { return first <= id && id <= last; }
};

struct ControllerId {
    std::uint16_t vendor = 0, device = 0;
    friend constexpr bool operator==(const ControllerId&, const ControllerId&) = default;
};

// What the rows are matched against.
struct BoardKey {
    std::uint16_t subsystemVendor = 0, subsystemId = 0;
    ControllerId controller;
};

// No board reports vendor 0, so it stands for every vendor; controller {0, 0} for every controller.
inline constexpr std::uint16_t kAnyVendor = 0;

struct BoardMatch {
    std::uint16_t vendor = kAnyVendor;
    IdRange ids{0x0000, 0xFFFF};
    std::span<const IdRange> list{}; // when not empty it stands instead of `ids`
    bool except = false;             // the row takes the ids that are not named
    ControllerId controller{};

    constexpr BoardMatch On(std::uint16_t controllerVendor, std::uint16_t controllerDevice) const {
        BoardMatch m = *this;
        m.controller = {controllerVendor, controllerDevice};
        return m;
    }

    constexpr bool Matches(const BoardKey& key) const {
        if (vendor != kAnyVendor && vendor != key.subsystemVendor)
            return false;
        if (controller != ControllerId{} && controller != key.controller)
            return false;
        bool named = list.empty() && ids.Contains(key.subsystemId);
        for (const IdRange& r : list)
            named = named || r.Contains(key.subsystemId);
        return named != except;
    }
};

constexpr BoardMatch Board(std::uint16_t vendor, std::uint16_t id) {
    return {vendor, {id, id}};
}
constexpr BoardMatch Board(std::uint16_t vendor, std::uint16_t first, std::uint16_t last) {
    return {vendor, {first, last}};
}
constexpr BoardMatch Board(std::uint16_t vendor, std::span<const IdRange> list) {
    return {vendor, {}, list};
}
constexpr BoardMatch BoardExcept(std::uint16_t vendor, std::span<const IdRange> list) {
    return {vendor, {}, list, true};
}
constexpr BoardMatch Vendor(std::uint16_t vendor) {
    return {vendor};
}
constexpr BoardMatch AnyVendor(std::uint16_t id) {
    return {kAnyVendor, {id, id}};
}

// Rows carry their match as `match`; plain membership tables are bare BoardMatch rows.
constexpr const BoardMatch& MatchOf(const BoardMatch& row) {
    return row;
}
template <typename Row> constexpr const BoardMatch& MatchOf(const Row& row) {
    return row.match;
}

template <typename Row>
constexpr const Row* FirstMatch(std::span<const Row> rows, const BoardKey& key) {
    for (const Row& row : rows)
        if (MatchOf(row).Matches(key))
            return &row;
    return nullptr;
}

constexpr bool AnyMatch(std::span<const BoardMatch> rows, const BoardKey& key) {
    return FirstMatch(rows, key) != nullptr;
}

// How many ids a list names, for the tables whose size is known.
constexpr std::size_t CountIds(std::span<const IdRange> list) {
    std::size_t n = 0;
    for (const IdRange& r : list)
        n += static_cast<std::size_t>(r.last - r.first) + 1;
    return n;
}

constexpr bool RangesAreOrdered(std::span<const IdRange> list) {
    for (const IdRange& r : list)
        if (r.first > r.last)
            return false;
    return true;
}

} // namespace boards
