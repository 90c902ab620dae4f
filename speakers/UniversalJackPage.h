#pragma once
// The speaker page on the codec with universal jacks: its own mode list (headphone, two, four,
// six and eight channels), mode setters that write the three back-panel jacks' types along with
// the channel items, the jacks' captions (or, in automatic mode, their connector buttons), the
// surround-kit bracket's captions, and the mode restore that picks up a mode set outside the
// program. The speaker tests and the swap and sync switches are the speaker page's own.
#include "speakers/SpeakerModeWriter.h"
#include "speakers/UniversalJackModes.h"

#include <QObject>

#include <array>
#include <cstdint>

class QComboBox;

namespace controls {
class ImageControl;
class TepLabel;
} // namespace controls
namespace pagekit {
struct ControlCenter;
}

namespace speakers {

class SpeakerPicture;
class UioConnectorGroup;

class UniversalJackPage : public QObject {
    Q_OBJECT
  public:
    // The groups go on `page` (made hidden; the board's construction step shows them), before
    // the connector buttons are made into the back-panel group.
    UniversalJackPage(pagekit::ControlCenter& state, QWidget* page, QComboBox* modes,
                      SpeakerPicture* speakers);

    // The connector buttons and boxes, laid out over the jack captions.
    void Attach(UioConnectorGroup* connectors);
    // Construction step 11 and every language change.
    void SetUp();
    // Construction step 13.6: the back-panel group and the board's bracket group shown.
    void ShowGroups();

    // Setter `entry` (0 headphone .. 4 eight channels); nothing before construction completes.
    void ApplyMode(std::size_t entry);
    // The user chose list item `index`.
    void ModeChange(int index);
    // The mode the hardware has, selected and applied again.
    void Restore();
    // The speaker pictures of a mode.
    void ShowPicture(std::uint32_t mode);

    std::uint32_t CurrentMode() const { return currentMode_; }
    std::int32_t ChannelMask() const { return channelMask_; }
    std::int32_t Geometry() const { return geometry_; }
    bool Bracket() const { return bracket_ != 0; }
    bool EightChannelActive() const { return eightChannelActive_; }
    bool Initialised() const { return initialised_; }

  private:
    void RefreshCaptions();
    void FillModeList();
    void RemoveEntry(std::size_t entry);
    void AddEightChannelEntry();
    bool AutomaticMode() const;
    bool FourEntrySelected() const;
    void SelectQuietly(std::size_t entry);
    // Jack handling of the setters: a jack shows its caption, or its connector button.
    void ShowButton(int jack, bool button);
    void LineInCaption(bool output);
    void MicInCaption(bool output);
    void SetFirstJackOutput();

    pagekit::ControlCenter& state_;
    QWidget* page_;
    QComboBox* modes_;
    SpeakerPicture* speakers_;
    UioConnectorGroup* connectors_ = nullptr;
    SpeakerModeWriter writer_;

    QWidget* backPanel_;
    controls::TepLabel* backPanelTitle_;
    std::array<controls::ImageControl*, 3> jackPictures_{};
    std::array<controls::TepLabel*, 3> jackCaptions_{}; // line out, line in, mic in
    QWidget* bracketGroup_;
    controls::TepLabel* bracketTitle_;
    std::array<controls::TepLabel*, 3> bracketLabels_{}; // rear, centre/subwoofer, side
    QWidget* taviBracketGroup_ = nullptr;
    controls::TepLabel* taviBracketTitle_ = nullptr;
    std::array<controls::TepLabel*, 3> taviBracketLabels_{};

    std::uint32_t currentMode_ = kStereoWide;
    std::int32_t channelMask_ = 3, geometry_ = kSpeakerGeometry;
    std::int32_t bracket_ = 0;
    bool eightChannelActive_ = false;
    bool initialised_ = false;
};

} // namespace speakers
