#pragma once
// The jack sensing page: what is plugged into each jack.
#include "pagekit/PagePanel.h"

namespace jacksense {

class JackSensePanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    JackSensePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
};

} // namespace jacksense
