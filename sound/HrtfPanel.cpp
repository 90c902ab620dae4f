#include "sound/HrtfPanel.h"

namespace sound {

HrtfPanel::HrtfPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("HRTFPanel", state, parent) {}

} // namespace sound
