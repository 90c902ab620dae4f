#pragma once
// The HD codec's jacks on the speaker page: the back-panel, front-panel and digital groups, each
// jack a coloured connector picture with a caption naming its function. Learns the jacks from the
// pin words, draws the board's layout, retasks the rear line-in and microphone jacks, marks jacks
// not connected, and assigns the front headphone and microphone jacks.
#include "boards/ConnectorLayouts.h"
#include "speakers/JackInventory.h"
#include "speakers/JackPositions.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <set>

class QComboBox;
class QWidget;

namespace controls {
class ImageControl;
class TepBMPCheckBox;
class TepLabel;
} // namespace controls
namespace driver {
struct DriverClient;
}
namespace pagekit {
struct ProgramFlags;
namespace text {
class LanguageState;
}
} // namespace pagekit

namespace speakers {

struct ConnectorContext {
    driver::DriverClient& driver;
    pagekit::text::LanguageState& text;
    const pagekit::ProgramFlags& flags;
};

// The RCA socket pairs a mode drives on the RCA-colour boards (bit 0 front, 1 centre/subwoofer,
// 2 rear, 3 side).
std::uint32_t RcaSocketMask(std::uint32_t mode);

class FrontJackToggles;
class IntelJackOptions;

class ConnectorGroups : public QObject {
    Q_OBJECT
  public:
    ConnectorGroups(QWidget* page, const ConnectorContext& context);

    // The jack inventory (with its messages for unreadable pins) and the layout. True when a
    // front panel is present. Run at construction and again when the driver asks for it.
    bool SetUp();
    bool IsSetUp() const { return setUp_; }
    const JackInventory& Jacks() const { return jacks_; }
    const boards::ConnectorLayout* LayoutRow() const { return layout_; }
    bool RearRetasking() const { return rearRetasking_; }
    // Caption clicks may retask (a layout row may forbid it).
    bool CaptionClicksRetask() const;

    // The rear line-in (position 6) or microphone (position 4) jack as an output or an input.
    // Nothing happens without rear retasking.
    void RetaskLineIn(bool output);
    void RetaskRearMic(bool output);
    bool LineInIsOutput() const;
    bool RearMicIsOutput() const;

    // Every caption from the jacks' function records (the line-out caption stays the mode's).
    void RefreshCaptions();
    // The line-out caption of a mode ("Headphone", "Line Out", "Front Speaker Out").
    void ShowLineOutCaption(std::uint32_t mode);
    // Boards whose unused captions follow the mode: rear, centre/subwoofer and side enabled only
    // when the mode uses them.
    void EnableCaptionsForMode(std::uint32_t channels);
    // The RCA layouts show which sockets a mode uses.
    void ShowModeSockets(std::uint32_t mode);
    // The KX HD edition shows only the connectors a mode uses, and no captions for Dolby
    // Digital 5.1, which leaves by the digital output.
    void ShowConnectorsOfMode(std::uint32_t mode, bool dolbyDigital);
    bool KxHdEdition() const;
    // Which of the nine captions say "not connected" now, and putting them back.
    std::array<bool, boards::kCaptionedSlots> NotConnectedCaptions() const;
    void RestoreNotConnected(const std::array<bool, boards::kCaptionedSlots>& marks);
    // The front headphone and microphone combos from the jacks' function records.
    void RefreshFrontCombos();
    // "Corvane_SyncMsg": the front headphone combo's item, as another program chose it.
    void SelectFrontHeadphoneItem(std::int64_t value);
    // "CVWIZARD": the wizard option as stored.
    void RefreshWizardOption();
    void RefreshGroupCaptions();

    // Marks or unmarks the jack of a caption as not connected.
    void ToggleConnected(boards::ConnectorSlot slot);

