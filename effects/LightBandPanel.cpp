#include "effects/LightBandPanel.h"

namespace effects {

LightBandPanel::LightBandPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("TAVILightBandPanel", state, parent) {}

} // namespace effects
