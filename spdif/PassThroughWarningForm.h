#pragma once
// TSPDIF_PassThroughWarning_Form: tells the user what "digital and analog" output means. It is
// not modal. Its never-show flag starts at 0 before each showing and follows the check box; the
// page stores it when the user closes the form with OK.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pagekit::text {
class LanguageState;
}

namespace spdif {

class TSPDIF_PassThroughWarning_Form : public QDialog {
    Q_OBJECT
  public:
    explicit TSPDIF_PassThroughWarning_Form(const pagekit::text::LanguageState& language,
                                            QWidget* parent = nullptr);

    // Captions from the language file, the flag cleared; then shown and brought to the front.
    void ShowWarning();
    bool NeverShow() const { return neverShow_; }

  signals:
    // OK closed the form; the never-show flag as the user left it.
    void Confirmed(bool neverShow);

  private:
    const pagekit::text::LanguageState& language_;
    QLabel* text_;
    QCheckBox* neverShowBox_;
    QPushButton* ok_;
    bool neverShow_ = false;
};

} // namespace spdif