    QWidget* BackGroup() const { return back_; }
    QWidget* FrontGroup() const { return front_; }
    QWidget* DigitalGroup() const { return digital_; }
    controls::ImageControl* Picture(boards::ConnectorSlot slot) const;
    controls::TepLabel* Caption(boards::ConnectorSlot slot) const;
    QComboBox* FrontHeadphoneCombo() const { return frontHeadphone_; }
    QComboBox* FrontMicCombo() const { return frontMic_; }
    // The Intel boards' retain box and jack lists.
    IntelJackOptions* IntelOptions() const { return intel_; }
    // The Lumo notebooks' front jack buttons.
    FrontJackToggles* FrontToggles() const { return toggles_; }
    // The nine captions, for the fixed-connector language refresh.
    std::vector<QObject*> CaptionObjects() const;

  signals:
    // A caption was clicked: the page decides whether the jack is retasked.
    void CaptionClicked(boards::ConnectorSlot slot);

  private:
    QString Text(JackCaption caption) const;
    QString NotConnectedText() const;
    std::optional<boards::ConnectorText> LayoutText(boards::ConnectorSlot slot) const;
    QString LayoutCaption(boards::ConnectorText text) const;
    void ShowPinColourPicture(JackRecord& jack);
    // The jacks the pins describe; without `rearJacks` only the front panel's.
    void DrawGenericLayout(bool rearJacks = true);
    void DrawLayoutRow(const boards::ConnectorLayout& row);
    void DrawFixedRearLayout(int rearJacks);
    void DrawRcaLayout();
    void DrawRcaColourLayout();
    void PlaceSlots(std::span<const boards::ConnectorSlot> back,
                    std::span<const boards::ConnectorSlot> front);
    void HideAllSlots();
    void Retask(std::uint32_t position, bool output);
    void SetFrontCombosVisible(bool visible);
    void FrontComboChosen(bool headphone);
    void RefreshLumoFrontHole();
    void LumoFrontHoleChosen();
    void WriteFrontFunction(std::uint32_t position, std::uint32_t function, bool headphone);
    // The front jacks as the user last chose them, at start-up when the retain box is on.
    void RetainFrontJacks();
    // The KX HD edition's connector pictures, white groups and digital captions
    // (ConnectorGroupsKx.cpp).
    void ApplyKxHdEdition();
    void RefreshKxCaptions();
    std::optional<std::uint32_t> PositionOfSlot(boards::ConnectorSlot slot) const;

    ConnectorContext context_;
    QWidget* page_;
    QWidget* back_;
    QWidget* front_;
    QWidget* digital_;
    controls::TepLabel* backTitle_;
    controls::TepLabel* frontTitle_;
    controls::TepLabel* digitalTitle_;
    controls::ImageControl* digitalPicture_;
    std::array<controls::ImageControl*, boards::kCaptionedSlots> pictures_{};
    std::array<controls::TepLabel*, boards::kCaptionedSlots> captions_{};
    // The slots the layout shows (a mode may hide some of them again).
    std::array<bool, boards::kCaptionedSlots> drawn_{};
    controls::ImageControl* kxDigitalPicture_;
    controls::TepLabel* digitalCaption_;
    // The caption each jack had when the layout was drawn (what unmarking puts back).
    std::array<QString, boards::kCaptionedSlots> drawnCaptions_{};
    std::array<controls::ImageControl*, 3> rca_{};
    controls::TepLabel* rcaCaption_;
    std::array<controls::ImageControl*, 8> sockets_{};
    std::array<controls::TepLabel*, 4> socketCaptions_{};
    std::set<std::uint32_t> reportedPins_;
    QComboBox* frontHeadphone_;
    QComboBox* frontMic_;
    controls::TepBMPCheckBox* wizard_;
    controls::TepLabel* wizardLabel_;
    IntelJackOptions* intel_;
    FrontJackToggles* toggles_;
    JackInventory jacks_;
    const boards::ConnectorLayout* layout_ = nullptr;
    bool rearRetasking_ = false;
    bool setUp_ = false;
    bool frontCombos_ = false;
    bool lumoFrontHole_ = false;
    std::uint32_t lineOutMode_ = 0;
};

} // namespace speakers
