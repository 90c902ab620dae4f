#pragma once
// The S/PDIF page: digital output modes and rates, input status.
#include "app/PagePanel.h"

namespace spdif {

class SpdifPanel : public app::PagePanel {
    Q_OBJECT
  public:
    SpdifPanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace spdif
