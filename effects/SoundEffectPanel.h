#pragma once
// The sound effect page: environments, equalizer, karaoke, loudness.
#include "app/PagePanel.h"

namespace effects {

class SoundEffectPanel : public app::PagePanel {
    Q_OBJECT
  public:
    SoundEffectPanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace effects
