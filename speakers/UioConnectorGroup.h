#pragma once
// The universal-jack codec's connector settings on the speaker page: one button per universal
// jack telling what it is set to (its dialog sets it), the automatic-retasking box, and on the
// boards with the surround-kit bracket layout the bracket-only box.
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>

namespace controls {
class TepBMPCheckBox;
class TepEfButton;
class TepLabel;
} // namespace controls
namespace pagekit {
struct ControlCenter;
}

namespace speakers {

class TCUIOCorrectionForm;

class UioConnectorGroup : public QObject {
    Q_OBJECT
  public:
    // Made on `page` (the speaker page); the buttons go into its back-panel group, made when the
    // page has none yet.
    UioConnectorGroup(pagekit::ControlCenter& state, QWidget* page);

    // Reads the jacks' types, the automatic mode and the bracket-only flag; refreshes the
    // captions.
    void SetUp();
    // Recomputes button n's caption (n = 1, 2, 3).
    void RefreshButton(int n);
    // The dialog flow of button n.
    void ButtonClick(int n);
    void AutoClick();
    // The automatic mode as stored now (the jack-sense pages may have changed it); the box
    // shows it.
    void ReadAutoMode();
    void OnlyBracketClick();

    controls::TepEfButton* Button(int n) const { return buttons_[static_cast<std::size_t>(n - 1)]; }
    TCUIOCorrectionForm* Dialog() const { return dialog_; }
    bool AutoMode() const { return autoMode_ != 0; }
    bool OnlyBracket() const { return onlyBracket_ != 0; }

    // The speaker page applies the selected mode again (after the bracket-only box changed the
    // mode list); without it the list alone changes.
    std::function<void()> applySelectedMode;

  private:
    std::uint32_t SpeakerMode() const;

    pagekit::ControlCenter& state_;
    QWidget* page_;
    std::array<controls::TepEfButton*, 3> buttons_{};
    controls::TepBMPCheckBox* auto_;
    controls::TepLabel* autoCaption_;
    controls::TepBMPCheckBox* onlyBracketBox_ = nullptr;
    controls::TepLabel* onlyBracketCaption_ = nullptr;
    TCUIOCorrectionForm* dialog_;
    std::int32_t autoMode_ = 0;
    std::int32_t onlyBracket_ = 0;
};

} // namespace speakers
