#pragma once
// The speaker configuration page: channel modes, speaker test, jacks.
#include "app/PagePanel.h"

namespace speakers {

class SpeakerConfigPanel : public app::PagePanel {
    Q_OBJECT
  public:
    SpeakerConfigPanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace speakers
