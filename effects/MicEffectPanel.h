#pragma once
// The microphone effect page: noise suppression, beam forming, echo cancellation.
#include "pagekit/PagePanel.h"

namespace effects {

class MicEffectPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    MicEffectPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
};

} // namespace effects
