#pragma once
// A dialog in the program's skin: the navy caption band over a silver page, a frame, moved by
// dragging its surface; the dialogs place their controls on it themselves.
#include <QDialog>

namespace controls {

class TRzBmpButton;
class TepLabel;

class SkinDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kBandHeight = 30;

    SkinDialog(const QString& name, QWidget* parent, QSize size);

    // The caption shown on the band (also the window title).
    void SetCaption(const QString& caption);

  protected:
    TRzBmpButton* AddButton(const QString& name, QPoint position);
    TepLabel* AddLabel(const QString& name, QRect geometry);
    void paintEvent(QPaintEvent* event) override;

  private:
    TepLabel* caption_;
};

} // namespace controls
