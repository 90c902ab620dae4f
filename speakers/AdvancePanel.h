#pragma once
// The advanced device page of the HD-audio driver.
#include "app/PagePanel.h"

namespace speakers {

class AdvancePanel : public app::PagePanel {
    Q_OBJECT
  public:
    AdvancePanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace speakers
