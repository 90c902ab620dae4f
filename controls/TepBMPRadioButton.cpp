/*
 * Picture radio buttons that exclude each other within a group. Group collects the parent's
 * children that share this non-zero group index, sorted by screen position, and both SetChecked
 * and the arrow keys work through that list. Checking one clears every other checked member of the
 * list before setting this one.
 */
#include "controls/TepBMPRadioButton.h"

#include "controls/AccessibleTraits.h"
#include "controls/SkinPictures.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace controls {

TepBMPRadioButton::TepBMPRadioButton(const QString& name, QWidget* parent, int groupIndex)
    : SkinButton(name, parent), group_(groupIndex) {
    SetGlyph(QStringLiteral("RADIO_GLYPH"));
}

QList<TepBMPRadioButton*> TepBMPRadioButton::Group() const {
    QList<TepBMPRadioButton*> group;
    // With group 0 or no parent the list is empty. SetChecked then touches only this button, and
    // the arrow keys fall through to SkinButton.
    if (group_ == 0 || !parentWidget())
        return group;
    for (QObject* o : parentWidget()->children())
        if (auto* b = qobject_cast<TepBMPRadioButton*>(o); b && b->group_ == group_)
            group.append(b);
    // Arrow keys walk the buttons as the eye reads them: rows top to bottom, left to right.
    std::stable_sort(group.begin(), group.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return group;
}

void TepBMPRadioButton::SetChecked(bool checked) {
    // The old checked button is cleared and notified before this one is set.
    if (checked)
        for (TepBMPRadioButton* other : Group())
            if (other != this && other->checked_) {
                other->checked_ = false;
                other->update();
                NotifyCheckedChanged(*other);
            }
    if (checked != checked_) {
        checked_ = checked;
        update();
        NotifyCheckedChanged(*this);
    }
}

void TepBMPRadioButton::SetGlyph(const QString& name, int frames) {
    glyph_ = SkinBitmap(name);
    frames_ = std::max(1, frames);
    resize(sizeHint()); // a new picture brings its own size
    updateGeometry();
    update();
}

QSize TepBMPRadioButton::sizeHint() const {
    return glyph_.isNull()
               ? QSize(18, 18)
               : QSize(PictureSize(glyph_).width() / frames_, PictureSize(glyph_).height());
}

void TepBMPRadioButton::Activate() {
    SetChecked(true);
    emit Click();
}

void TepBMPRadioButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    if (!back && !forward) {
        SkinButton::keyPressEvent(event);
        return;
    }
    QList<TepBMPRadioButton*> group = Group();
    // Hidden or disabled members are dropped, but this button always stays so indexOf can find it.
    group.erase(std::remove_if(group.begin(), group.end(),
                               [this](const TepBMPRadioButton* b) {
                                   return b != this && (!b->isEnabled() || !b->isVisible());
                               }),
                group.end());
    const auto at = group.indexOf(this);
    // Fewer than two usable buttons, or this one outside the list, leaves the key to SkinButton.
    if (group.size() < 2 || at < 0) {
        SkinButton::keyPressEvent(event);
        return;
    }
    const auto n = group.size();
    // Adding n-1 instead of subtracting 1 keeps the remainder non-negative. With n=3 and at=0,
    // going back gives (0+2)%3=2, the last button; going forward from 2 gives 0.
    TepBMPRadioButton* next = group[(at + (forward ? 1 : n - 1)) % n];
    next->setFocus(Qt::TabFocusReason);
    // Activate checks the new button and raises Click, so arrowing counts as the user's choice.
    next->Activate();
}

void TepBMPRadioButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int index = checked_ ? 1 : 0;
    if (frames_ >= 4 && !isEnabled())
        index += 2; // strips of four carry their own disabled pictures
    QPixmap frame = GlyphFrame(glyph_, frames_, index);
    if (!isEnabled() && frames_ < 4)
        frame = DisabledLook(frame);
    DrawStretched(p, rect(), frame, 6);
    if (hasFocus())
        DrawFocusMark(p, *this);
}

} // namespace controls
