#pragma once
// A picture on a page. Given a picture it takes the picture's size (unless it stretches the
// picture over its own size). A transparent picture control leaves out the colour of the
// picture's bottom-left pixel. Pages click it, and the 3D demo drags one with the mouse. A picture
// someone clicks is also a tab stop that clicks on space or enter.
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace controls {

class ImageControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  public:
    explicit ImageControl(const QString& name, QWidget* parent = nullptr);

    // Shows the picture and, unless stretching, resizes the control to it.
    void SetPicture(const QImage& picture);
    // The bitmap resource of that name; an unknown name leaves the control as it was.
    bool LoadBitmap(const QString& name);
    QImage Picture() const { return picture_; }
    void Clear();

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    QSize sizeHint() const override;

    // Someone takes its clicks: a screen reader's button rather than an illustration.
    bool Clickable() const;

  signals:
    void Click();
    void MouseDown(Qt::MouseButton button, QPoint position);
    void MouseMove(Qt::MouseButtons buttons, QPoint position);
    void MouseUp(Qt::MouseButton button, QPoint position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

  private:
    void Prepare();
    // Someone takes this picture's clicks or mouse movements.
    bool Listened() const;

    QImage picture_;
    QPixmap shown_;
    bool stretch_ = false;
    bool transparent_ = false;
    bool pressed_ = false;
};

} // namespace controls
