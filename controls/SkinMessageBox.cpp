/*
 * A modal frameless message box built from a MessageBoxRequest: it shows the caption on a painted
 * band, the text in a wrapping label, and one or two skinned buttons, and reports the choice
 * through Answer. The constructor stacks the caption, the text row and the button row in a
 * vertical layout that fixes the dialog to its contents' size. Each button's Click stores its
 * answer and accepts. paintEvent draws the band and frame and, for any kind but Plain, an icon in
 * the space the text row leaves at its left. ShowSkinMessageBox runs the box with exec and reads
 * the answer after it closes.
 */
#include "controls/SkinMessageBox.h"

#include "controls/TRzBmpButton.h"
#include "controls/WindowDrag.h"
#include "resources/pictures/SkinPalette.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace controls {
namespace {

constexpr int kBandHeight = 30;
constexpr int kIconSize = 36;

QColor Rgb(pictures::Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

// answer_ starts at what closing without a button must give: IDNO for a Yes/No question, IDOK
// otherwise. A button click overwrites it.
SkinMessageBox::SkinMessageBox(const platform::MessageBoxRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), kind_(request.kind),
      answer_(request.kind == platform::MessageBoxKind::WarningYesNo ? platform::IDNO
                                                                     : platform::IDOK) {
    setObjectName("MessageBox");
    setWindowTitle(QString::fromStdString(request.caption));
    setModal(true);

    auto* caption = new QLabel(windowTitle(), this);
    caption->setObjectName("MessageBox_Caption_Label");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    // The colour is written as six hexadecimal digits padded with zeros, giving a style sheet
    // colour of the form #rrggbb.
    caption->setStyleSheet(QStringLiteral("color: #%1;").arg(pictures::kGlow, 6, 16, QChar('0')));
    caption->setFixedHeight(kBandHeight);

    auto* text = new QLabel(QString::fromStdString(request.text), this);
    text->setObjectName("MessageBox_Text_Label");
    text->setWordWrap(true);
    text->setMinimumWidth(260);
    text->setMaximumWidth(440);
    text->setStyleSheet(QStringLiteral("color: #%1;").arg(pictures::kInk, 6, 16, QChar('0')));

    auto* body = new QHBoxLayout;
    const bool icon = kind_ != platform::MessageBoxKind::Plain;
    // With an icon the text is pushed right by kIconSize + 16 = 52 pixels, past the icon that
    // paintEvent draws at x 16 to 52. A plain box keeps only a 4-pixel indent.
    body->addSpacing(icon ? kIconSize + 16 : 4);
    body->addWidget(text, 1);

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    // Stretches on both sides of the buttons keep them centred; the closing stretch is added after
    // the buttons.
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    // The top margin is zero so the caption label starts at y 0. Its fixed height equals
    // kBandHeight, so it sits exactly on the painted band.
    layout->setContentsMargins(14, 0, 14, 12);
    layout->addWidget(caption);
    layout->addSpacing(12);
    layout->addLayout(body);
    layout->addSpacing(14);
    layout->addWidget(buttons_);
    if (kind_ == platform::MessageBoxKind::WarningYesNo) {
        AddButton("MessageBox_Yes_Button", QStringLiteral("Yes"), platform::IDYES);
        AddButton("MessageBox_No_Button", QStringLiteral("No"), platform::IDNO);
    } else {
        AddButton("MessageBox_OK_Button", QStringLiteral("OK"), platform::IDOK);
    }
    row->addStretch(1);
    // The dialog takes the layout's size hint and cannot be resized. It grows with the text up to
    // the label's 440-pixel maximum width, then wraps.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    new WindowDrag(*this);
}

void SkinMessageBox::AddButton(const char* name, const QString& caption, int answer) {
    auto* button = new TRzBmpButton(QString::fromLatin1(name), buttons_, caption);
    button->setFixedSize(96, 26);
    buttons_->layout()->addWidget(button);
    // answer is captured by value, so each button reports its own code.
    connect(button, &TRzBmpButton::Click, this, [this, answer] {
        answer_ = answer;
        accept();
    });
    // Only the first button added takes the focus (Yes, or OK). Later calls already find a focus
    // widget and leave it alone.
    if (!focusWidget())
        button->setFocus();
}

void SkinMessageBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Silver page, navy band with a light line under it, a navy frame.
    p.fillRect(rect(), Rgb(pictures::kSilverLight));
    QLinearGradient band(0, 0, 0, kBandHeight);
    band.setColorAt(0, Rgb(pictures::kNavy));
    band.setColorAt(1, Rgb(pictures::kNavyDeep));
    p.fillRect(QRect(0, 0, width(), kBandHeight), band);
    p.fillRect(QRect(0, kBandHeight, width(), 2), Rgb(pictures::kAccent));
    p.setPen(QPen(Rgb(pictures::kNavyDeep), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));

    if (kind_ == platform::MessageBoxKind::Plain)
        return;
    const QRectF icon(16, kBandHeight + 16, kIconSize, kIconSize);
    QFont mark = font();
    mark.setBold(true);
    // The mark's font is 24 pixels, two thirds of the 36-pixel icon.
    mark.setPixelSize(kIconSize * 2 / 3);
    p.setFont(mark);
    if (kind_ == platform::MessageBoxKind::Error) {
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(pictures::kAlert));
        p.drawEllipse(icon);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        // An inset of 11 on each side leaves a 14-pixel square, so the cross's arms stay well
        // inside the 36-pixel circle.
        const QRectF cross = icon.adjusted(11, 11, -11, -11);
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
        return;
    }
    QPainterPath triangle;
    // Any kind that is neither Plain nor Error gets this triangle: its apex is at the top middle
    // of the icon square and its base runs along the bottom edge.
    triangle.moveTo(icon.center().x(), icon.top());
    triangle.lineTo(icon.bottomRight());
    triangle.lineTo(icon.bottomLeft());
    triangle.closeSubpath();
    p.setPen(QPen(Rgb(pictures::kInk), 1.5));
    p.setBrush(Rgb(pictures::kJackYellow));
    p.drawPath(triangle);
    p.setPen(Rgb(pictures::kInk));
    // The text box is shifted down 6 pixels so the "!" sits in the wider, lower part of the
    // triangle.
    p.drawText(icon.adjusted(0, 6, 0, 0), Qt::AlignCenter, QStringLiteral("!"));
}

int ShowSkinMessageBox(const platform::MessageBoxRequest& request, QWidget* parent) {
    // With no parent given, the active window becomes the owner, so the box is modal over whatever
    // window the user is in.
    SkinMessageBox box(request, parent ? parent : QApplication::activeWindow());
    box.exec();
    // The box lives on the stack, so its answer is read after exec returns and before the box is
    // destroyed.
    return box.Answer();
}

} // namespace controls
