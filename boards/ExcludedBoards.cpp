/*
 * Keeps the boards on which the program ends at start-up and tells whether a given board is one of
 * them.
 */
#include "boards/ExcludedBoards.h"

#include "boards/BoardVendors.h"

namespace boards {
namespace {

constexpr BoardMatch kExcludedBoards[] = {
    Board(0x8086, 0xA100),      Board(kLumoVendor, 0x81BB), Board(kLumoVendor, 0x81CC),
    Board(kLumoVendor, 0x81CD), Board(kOrvoVendor, 0x1995),
};

} // namespace

bool IsExcludedBoard(const BoardKey& board) {
    return AnyMatch(kExcludedBoards, board);
}

} // namespace boards
