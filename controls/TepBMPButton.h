#pragma once
// A picture push button. Its glyph is a strip: (up, down), (up, hot, down) or with a fourth,
// disabled picture.
#include "controls/SkinButton.h"

#include <QPixmap>

namespace controls {

class TepBMPButton : public SkinButton {
    Q_OBJECT
  public:
    explicit TepBMPButton(const QString& name, QWidget* parent = nullptr);

    // The glyph strip; the control takes the size of one frame.
    void SetGlyph(const QString& name, int frames = 2);

    QSize sizeHint() const override;

  protected:
    void Activate() override { emit Click(); }
    void paintEvent(QPaintEvent* event) override;

  private:
    int frames_ = 2;
    QPixmap glyph_;
};

} // namespace controls
