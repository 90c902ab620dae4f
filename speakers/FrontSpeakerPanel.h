#pragma once
// The front speaker page of the HD-audio codec.
#include "app/PagePanel.h"

namespace speakers {

class FrontSpeakerPanel : public app::PagePanel {
    Q_OBJECT
  public:
    FrontSpeakerPanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace speakers
