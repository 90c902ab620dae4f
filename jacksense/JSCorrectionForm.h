#pragma once
// TJSCorrectionForm: which device a jack really holds, or back to the jack's own thresholds.
// Kinds are numbered as output codes: 1 power speaker, 2 microphone, 3 headphone or passive
// speaker, 4 line-in device (offered on the universal-jack codec only).
#include "controls/SkinDialog.h"

#include <array>
#include <cstdint>

namespace controls {
class TepBMPCheckBox;
class TepBMPRadioButton;
class TRzBmpButton;
class TepLabel;
} // namespace controls
namespace pagekit::text {
class LanguageState;
}

namespace jacksense {

class TJSCorrectionForm : public controls::SkinDialog {
    Q_OBJECT
  public:
    static constexpr std::int32_t kApply = 0, kReset = 1;

    TJSCorrectionForm(const pagekit::text::LanguageState& language, bool manualSelection,
                      bool lineInOffered, QWidget* parent);

    void SetChosenKind(std::uint8_t kind) { chosen_ = kind; }
    std::uint8_t ChosenKind() const { return chosen_; }
    // The universal jacks say whether they retask themselves.
    void SetAutomatic(bool automatic) { automatic_ = automatic; }
    bool Automatic() const { return automatic_; }
    // Set by OK only: kApply or kReset.
    std::int32_t Result() const { return result_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ResetClick();

    const pagekit::text::LanguageState& language_;
    const bool manualSelection_;
    const bool lineInOffered_;
    std::uint8_t chosen_ = 1;
    bool automatic_ = false;
    std::int32_t result_ = kApply;
    bool resetState_ = false;
    QWidget* kinds_;
    controls::TepLabel* prompt_;
    std::array<controls::TepBMPRadioButton*, 4> kind_{};
    std::array<controls::TepLabel*, 4> kindCaption_{};
    controls::TepBMPCheckBox* reset_;
    controls::TepLabel* resetCaption_;
    controls::TRzBmpButton* ok_;
};

} // namespace jacksense
