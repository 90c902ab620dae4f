#pragma once
// The Nerid back panel on the speaker page: the back-panel type chosen with four option buttons
// (each with its panel picture), the bracket switch, and the jacks of the chosen panel with their
// captions.
#include <QWidget>

#include <array>
#include <cstdint>

namespace controls {
class ImageControl;
class TepBMPCheckBox;
class TepBMPRadioButton;
class TepLabel;
} // namespace controls
namespace pagekit::text {
class LanguageState;
}

namespace speakers {

// Option button n of a back-panel type, and back: type 0 → option 1, 1 → 2, 2 → 3, 3 → option 0.
constexpr int OptionOfType(std::uint32_t type) {
    return type == 3 ? 0 : static_cast<int>(type) + 1;
}
constexpr std::uint32_t TypeOfOption(int option) {
    return option == 0 ? 3u : static_cast<std::uint32_t>(option - 1);
}

class NeridGroup : public QWidget {
    Q_OBJECT
  public:
    NeridGroup(const pagekit::text::LanguageState& text, QWidget* parent);

    // The eight-channel boards with an eight-channel codec offer option 0 and grey 2 and 3.
    void ShowEightChannelOptions(bool eightChannel);
    void ShowType(std::uint32_t type);
    std::uint32_t Type() const { return type_; }
    void SetBracket(bool on);
    bool Bracket() const;
    void SetOptionsEnabled(std::initializer_list<int> options, bool enabled);
    // Captions of the jacks: the line out by the mode, the shared jacks by their switches, and
    // which captions the mode uses.
    void ShowLineOutFor(std::uint32_t mode);
    void ShowSharedJacks(bool lineInOutput, bool micInOutput);
    void EnableForMode(std::uint32_t channels);
    void RefreshCaptions();
    controls::TepBMPRadioButton* Option(int n) const {
        return options_[static_cast<std::size_t>(n)];
    }
    controls::TepLabel* ConnectorLabel(int n) const { return labels_[static_cast<std::size_t>(n)]; }

  signals:
    void OptionClicked(int option);
    void BracketClicked(bool on);

  private:
    const pagekit::text::LanguageState& text_;
    controls::TepLabel* hint_;
    std::array<controls::TepBMPRadioButton*, 4> options_{};
    std::array<controls::TepLabel*, 4> optionLabels_{};
    std::array<controls::ImageControl*, 3> planes_{};
    std::array<controls::ImageControl*, 4> jacks_{};
    std::array<controls::TepLabel*, 4> labels_{};
    controls::TepBMPCheckBox* bracket_;
    controls::TepLabel* bracketLabel_;
    std::uint32_t type_ = 0;
    std::uint32_t mode_ = 0;
    bool lineInOutput_ = false, micInOutput_ = false;
};

} // namespace speakers
