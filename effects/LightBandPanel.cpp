#include "effects/LightBandPanel.h"

namespace effects {

LightBandPanel::LightBandPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {}

} // namespace effects
