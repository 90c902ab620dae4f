#pragma once
// A picture slider: a track and a thumb, vertical or horizontal. Positions run from the top (or
// left) end to the bottom (or right) end unless reversed. Change is raised whenever the position
// changes, also when a page sets it, so pages block signals while they refresh.
//
// The keyboard and the wheel move the thumb as they point: up, right, page up, wheel up and End
// towards the top (or right) end, the others towards the bottom (or left) end, in steps of a few
// percent of the range. A screen reader's value (the level) grows the same way.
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

    // Steps of the arrow keys and the wheel (0: a fiftieth of the range), and of page up / page
    // down (0: a tenth of the range).
    void SetLineSize(int step) { lineSize_ = step > 0 ? step : 0; }
    void SetPageSize(int step) { pageSize_ = step; }
    int LineStep() const;
    int PageStep() const;

    // The position counted from the bottom (or left) end: the minimum there, the maximum at the
    // top (or right) end, whichever way the positions run.
    int Level() const;
    void SetLevel(int level);
    // Moves the thumb by `lines` line steps towards the top (or right) end; negative: back.
    void StepLines(int lines);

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
    // Positions grow towards the bottom (or left) end of the screen.
    bool Inverted() const;

    Qt::Orientation orientation_;
    bool reversed_ = false;
    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int lineSize_ = 0;
    int pageSize_ = 0;
    QPixmap track_;
    QPixmap thumb_;
    bool dragging_ = false;
    int grabOffset_ = 0;
};

} // namespace controls
