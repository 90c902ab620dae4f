#pragma once
// A picture check box: its glyph strip shows (unchecked, checked); a strip of four adds the two
// disabled pictures. The caption beside it is a separate label on the pages.
#include "controls/SkinButton.h"

#include <QPixmap>

namespace controls {

class TepBMPCheckBox : public SkinButton {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
  public:
    explicit TepBMPCheckBox(const QString& name, QWidget* parent = nullptr);

    bool Checked() const { return checked_; }
    // Sets the box without raising Click.
    void SetChecked(bool checked);

    // The glyph strip; the control takes the size of one frame.
    void SetGlyph(const QString& name, int frames = 2);

    QSize sizeHint() const override;

  protected:
    void Activate() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool checked_ = false;
    int frames_ = 2;
    QPixmap glyph_;
};

} // namespace controls
