/*
 * Gives the number of bytes a table item's request carries, for one table set, one direction and
 * one item number, by a linear scan of a constant row table. Each row covers an inclusive range of
 * item numbers in one set and direction, all with one size. The first row whose set, direction and
 * range all match gives the answer. Listener item 0 is answered before the scan as a zero-byte
 * item that needs no request. An item that no row covers gives nothing.
 */
#include "driver/SizeTables.h"

namespace driver {
namespace {

// One inclusive range [first, last] of item numbers in one set and direction, where every item has
// the same byte size.
struct Row {
    TableSet set;
    Direction dir;
    std::uint32_t first, last, bytes;
};

using D = Direction;
using S = TableSet;

// A set's ranges can have gaps and can differ by direction. Set G's get rows cover items 0–3, but
// its set rows cover only item 3 of those. Row (G, Set, 4, 5, 0) returns a real zero-byte request,
// not the no-request case. The 56-, 120- and 6-byte sizes match EaxListenerBlock, EqualizerBlock
// and CodecIdentity.
constexpr Row kRows[] = {
    {S::EaxListener, D::Get, 1, 1, 56},
    {S::EaxListener, D::Get, 2, 15, 4},
    {S::EaxListener, D::Set, 1, 1, 56},
    {S::EaxListener, D::Set, 2, 15, 4},
    {S::A, D::Get, 0, 1, 4},
    {S::A, D::Set, 0, 1, 4},
    {S::B, D::Get, 0, 0, 4},
    {S::B, D::Set, 0, 0, 4},
    {S::C, D::Set, 0, 0, 4},
    {S::E, D::Get, 0, 38, 4},
    {S::E, D::Get, 39, 39, 120},
    {S::E, D::Set, 0, 38, 4},
    {S::E, D::Set, 39, 39, 120},
    {S::F, D::Get, 1, 1, 2},
    {S::F, D::Get, 3, 3, 2},
    {S::F, D::Get, 6, 6, 2},
    {S::F, D::Get, 2, 2, 4},
    {S::F, D::Get, 4, 5, 4},
    {S::F, D::Get, 8, 8, 4},
    {S::F, D::Set, 1, 1, 2},
    {S::F, D::Set, 3, 3, 2},
    {S::F, D::Set, 6, 6, 2},
    {S::F, D::Set, 2, 2, 4},
    {S::F, D::Set, 4, 5, 4},
    {S::F, D::Set, 8, 8, 4},
    {S::G, D::Get, 0, 3, 2},
    {S::G, D::Get, 6, 9, 2},
    {S::G, D::Get, 13, 20, 2},
    {S::G, D::Get, 29, 31, 2},
    {S::G, D::Get, 35, 35, 2},
    {S::G, D::Set, 3, 3, 2},
    {S::G, D::Set, 6, 7, 2},
    {S::G, D::Set, 10, 12, 2},
    {S::G, D::Set, 19, 20, 2},
    {S::G, D::Set, 26, 34, 2},
    {S::G, D::Set, 4, 5, 0},
    {S::General, D::Get, 0, 0, 6},
    {S::General, D::Get, 1, 1, 4},
    {S::General, D::Get, 3, 4, 4},
    {S::General, D::Get, 6, 8, 4},
    {S::General, D::Get, 10, 10, 4},
    {S::General, D::Get, 12, 13, 4},
    {S::General, D::Get, 26, 35, 4},
    {S::General, D::Get, 9, 9, 2},
    {S::General, D::Get, 16, 16, 2},
    {S::General, D::Get, 23, 23, 2},
    {S::General, D::Get, 36, 39, 2},
    {S::General, D::Set, 1, 2, 4},
    {S::General, D::Set, 6, 6, 4},
    {S::General, D::Set, 8, 8, 4},
    {S::General, D::Set, 10, 10, 4},
    {S::General, D::Set, 12, 13, 4},
    {S::General, D::Set, 26, 35, 4},
    {S::General, D::Set, 16, 16, 2},
    {S::General, D::Set, 21, 25, 2},
    {S::General, D::Set, 36, 39, 2},
};

} // namespace

// Worked example: (General, Get, 9) skips the 4-byte general rows and matches (9, 9, 2), which
// gives 2 bytes. (General, Set, 9) matches none of the general Set rows (1–2, 6, 8, 10, 12–13,
// 26–35, 16, 21–25, 36–39), so it gives nothing.
std::optional<ItemSize> TableItemSize(TableSet set, Direction dir, std::uint32_t item) {
    // Item 0 of the listener set is its "none" property: nothing to send, nothing to fail.
    if (set == TableSet::EaxListener && item == 0)
        return ItemSize{0, true};
    for (const Row& r : kRows)
        if (r.set == set && r.dir == dir && item >= r.first && item <= r.last)
            return ItemSize{r.bytes, false};
    // Reached for an unknown set, an item outside every range, or a direction with no row for that
    // item.
    return std::nullopt;
}

} // namespace driver
