#include "sound/PowerPanel.h"

namespace sound {

PowerPanel::PowerPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("PwrMngtPanel", state, parent) {}

} // namespace sound
