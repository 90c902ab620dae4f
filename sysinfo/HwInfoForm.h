#pragma once
// The small hardware-information dialog: driver version, DirectX version, controller and codec.
#include <QDialog>

class QLabel;
class QPushButton;

namespace pagekit {
struct ControlCenter;
}

namespace sysinfo {

class THWINFO_Form : public QDialog {
    Q_OBJECT
  public:
    THWINFO_Form(pagekit::ControlCenter& state, QWidget* parent = nullptr);

    // Captions and values, read afresh on every showing.
    void MulitLang();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    pagekit::ControlCenter& state_;
    QLabel *driverCaption_, *directXCaption_, *controllerCaption_, *codecCaption_;
    QLabel *driverValue_, *directXValue_, *controllerValue_, *codecValue_;
    QPushButton* close_;
};

} // namespace sysinfo
