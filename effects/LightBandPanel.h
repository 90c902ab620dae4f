#pragma once
// The light-band equalizer page.
#include "app/PagePanel.h"

namespace effects {

class LightBandPanel : public app::PagePanel {
    Q_OBJECT
  public:
    LightBandPanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace effects
