#pragma once
// The S/PDIF page: digital output modes and rates, input status, and the status service that
// another program's window registers with.
#include "pagekit/PagePanel.h"

namespace spdif {

class SpdifPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    SpdifPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);

    std::optional<platform::LRESULT> HandleMessage(platform::UINT message, platform::WPARAM wParam,
                                                   platform::LPARAM lParam) override;
    // The registered status window learns that the program closes.
    void SaveAtExit() override;

  private:
    platform::HWND statusWindow_ = 0;
    platform::LPARAM statusOptions_ = 0;
};

} // namespace spdif
