#pragma once
// The advanced device page of the HD-audio driver.
#include "pagekit/PagePanel.h"

namespace controls {
class TepBMPButton;
}

namespace speakers {

class AdvancePanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    AdvancePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);

  signals:
    // The information button: the main window shows the hardware-information dialog.
    void InfoClicked();

  private:
    controls::TepBMPButton* info_;
};

} // namespace speakers
