#pragma once
// Which setter a change of the speaker mode list goes to. The universal-jack codec's page and the
// KX AC'97 edition bring their own setters; the speaker page hands those changes on.
#include <cstdint>

namespace speakers {

enum class ModeChangeRoute {
    KxAc97,        // the KX AC'97 edition's own four-item setter
    Nerid,         // the Nerid back-panel boards
    Pelor,         // the Pelor five-jack group
    UniversalJack, // the universal-jack codec's page
    HdAudio,       // the HD setters, by item tag
    HdModel17,     // the HD setters limited to headphone, two channels and Dolby Digital 5.1
    Generic,       // the AC'97 setter
};

struct ModeRouteInputs {
    bool kxLayout = false;
    bool neridBackPanel = false;
    bool pelorEdition = false;
    bool pelorFiveJackShown = false;
    std::uint16_t codecModel = 0;
};

constexpr ModeChangeRoute ChooseModeChangeRoute(const ModeRouteInputs& in) {
    if (in.kxLayout)
        return ModeChangeRoute::KxAc97;
    if (in.neridBackPanel)
        return ModeChangeRoute::Nerid;
    if (in.pelorEdition && in.codecModel < 16)
        return in.pelorFiveJackShown ? ModeChangeRoute::Pelor : ModeChangeRoute::Generic;
    switch (in.codecModel) {
    case 14:
        return ModeChangeRoute::UniversalJack;
    case 16:
        return ModeChangeRoute::HdAudio;
    case 17:
        return ModeChangeRoute::HdModel17;
    default:
        return ModeChangeRoute::Generic;
    }
}

} // namespace speakers
