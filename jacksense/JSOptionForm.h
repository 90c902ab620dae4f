#pragma once
// TJSOptionForm: sensing on plug events (and when), the warning before a run, and when the
// connection guide opens. It reads the registry afresh each time it is shown and writes it, and
// the driver's automatic-sensing item, on OK.
#include "boards/JackSenseTraits.h"
#include "controls/SkinDialog.h"
#include "jacksense/SenseOptions.h"

#include <optional>

namespace controls {
class TepBMPCheckBox;
class TepBMPRadioButton;
class TRzBmpButton;
class TepLabel;
} // namespace controls
namespace driver {
class Operations;
}
namespace pagekit::text {
class LanguageState;
}

namespace jacksense {

class TJSOptionForm : public controls::SkinDialog {
    Q_OBJECT
  public:
    TJSOptionForm(const pagekit::text::LanguageState& language, driver::Operations& ops,
                  const boards::JackSenseTraits& board, QWidget* parent);

    // The caller's display mode, used when the registry holds none.
    void SetDisplayMode(std::int32_t mode) { handedMode_ = mode; }
    int OkFlag() const { return ok_; }
    const SenseOptions& Options() const { return options_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Texts();
    void ShowOptions();
    void Ok();

    const pagekit::text::LanguageState& language_;
    driver::Operations& ops_;
    const boards::JackSenseTraits& board_;
    std::optional<std::int32_t> handedMode_;
    SenseOptions options_;
    int ok_ = 0;
    controls::TepBMPCheckBox *autoSense_, *warning_;
    controls::TepBMPRadioButton *plug_, *plugUnplug_;
    controls::TepBMPRadioButton* result_[3];
    controls::TepLabel *autoSenseCaption_, *plugCaption_, *plugUnplugCaption_, *warningCaption_;
    controls::TepLabel* resultCaption_[3];
    controls::TRzBmpButton *okButton_, *cancel_;
};

} // namespace jacksense
