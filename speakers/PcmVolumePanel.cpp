#include "speakers/PcmVolumePanel.h"

namespace speakers {

PcmVolumePanel::PcmVolumePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {}

} // namespace speakers
