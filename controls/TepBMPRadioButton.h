#pragma once
// A picture radio button. Buttons of one parent with the same non-zero group index exclude each
// other and are walked with the arrow keys; group 0 leaves a button on its own (pages that keep
// several loose buttons check and uncheck them themselves).
#include "controls/SkinButton.h"

#include <QPixmap>

namespace controls {

class TepBMPRadioButton : public SkinButton {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
  public:
    explicit TepBMPRadioButton(const QString& name, QWidget* parent = nullptr, int groupIndex = 0);

    bool Checked() const { return checked_; }
    // Checks or unchecks without raising Click; checking unchecks the rest of the group.
    void SetChecked(bool checked);

    int GroupIndex() const { return group_; }
    void SetGroupIndex(int group) { group_ = group; }

    // The check glyph: a strip of (unchecked, checked) pictures, or more frames; the button
    // takes the size of one frame.
    void SetGlyph(const QString& name, int frames = 2);

    QSize sizeHint() const override;

  protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<TepBMPRadioButton*> Group() const;

    bool checked_ = false;
    int group_ = 0;
    int frames_ = 2;
    QPixmap glyph_;
};

} // namespace controls
