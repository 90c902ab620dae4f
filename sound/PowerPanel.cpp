#include "sound/PowerPanel.h"

namespace sound {

PowerPanel::PowerPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {}

} // namespace sound
