/*
 * Implements the caption's clicks and colours. A left press arms pressed_, and the next release
 * emits Click only if it is a left release inside the label; space, return or enter emit Click at
 * once. Colours live in the palette: the constructor fixes the disabled text colour, SetFontColor
 * sets the active and inactive ones.
 */
#include "controls/ClickableCaption.h"

#include "controls/ColorRef.h"
#include "controls/SkinAccessible.h"
#include "controls/SkinPictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

ClickableCaption::ClickableCaption(const QString& name, QWidget* parent, const QString& caption)
    : QLabel(caption, parent) {
    setObjectName(name);
    QPalette pal = palette();
    // FromColorRef(0x808080) gives red, green and blue of 128 each, a mid grey.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, FromColorRef(kDisabledCaption));
    setPalette(pal);
    adjustSize();
    InstallSkinAccessibility();
}

QColor ClickableCaption::FontColor() const {
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void ClickableCaption::SetFontColor(const QColor& colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, colour);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(pal);
}

void ClickableCaption::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void ClickableCaption::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = event->button() == Qt::LeftButton && pressed_ &&
                       rect().contains(event->position().toPoint());
    // Cleared on every release so a later release without a new press cannot click.
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit Click();
}

void ClickableCaption::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Auto-repeat is ignored so a held key clicks once; the handled key is not passed on to
    // QLabel.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        emit Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableCaption::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        DrawFocusMark(p, *this);
    }
}

} // namespace controls
