#include "speakers/AdvancePanel.h"

namespace speakers {

AdvancePanel::AdvancePanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("AzAdvancePanel", state, parent) {}

} // namespace speakers
