#pragma once
// Boards whose own control panel replaces this one: on them the program ends at start-up.
#include "boards/BoardMatch.h"

namespace boards {

bool IsExcludedBoard(const BoardKey& board);

} // namespace boards
