#include "effects/SoundEffectPanel.h"

namespace effects {

SoundEffectPanel::SoundEffectPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("SoundEffectPanel", state, parent) {}

} // namespace effects
