#pragma once
// The speaker configuration page: channel modes, speaker test, and the jacks of the board with
// their colours.
#include "app/PagePanel.h"

#include <array>
#include <string_view>

namespace controls {
class ImageControl;
class TepBMPCheckBox;
class TepLabel;
} // namespace controls

namespace speakers {

class SpeakerConfigPanel : public app::PagePanel {
    Q_OBJECT
  public:
    SpeakerConfigPanel(app::ControlCenter& state, QWidget* parent);

    // The picture control of a jack by its name (e.g.
    // "SpeakerConfigPanel_AzLineOutConnector_Image").
    controls::ImageControl* ConnectorImage(std::string_view name) const;
    // The tray icon check box and its caption.
    controls::TepBMPCheckBox* TrayCheckBox() const { return tray_; }
    void HideTrayCheckBox();
    void SetTrayCaption(const QString& caption);
    QWidget* BackPanelGroup() const { return backGroup_; }
    QWidget* FrontPanelGroup() const { return frontGroup_; }

  private:
    QWidget* backGroup_;
    QWidget* frontGroup_;
    std::array<controls::ImageControl*, 9> connectors_{};
    controls::TepBMPCheckBox* tray_;
    controls::TepLabel* trayCaption_;
};

} // namespace speakers
