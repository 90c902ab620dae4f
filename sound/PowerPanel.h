#pragma once
// The power management page of the codec.
#include "pagekit/PagePanel.h"

namespace sound {

class PowerPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    PowerPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
};

} // namespace sound
