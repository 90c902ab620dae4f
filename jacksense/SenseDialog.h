#pragma once
// The look the jack-sense dialogs share: the program's navy caption band over a silver page, a
// frame, moved by dragging its surface; controls are placed on it by the dialogs themselves.
#include <QDialog>

namespace controls {
class TRzBmpButton;
class TepLabel;
} // namespace controls

namespace jacksense {

class SenseDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kBandHeight = 30;

    SenseDialog(const QString& name, QWidget* parent, QSize size);

    // The caption shown on the band (also the window title).
    void SetCaption(const QString& caption);

  protected:
    controls::TRzBmpButton* AddButton(const QString& name, QPoint position);
    controls::TepLabel* AddLabel(const QString& name, QRect geometry);
    void paintEvent(QPaintEvent* event) override;

  private:
    controls::TepLabel* caption_;
};

} // namespace jacksense
