#include "effects/MicEffectPanel.h"

namespace effects {

MicEffectPanel::MicEffectPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {}

} // namespace effects
