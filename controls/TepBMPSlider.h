#pragma once
// A picture slider: a track and a thumb, vertical or horizontal. Positions run from the top (or
// left) end to the bottom (or right) end unless reversed. Change is raised whenever the position
// changes, also when a page sets it, so pages block signals while they refresh.
#include <QPixmap>
#include <QWidget>

namespace controls {

class TepBMPSlider : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE SetPosition NOTIFY Change)
    Q_PROPERTY(int Min READ Min)
    Q_PROPERTY(int Max READ Max)
  public:
    explicit TepBMPSlider(const QString& name, QWidget* parent = nullptr,
                          Qt::Orientation orientation = Qt::Vertical);

    int Min() const { return min_; }
    int Max() const { return max_; }
    // Sets the range; the position is clamped into it.
    void SetRange(int min, int max);

    int Position() const { return position_; }
    // Clamped into the range.
    void SetPosition(int position);

    Qt::Orientation Orientation() const { return orientation_; }
    void SetOrientation(Qt::Orientation orientation);

    // Reversed: the minimum sits at the bottom (or right) end.
    bool Reversed() const { return reversed_; }
    void SetReversed(bool reversed);

    // Steps of the arrow keys and the wheel, and of page up / page down (0: a tenth of the range).
    void SetLineSize(int step) { lineSize_ = step > 0 ? step : 1; }
    void SetPageSize(int step) { pageSize_ = step; }

    // Bitmap resource names of the track (stretched along its length) and of the thumb.
    void SetSkin(const QString& track, const QString& thumb);

    QSize sizeHint() const override;

  signals:
    void Change(int position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int Length() const;
    int ThumbLength() const;
    QRect ThumbRect() const;
    int PositionAt(QPoint point) const;
    // Moves the thumb by `steps` towards the bottom (or right) of the screen.
    void StepOnScreen(int steps);
    int PageStep() const;

    Qt::Orientation orientation_;
    bool reversed_ = false;
    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int lineSize_ = 1;
    int pageSize_ = 0;
    QPixmap track_;
    QPixmap thumb_;
    bool dragging_ = false;
    int grabOffset_ = 0;
};

} // namespace controls
