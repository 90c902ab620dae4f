#pragma once
// TCUIOCorrectionForm: what a universal jack is set to: output, line input or microphone input.
// The caller gives the jack's type and how the output is called in the current speaker mode.
#include "controls/SkinDialog.h"

#include <array>
#include <cstdint>

namespace controls {
class TepBMPRadioButton;
class TRzBmpButton;
class TepLabel;
} // namespace controls
namespace pagekit::text {
class LanguageState;
}

namespace speakers {

class TCUIOCorrectionForm : public controls::SkinDialog {
    Q_OBJECT
  public:
    // How the output choice is captioned.
    enum OutputCaption : int { kHeadphone, kSpeakerOut, kFront, kSurround, kCenLfe };

    TCUIOCorrectionForm(const pagekit::text::LanguageState& language, QWidget* parent);

    void SetType(std::int16_t type) { type_ = type; }
    std::int16_t Type() const { return type_; }
    void SetOutputCaption(int variant) { variant_ = variant; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    const pagekit::text::LanguageState& language_;
    std::int16_t type_ = 2;
    int variant_ = kFront;
    controls::TepLabel* prompt_;
    std::array<controls::TepBMPRadioButton*, 3> choice_{};
    std::array<controls::TepLabel*, 3> caption_{};
    controls::TRzBmpButton *ok_, *cancel_;
};

} // namespace speakers
