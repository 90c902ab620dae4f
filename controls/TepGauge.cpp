/*
 * Draws a progress gauge held within 0..100. SetProgress clamps the value, tells accessibility
 * clients when it changes and repaints at once, while paintEvent draws the track, a bar scaled to
 * the value and the percentage.
 */
#include "controls/TepGauge.h"

#include "controls/SkinAccessible.h"

#include <QAccessible>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace controls {

TepGauge::TepGauge(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    InstallSkinAccessibility();
}

void TepGauge::SetProgress(int progress) {
    // Out-of-range values are pinned, so 150 shows as 100 and -5 as 0.
    progress = std::clamp(progress, 0, 100);
    // An unchanged value sends no accessibility event and causes no repaint.
    if (progress == progress_)
        return;
    progress_ = progress;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, progress_);
        QAccessible::updateAccessibility(&changed);
    }
    // The page does not return to the event loop between the steps it reports.
    if (isVisible())
        repaint();
}

void TepGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insets by half a pixel so the one-pixel outline falls on pixel centres inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient track(r.topLeft(), r.bottomLeft());
    track.setColorAt(0.0, QColor(0x9a, 0xa6, 0xb8));
    track.setColorAt(1.0, QColor(0xe4, 0xe9, 0xf0));
    p.setPen(QPen(QColor(0x5a, 0x68, 0x80), 1.0));
    p.setBrush(track);
    p.drawRoundedRect(r, 4, 4);
    if (progress_ > 0) {
        QRectF fill = r.adjusted(2, 2, -2, -2);
        // The bar grows with the value: at the default 200-wide size the fill is 195 wide, so 40
        // gives 78.
        fill.setWidth(fill.width() * progress_ / 100.0);
        QLinearGradient bar(fill.topLeft(), fill.bottomLeft());
        bar.setColorAt(0.0, QColor(0x6f, 0xd0, 0xff));
        bar.setColorAt(1.0, QColor(0x12, 0x6a, 0xc8));
        p.setPen(Qt::NoPen);
        p.setBrush(bar);
        p.drawRoundedRect(fill, 3, 3);
    }
    p.setPen(QColor(0x10, 0x1c, 0x30));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(progress_));
}

} // namespace controls
