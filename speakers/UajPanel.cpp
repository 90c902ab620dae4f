#include "speakers/UajPanel.h"

namespace speakers {

UajPanel::UajPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("UAJPanel", state, parent) {}

} // namespace speakers
