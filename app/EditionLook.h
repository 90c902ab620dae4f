#pragma once
// The window's edition look: title, application icon and logo, chosen from the board.
#include "boards/BoardTraits.h"

#include <cstdint>
#include <string>

namespace app {

struct LogoPlacement {
    std::string name; // bitmap resource; empty: no logo
    int top = 0, left = 0, height = 0, width = 0;
    bool transparent = true;
};

struct EditionLook {
    std::string title;
    std::string icon;
    LogoPlacement logo;
    bool kxHdEdition = false; // the KX edition on the newer driver: its own menu grid and pictures
};

struct EditionInputs {
    std::uint16_t codecModel = 0;
    bool kxBoard = false, kxLayout = false, alternateGeneralSet = false;
    bool fixedSixChannel = false, model18Variant = false;
};

// The board's part of the choice comes from its edition and logo traits.
EditionLook ChooseEditionLook(const EditionInputs& in, const boards::BoardTraits& board);

// The default look, also what the window shows before construction decides.
EditionLook DefaultLook();

} // namespace app
