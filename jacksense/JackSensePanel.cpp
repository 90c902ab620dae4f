#include "jacksense/JackSensePanel.h"

namespace jacksense {

JackSensePanel::JackSensePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {}

} // namespace jacksense
