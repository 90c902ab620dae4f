/*
 * A two-state picture switch whose state_ is always 0 or 1 and indexes glyphs_. SetState changes
 * it silently. Activate flips it and raises OnOff, On or Off, and Click; a momentary switch keeps
 * its state and raises only On and Click. onState_ follows whichever slot holds the lit picture.
 */
#include "controls/TepBMPSwitch.h"

#include "controls/AccessibleTraits.h"
#include "controls/SkinPictures.h"

#include <QPainter>

namespace controls {

TepBMPSwitch::TepBMPSwitch(const QString& name, QWidget* parent) : SkinButton(name, parent) {
    SetGlyphs(QStringLiteral("SWITCH_ON"), QStringLiteral("SWITCH_OFF"));
}

void TepBMPSwitch::SetState(int state) {
    // Any non-zero value becomes 1, so SetState(5) gives state 1.
    const int s = state != 0 ? 1 : 0;
    if (s != state_) {
        state_ = s;
        update();
        NotifyCheckedChanged(*this);
    }
}

void TepBMPSwitch::SetGlyphs(const QString& stateZero, const QString& stateOne) {
    glyphs_[0] = SkinBitmap(stateZero);
    glyphs_[1] = SkinBitmap(stateOne);
    const QString lit = QStringLiteral("SWITCH_ON");
    // Only a name equal to the lit picture's name, ignoring case, moves onState_.
    // SetGlyphs("SWITCH_OFF", "switch_on") makes it 1; other names leave it as it was.
    if (stateOne.compare(lit, Qt::CaseInsensitive) == 0)
        onState_ = 1;
    else if (stateZero.compare(lit, Qt::CaseInsensitive) == 0)
        onState_ = 0;
    resize(sizeHint()); // a new picture brings its own size
    updateGeometry();
    update();
}

QSize TepBMPSwitch::sizeHint() const {
    // The size comes from the state-0 picture alone.
    return glyphs_[0].isNull() ? QSize(48, 24) : PictureSize(glyphs_[0]);
}

void TepBMPSwitch::Activate() {
    if (momentary_) {
        emit On();
        emit Click();
        return;
    }
    // 1 - state_ swaps 0 and 1, which relies on state_ holding nothing else.
    state_ = 1 - state_;
    update();
    NotifyCheckedChanged(*this);
    emit OnOff(state_);
    if (state_ == 1)
        emit On();
    else
        emit Off();
    emit Click();
}

void TepBMPSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A held switch previews the state it is about to take.
    int shown = state_;
    if (IsPressed())
        shown = momentary_ ? 1 : 1 - state_;
    QPixmap glyph = glyphs_[shown];
    if (!isEnabled())
        glyph = DisabledLook(glyph);
    DrawStretched(p, rect(), glyph, 8);
    if (hasFocus())
        DrawFocusMark(p, *this);
}

} // namespace controls
