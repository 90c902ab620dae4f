#pragma once
// The main window: fixed 720 × 540, frameless, moved by dragging anywhere on it.
#include "app/ControlCenter.h"

#include <QPoint>
#include <QWidget>

namespace app {

class ControlCenterForm : public QWidget {
    Q_OBJECT
  public:
    explicit ControlCenterForm(ControlCenter& state, QWidget* parent = nullptr);

  signals:
    void FirstFramePainted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ControlCenter& state_;
    QPoint dragOffset_;
    bool dragging_ = false;
    bool painted_ = false;
};

} // namespace app
