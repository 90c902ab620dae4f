#pragma once
// The universal audio jack page.
#include "app/PagePanel.h"

namespace speakers {

class UajPanel : public app::PagePanel {
    Q_OBJECT
  public:
    UajPanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace speakers
