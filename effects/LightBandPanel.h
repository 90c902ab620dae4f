#pragma once
// The light-band equalizer page.
#include "pagekit/PagePanel.h"

namespace effects {

class LightBandPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    LightBandPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
};

} // namespace effects
