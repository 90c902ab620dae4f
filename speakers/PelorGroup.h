#pragma once
// The Pelor five-jack group on the speaker page: the front jack captioned by the mode, line in,
// mic in, and the separate rear and centre/subwoofer jacks, which the codec may not have.
#include <QWidget>

#include <array>
#include <cstdint>

namespace controls {
class ImageControl;
class TepLabel;
} // namespace controls
namespace pagekit::text {
class LanguageState;
}

namespace speakers {

class PelorGroup : public QWidget {
    Q_OBJECT
  public:
    enum Jack { FrontOut, LineIn, MicIn, RearOut, CenterLfeOut, kJacks };

    PelorGroup(const pagekit::text::LanguageState& text, QWidget* parent);

    // The jacks the codec has (by its output channel count) and the captions of a mode.
    void SetUp(std::int32_t channels, std::uint32_t mode);
    // Disables the outputs the mode leaves unused and captions the front jack.
    void ShowMode(std::uint32_t mode);
    void RefreshCaptions(std::uint32_t mode);
    controls::TepLabel* Label(Jack jack) const { return labels_[jack]; }
    controls::ImageControl* Picture(Jack jack) const { return pictures_[jack]; }

  private:
    const pagekit::text::LanguageState& text_;
    controls::TepLabel* title_;
    std::array<controls::ImageControl*, kJacks> pictures_{};
    std::array<controls::TepLabel*, kJacks> labels_{};
};

} // namespace speakers
