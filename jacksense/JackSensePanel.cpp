#include "jacksense/JackSensePanel.h"

namespace jacksense {

JackSensePanel::JackSensePanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("JackSensePanel", state, parent) {}

} // namespace jacksense
