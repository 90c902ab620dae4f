#pragma once
// The microphone effect page: noise suppression, beam forming, echo cancellation.
#include "app/PagePanel.h"

namespace effects {

class MicEffectPanel : public app::PagePanel {
    Q_OBJECT
  public:
    MicEffectPanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace effects
