/*
 * A picture check box on SkinButton. Activate, the path that raises Click, flips the box, repaints
 * and calls NotifyCheckedChanged. SetChecked does the same silently, and only when the value
 * differs.
 */
#include "controls/TepBMPCheckBox.h"

#include "controls/AccessibleTraits.h"
#include "controls/SkinPictures.h"

#include <QPainter>

#include <algorithm>

namespace controls {

TepBMPCheckBox::TepBMPCheckBox(const QString& name, QWidget* parent) : SkinButton(name, parent) {
    SetGlyph(QStringLiteral("CHECK_GLYPH"));
}

void TepBMPCheckBox::SetChecked(bool checked) {
    // Setting the same value again neither repaints nor notifies.
    if (checked != checked_) {
        checked_ = checked;
        update();
        NotifyCheckedChanged(*this);
    }
}

void TepBMPCheckBox::SetGlyph(const QString& name, int frames) {
    glyph_ = SkinBitmap(name);
    // At least one frame, so sizeHint cannot divide by zero.
    frames_ = std::max(1, frames);
    resize(sizeHint()); // a new picture brings its own size
    updateGeometry();
    update();
}

QSize TepBMPCheckBox::sizeHint() const {
    return glyph_.isNull()
               ? QSize(18, 18)
               : QSize(PictureSize(glyph_).width() / frames_, PictureSize(glyph_).height());
}

void TepBMPCheckBox::Activate() {
    checked_ = !checked_;
    update();
    NotifyCheckedChanged(*this);
    emit Click();
}

void TepBMPCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Frame 0 is unchecked and 1 checked; strips of four or more add 2 when disabled, so a
    // disabled checked box shows frame 3.
    int index = checked_ ? 1 : 0;
    if (frames_ >= 4 && !isEnabled())
        index += 2;
    QPixmap frame = GlyphFrame(glyph_, frames_, index);
    if (!isEnabled() && frames_ < 4)
        frame = DisabledLook(frame);
    if (IsPressed())
        p.translate(0, 1); // a pressed box sinks a little
    DrawStretched(p, rect(), frame, 6);
    if (hasFocus()) {
        // The transform is reset first so the focus mark stays put while the pressed picture
        // sinks.
        p.resetTransform();
        DrawFocusMark(p, *this);
    }
}

} // namespace controls
