#include "sound/HrtfPanel.h"

namespace sound {

HrtfPanel::HrtfPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {}

} // namespace sound
