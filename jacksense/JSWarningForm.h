#pragma once
// TJS_WARNING: asked before a run, that other audio programs be stopped; its box stops the
// question for good, written at once.
#include "controls/SkinDialog.h"

namespace controls {
class TepBMPCheckBox;
class TRzBmpButton;
class TepLabel;
} // namespace controls
namespace pagekit::text {
class LanguageState;
}

namespace jacksense {

class TJS_WARNING : public controls::SkinDialog {
    Q_OBJECT
  public:
    TJS_WARNING(const pagekit::text::LanguageState& language, QWidget* parent);

    // 1 until the user asks never to see it again.
    int ShowAgain() const { return showAgain_; }
    controls::TepBMPCheckBox* NeverShowBox() const { return neverShow_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void NeverShowClick();

    const pagekit::text::LanguageState& language_;
    int showAgain_ = 1;
    controls::TepLabel* text_;
    controls::TepBMPCheckBox* neverShow_;
    controls::TepLabel* neverShowCaption_;
    controls::TRzBmpButton* ok_;
};

} // namespace jacksense
