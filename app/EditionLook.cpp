/*
 * Picks the window's title, icon and logo. ChooseEditionLook starts from DefaultLook and overrides
 * parts of it through a fixed order of checks on the inputs and on the board's edition and logo
 * traits, returning at the first branch that decides.
 */
#include "app/EditionLook.h"

namespace app {
namespace {

using boards::Edition;

constexpr const char* kCorvaneTitle = "CorVane Sound Manager";

// Helper so that each look reads as name, top, left, height, width; a logo is transparent unless
// told otherwise.
LogoPlacement Logo(const char* name, int top, int left, int height, int width,
                   bool transparent = true) {
    return {name, top, left, height, width, transparent};
}

EditionLook KxLook() {
    return {kCorvaneTitle, "MAINICON", Logo("KXLOGO", 14, 28, 61, 200), false};
}

LogoPlacement TavimaxLogo() {
    return Logo("TAVIMAXLOGO", 25, 49, 45, 143, false);
}

} // namespace

EditionLook DefaultLook() {
    return {kCorvaneTitle, "CORVANEICON", Logo("CORVANELOGO", 25, 49, 45, 143), false};
}

EditionLook ChooseEditionLook(const EditionInputs& in, const boards::BoardTraits& board) {
    EditionLook look = DefaultLook();
    // A model-18 variant keeps the default look, unless it is also fixed six-channel, in which
    // case it falls into the next branch.
    if (in.model18Variant && !in.fixedSixChannel)
        return look;
    if (in.codecModel == 16 || in.fixedSixChannel) {
        if (in.kxBoard)
            look = KxLook();
        else if (board.hdAudioTavimaxLogo)
            look.logo = TavimaxLogo();
        // On a KX board this overrides either choice above: the empty logo makes SetLogo hide it,
        // and kxHdEdition selects the KX grid menu.
        if (in.kxBoard && in.alternateGeneralSet) {
            look.title = "Sonivex";
            look.logo = {};
            look.kxHdEdition = true;
        }
        return look;
    }
    // Order matters here: kxLayout wins over the board's edition, and the codec-14 logos apply
    // only when no earlier branch returned.
    if (in.kxLayout)
        return {kCorvaneTitle, "CORVANEICON", Logo("KXLOGO", 14, 28, 61, 200), false};
    if (board.edition == Edition::Nerid)
        return {"Nerid Sound Manager", "NERIDICON", Logo("NERIDLOGO", 20, 49, 45, 143), false};
    if (board.edition == Edition::Pelor)
        return {"PELOR AUDIO EQ", "CORVANEICON", Logo("PELORLOGO", 13, 26, 61, 183), false};
    if (in.codecModel == 14) {
        if (board.edition == Edition::Tavimax)
            look.logo = TavimaxLogo();
        else if (board.edition == Edition::Orvo)
            look.logo = Logo("ORVOLOGO", 32, 49, 45, 143, true);
    }
    return look;
}

} // namespace app
