#pragma once
// The PCM output level page.
#include "app/PagePanel.h"

namespace speakers {

class PcmVolumePanel : public app::PagePanel {
    Q_OBJECT
  public:
    PcmVolumePanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace speakers
