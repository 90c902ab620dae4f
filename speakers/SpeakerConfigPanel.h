#pragma once
// The speaker configuration page: channel modes, speaker test, and the jacks of the board with
// their colours.
#include "pagekit/PagePanel.h"
#include "speakers/JackInventory.h"

#include <array>
#include <string_view>

namespace controls {
class ImageControl;
class TepBMPCheckBox;
class TepLabel;
} // namespace controls

namespace speakers {

struct SpeakerTestPlayers;
class UioConnectorGroup;

class SpeakerConfigPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    SpeakerConfigPanel(pagekit::ControlCenter& state, SpeakerTestPlayers& tests,
                       const QString& name, QWidget* parent);

    void SetUp() override;
    // The HD-audio codecs' jack branch of construction: reads the jacks the pins describe, shows
    // their colours and the jack groups. True when a front panel is fitted.
    bool SetUpJackInventory();
    const JackInventory& Jacks() const { return jacks_; }
    // The universal-jack codec keeps its jack types for the driver's next start.
    void SaveAtExit() override;

    // The picture control of a jack by its name (e.g.
    // "SpeakerConfigPanel_AzLineOutConnector_Image").
    controls::ImageControl* ConnectorImage(std::string_view name) const;
    controls::TepBMPCheckBox* TrayCheckBox() const { return tray_; }
    // The universal-jack codec's connector buttons and boxes; null on other codecs.
    UioConnectorGroup* UioConnectors() const { return uioConnectors_; }
    QWidget* BackPanelGroup() const { return backGroup_; }
    QWidget* FrontPanelGroup() const { return frontGroup_; }

  private:
    void ShowPinColourPicture(JackRecord& jack);
    void RefreshCaptions();
    void HideTrayCheckBox();

    SpeakerTestPlayers& tests_;
    JackInventory jacks_;
    QWidget* backGroup_;
    QWidget* frontGroup_;
    std::array<controls::ImageControl*, 9> connectors_{};
    controls::TepBMPCheckBox* tray_;
    controls::TepLabel* trayCaption_;
    pagekit::ControlCenter& state_;
    UioConnectorGroup* uioConnectors_ = nullptr;
};

} // namespace speakers
