#pragma once
// The 3D sound page: the positional demo and its environment.
#include "app/PagePanel.h"

namespace sound {

class HrtfPanel : public app::PagePanel {
    Q_OBJECT
  public:
    HrtfPanel(app::ControlCenter& state, QWidget* parent);
};

} // namespace sound
