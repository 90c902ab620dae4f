#pragma once
// A bitmap push button with a caption over its picture: one bitmap for up, one for down.
#include "controls/SkinButton.h"

#include <QColor>
#include <QPixmap>

namespace controls {

class TRzBmpButton : public SkinButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  public:
    explicit TRzBmpButton(const QString& name, QWidget* parent = nullptr,
                          const QString& caption = {});

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& colour);

    // Bitmap resource names of the up and down pictures; the button takes their size.
    void SetBitmaps(const QString& up, const QString& down);

    QSize sizeHint() const override;

  protected:
    void Activate() override { emit Click(); }
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    QColor fontColor_ = Qt::white;
    QPixmap up_;
    QPixmap down_;
};

} // namespace controls
