#include "spdif/SpdifPanel.h"

namespace spdif {

SpdifPanel::SpdifPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("SPDIFPanel", state, parent) {}

} // namespace spdif
