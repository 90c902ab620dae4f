#pragma once
// TAzSpkWarning_Form: what the speaker page says when it opens on the front panel's device, with
// a check box that keeps it from showing again.
#include <QDialog>

namespace controls {
class TepBMPCheckBox;
class TepLabel;
} // namespace controls
namespace pagekit::text {
class LanguageState;
}

namespace speakers {

class TAzSpkWarning_Form : public QDialog {
    Q_OBJECT
  public:
    TAzSpkWarning_Form(const pagekit::text::LanguageState& text, QWidget* parent);

    // TAzSpkWarning_Form_OKClick: closes; a ticked box stores that it is not to be shown again.
    void OKClick();
    controls::TepBMPCheckBox* CheckBox() const { return check_; }

    // Whether the speaker page shows it now: it opens on the front device (the first of the
    // maker's front or rear devices the system lists is the front one), and the user has not
    // turned it off.
    static bool Wanted();

  private:
    controls::TepBMPCheckBox* check_;
};

} // namespace speakers
