#include "app/EditionLook.h"

#include <algorithm>
#include <initializer_list>

namespace app {
namespace {

constexpr const char* kCorvaneTitle = "CorVane Sound Manager";

constexpr std::uint16_t kNerid = 0x1A31, kPelor = 0x1A32, kTavimax = 0x1A35, kOrvo = 0x1A36;

// Tavimax boards that keep the ordinary logo.
constexpr std::uint16_t kTavimaxWithoutLogo[] = {0xA0F2, 0xA0E2, 0xFA00, 0xFA01,
                                                 0xA910, 0xAF02, 0xAF12, 0xA682};

LogoPlacement Logo(const char* name, int top, int left, int height, int width,
                   bool transparent = true) {
    return {name, top, left, height, width, transparent};
}

EditionLook KxLook() {
    return {kCorvaneTitle, "MAINICON", Logo("KXLOGO", 14, 28, 61, 200), false};
}

bool TavimaxLogoBoard(const EditionInputs& in) {
    return in.subsystemVendorId == kTavimax &&
           std::find(std::begin(kTavimaxWithoutLogo), std::end(kTavimaxWithoutLogo),
                     in.subsystemId) == std::end(kTavimaxWithoutLogo);
}

} // namespace

EditionLook DefaultLook() {
    return {kCorvaneTitle, "CORVANEICON", Logo("CORVANELOGO", 25, 49, 45, 143), false};
}

EditionLook ChooseEditionLook(const EditionInputs& in) {
    EditionLook look = DefaultLook();
    if (in.model18Variant && !in.fixedSixChannel)
        return look;
    if (in.codecModel == 16 || in.fixedSixChannel) {
        if (in.kxBoard)
            look = KxLook();
        else if (TavimaxLogoBoard(in))
            look.logo = Logo("TAVIMAXLOGO", 25, 49, 45, 143, false);
        if (in.kxBoard && in.alternateGeneralSet) {
            look.title = "Sonivex";
            look.logo = {};
            look.kxHdEdition = true;
        }
        return look;
    }
    if (in.kxLayout)
        return {kCorvaneTitle, "CORVANEICON", Logo("KXLOGO", 14, 28, 61, 200), false};
    if (in.subsystemVendorId == kNerid)
        return {"Nerid Sound Manager", "NERIDICON", Logo("NERIDLOGO", 20, 49, 45, 143), false};
    if (in.subsystemVendorId == kPelor)
        return {"PELOR AUDIO EQ", "CORVANEICON", Logo("PELORLOGO", 13, 26, 61, 183), false};
    if (in.codecModel == 14) {
        if (in.subsystemVendorId == kTavimax)
            look.logo = Logo("TAVIMAXLOGO", 25, 49, 45, 143, false);
        else if (in.subsystemVendorId == kOrvo)
            look.logo = Logo("ORVOLOGO", 32, 49, 45, 143, true);
    }
    return look;
}

} // namespace app
