#pragma once
// Data sizes of the table-driven property sets, per item and direction.
#include "driver/PropertySets.h"

#include <optional>

namespace driver {

enum class Direction { Get, Set };

struct ItemSize {
    std::uint32_t bytes = 0;
    bool noRequest = false; // answered with success without asking the driver
};

// Nothing: the item is outside the table and the call fails without a request.
std::optional<ItemSize> TableItemSize(TableSet set, Direction dir, std::uint32_t item);

} // namespace driver
