#include "app/StartUp.h"

namespace app {
namespace {

struct BoardRow {
    std::uint16_t vendor, id;
};

// Boards whose own control panel replaces this one.
constexpr BoardRow kExcludedBoards[] = {
    {0x8086, 0xA100}, {0x1A33, 0x81BB}, {0x1A33, 0x81CC}, {0x1A33, 0x81CD}, {0x1A36, 0x1995},
};

} // namespace

bool IsExcludedBoard(std::uint16_t subsystemVendor, std::uint16_t subsystemId) {
    for (const auto& row : kExcludedBoards)
        if (row.vendor == subsystemVendor && row.id == subsystemId)
            return true;
    return false;
}

} // namespace app
