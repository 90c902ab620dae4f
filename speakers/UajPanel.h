#pragma once
// The universal audio jack page.
#include "pagekit/PagePanel.h"

namespace speakers {

class UajPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    UajPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
};

} // namespace speakers
