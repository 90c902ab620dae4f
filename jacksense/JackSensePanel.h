#pragma once
// The jack sensing page: what is plugged into each jack.
#include "app/PagePanel.h"

namespace jacksense {

class JackSensePanel : public app::PagePanel {
    Q_OBJECT
  public:
    JackSensePanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace jacksense
