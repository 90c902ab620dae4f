#pragma once
// The 3D sound page: the positional demo and its environment.
#include "pagekit/PagePanel.h"

namespace sound {

class HrtfPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    HrtfPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
};

} // namespace sound
