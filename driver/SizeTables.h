#pragma once
// The data size of an item in one direction, as the item table gives it.
#include "driver/Items.h"

#include <optional>

namespace driver {

// Nothing: the item is outside the table for that direction, and the call fails without a
// request.
constexpr std::optional<ItemSize> TableItemSize(PropertySet set, Direction dir,
                                                std::uint32_t item) {
    const ItemRow* row = FindItemRow(set, item);
    if (!row)
        return std::nullopt;
    return dir == Direction::Get ? row->sizes.get : row->sizes.set;
}

constexpr std::optional<ItemSize> TableItemSize(ItemId id, Direction dir) {
    return TableItemSize(id.set, dir, id.number);
}

} // namespace driver
