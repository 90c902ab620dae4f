#pragma once
// An up-down control: two arrow buttons that step a position between a minimum and a maximum.
// The page shows the position in a text of its own (the control's associated text). The arrow
// keys step it too: the control is one tab stop, its arrows show its focus mark.
#include <QWidget>

namespace controls {

class TepBMPButton;

class TUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
  public:
    explicit TUpDown(const QString& name, QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum);
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }
    int Position() const { return position_; }
    // Shows a position (kept within the range) without raising Changing.
    void SetPosition(int position);

    // The user's step up (+1) or down (-1); a step past either end does nothing.
    void Step(int direction);

    TepBMPButton* UpButton() const { return up_; }
    TepBMPButton* DownButton() const { return down_; }

  signals:
    // The user moved the position; the new one.
    void Changing(int newPosition);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    TepBMPButton* up_;
    TepBMPButton* down_;
    int min_ = 0, max_ = 100, position_ = 0;
};

} // namespace controls
