#include "speakers/UajPanel.h"

namespace speakers {

UajPanel::UajPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {}

} // namespace speakers
