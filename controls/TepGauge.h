#pragma once
// A progress gauge: a recessed track filled from the left up to its progress (0..100), with the
// percentage written over it. Setting the progress repaints it at once, so a page busy on its
// own thread still shows where it is.
#include <QWidget>

namespace controls {

class TepGauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Progress READ Progress WRITE SetProgress)
  public:
    explicit TepGauge(const QString& name, QWidget* parent = nullptr);

    int Progress() const { return progress_; }
    // Clamped to 0..100.
    void SetProgress(int progress);
    QSize sizeHint() const override { return {200, 16}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int progress_ = 0;
};

} // namespace controls
