#pragma once
// The advanced device page of the HD-audio driver.
#include "app/PagePanel.h"

namespace controls {
class TepBMPButton;
}

namespace speakers {

class AdvancePanel : public app::PagePanel {
    Q_OBJECT
  public:
    AdvancePanel(app::ControlCenter& state, QWidget* parent);

  signals:
    // The information button: the main window shows the hardware-information dialog.
    void InfoClicked();

  private:
    controls::TepBMPButton* info_;
};

} // namespace speakers
