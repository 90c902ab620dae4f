#pragma once
// The sound effect page: environments, equalizer, karaoke, loudness.
#include "pagekit/PagePanel.h"

namespace effects {

class SoundEffectPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    SoundEffectPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
};

} // namespace effects
