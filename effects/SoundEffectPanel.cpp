#include "effects/SoundEffectPanel.h"

namespace effects {

SoundEffectPanel::SoundEffectPanel(pagekit::ControlCenter& state, const QString& name,
                                   QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {}

} // namespace effects
