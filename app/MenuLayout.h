#pragma once
// Where the menu entries of the shown pages go.
#include "app/PageTable.h"

#include <vector>

namespace app {

struct MenuPlacement {
    Page page;
    int left, top;
};

// The entries of the shown pages in menu order at the slots they take; empty for the KX
// board, whose menu is placed by its edition look.
std::vector<MenuPlacement> LayoutMenu(const PageFlags& flags, bool kxBoard);
// The KX HD-audio edition's grid of tag buttons, for the shown pages among its four.
std::vector<MenuPlacement> LayoutKxMenuGrid(const PageFlags& flags);

} // namespace app
