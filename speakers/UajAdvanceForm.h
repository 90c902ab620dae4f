#pragma once
// TAdvance_Form: the universal audio jack's two plug-in preferences, kept in HKCU
// "Software\Corvane\UAJ": detect automatically at the next plug-in ("AutoNextTime"), and pop the
// page up when something is plugged in ("AutoPopup"). Modeless; OK stores both, Cancel neither.
#include "controls/SkinDialog.h"

#include <cstdint>

namespace controls {
class TepBMPCheckBox;
class TepLabel;
class TRzBmpButton;
} // namespace controls
namespace pagekit::text {
class LanguageState;
}

namespace speakers {

inline constexpr const char* kUajPreferencesKey = "Software\\Corvane\\UAJ";

class TAdvance_Form : public controls::SkinDialog {
    Q_OBJECT
  public:
    TAdvance_Form(const pagekit::text::LanguageState& language, QWidget* parent);

    // Opens it (or brings it to the front) for the page's current automatic mode.
    void Open(bool automaticMode);

    void OK_ButtonClick();
    void CANCEL_ButtonClick();

  protected:
    // FormActivate: captions and the stored values.
    void showEvent(QShowEvent* event) override;

  private:
    const pagekit::text::LanguageState& language_;
    bool automaticMode_ = false;
    std::uint32_t autoPopup_ = 1, autoNextTime_ = 0;
    controls::TepBMPCheckBox* autoPopupBox_;
    controls::TepBMPCheckBox* autoNextBox_;
    controls::TepLabel* autoPopupCaption_;
    controls::TepLabel* autoNextCaption_;
    controls::TRzBmpButton* ok_;
    controls::TRzBmpButton* cancel_;
};

} // namespace speakers
