#include "effects/MicEffectPanel.h"

namespace effects {

MicEffectPanel::MicEffectPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("MicEffectPanel", state, parent) {}

} // namespace effects
