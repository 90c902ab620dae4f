#pragma once
// A caption in a colour of the page's choosing (preset labels turn red when chosen, menu labels
// green), drawn grey when disabled. A label that someone listens to for clicks can also be reached
// with the tab key and clicked with space or enter.
#include <QLabel>

namespace controls {

class TepLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TepLabel(const QString& name, QWidget* parent = nullptr, const QString& caption = {});

    QColor FontColor() const;
    void SetFontColor(const QColor& colour);

  signals:
    void Click();

  protected:
    void connectNotify(const QMetaMethod& signal) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool pressed_ = false;
};

} // namespace controls
