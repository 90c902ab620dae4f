#pragma once
// ClickableCaption: a caption whose colour the page chooses, drawn grey when disabled, that
// clicks on a left press and release inside it, or on space or enter when it has the focus (a
// focused caption shows the focus mark).
#include <QLabel>

namespace controls {

class ClickableCaption : public QLabel {
    Q_OBJECT
  public:
    explicit ClickableCaption(const QString& name, QWidget* parent = nullptr,
                              const QString& caption = {});

    QColor FontColor() const;
    void SetFontColor(const QColor& colour);

  signals:
    void Click();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Any button's release ends the press.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool pressed_ = false;
};

} // namespace controls
