#pragma once
// The PCM output level page.
#include "pagekit/PagePanel.h"

namespace speakers {

class PcmVolumePanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    PcmVolumePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
};

} // namespace speakers
