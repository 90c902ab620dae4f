#include "speakers/PcmVolumePanel.h"

namespace speakers {

PcmVolumePanel::PcmVolumePanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("PCMVolumePanel", state, parent) {}

} // namespace speakers
