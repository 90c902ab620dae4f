/*
 * A frameless, modal, fixed-size dialog that paints its own skin: a silver page, a navy gradient
 * band kBandHeight high with an accent line under it, and a two-pixel frame. The constructor lays
 * a bold caption label over the band and attaches a WindowDrag. Subclasses place children with
 * AddButton and AddLabel, which set a fixed geometry rather than using a layout, and SetCaption
 * keeps the band text and the window title in step.
 */
#include "controls/SkinDialog.h"

#include "controls/TRzBmpButton.h"
#include "controls/TepLabel.h"
#include "controls/WindowDrag.h"
#include "resources/pictures/SkinPalette.h"

#include <QPainter>

namespace controls {
namespace {

// Turns a palette value into a QColor; fromRgb treats alpha as 255, so the colour is always
// opaque.
QColor Rgb(pictures::Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

SkinDialog::SkinDialog(const QString& name, QWidget* parent, QSize size)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(name);
    setModal(true);
    setFixedSize(size);
    caption_ = new TepLabel(name + "_Caption_Label", this);
    // The caption is inset 14 pixels on each side and fills the band's height: a dialog 300 wide
    // gives a label from x 14 to 286.
    caption_->setGeometry(14, 0, size.width() - 28, kBandHeight);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    caption_->SetFontColor(Rgb(pictures::kGlow));
    new controls::WindowDrag(*this);
}

void SkinDialog::SetCaption(const QString& caption) {
    setWindowTitle(caption);
    caption_->setText(caption);
}

TRzBmpButton* SkinDialog::AddButton(const QString& name, QPoint position) {
    auto* button = new TRzBmpButton(name, this);
    // Every button gets the same 96 by 26 size at the given point, and nothing moves it later.
    button->setGeometry(position.x(), position.y(), 96, 26);
    return button;
}

TepLabel* SkinDialog::AddLabel(const QString& name, QRect geometry) {
    auto* label = new TepLabel(name, this);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->SetFontColor(Rgb(pictures::kInk));
    return label;
}

void SkinDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Rgb(pictures::kSilverLight));
    QLinearGradient band(0, 0, 0, kBandHeight);
    band.setColorAt(0, Rgb(pictures::kNavy));
    band.setColorAt(1, Rgb(pictures::kNavyDeep));
    p.fillRect(QRect(0, 0, width(), kBandHeight), band);
    p.fillRect(QRect(0, kBandHeight, width(), 2), Rgb(pictures::kAccent));
    p.setPen(QPen(Rgb(pictures::kNavyDeep), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace controls
