#pragma once
// The power management page of the codec.
#include "app/PagePanel.h"

namespace sound {

class PowerPanel : public app::PagePanel {
    Q_OBJECT
  public:
    PowerPanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace sound
