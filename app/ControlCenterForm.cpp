#include "app/ControlCenterForm.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace app {

ControlCenterForm::ControlCenterForm(ControlCenter& state, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), state_(state) {
    setObjectName(QStringLiteral("TControlCenterForm"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    setFixedSize(720, 540);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setText(QStringLiteral("\u00D7"));
    close->setToolTip(tr("Close"));
    close->setAutoRaise(true);
    close->setStyleSheet(
        QStringLiteral("QToolButton { color: white; font-size: 18px; border: none; }"
                       "QToolButton:hover { color: #ff9090; }"));
    close->setGeometry(width() - 34, 6, 28, 28);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
}

void ControlCenterForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(0x1d, 0x2b, 0x44));
    sky.setColorAt(1.0, QColor(0x0b, 0x12, 0x1f));
    p.fillRect(rect(), sky);
    p.setPen(QColor(0x3a, 0x5a, 0x8c));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(14);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(20, 8, width() - 80, 32), Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
    if (!painted_) {
        painted_ = true;
        emit FirstFramePainted();
    }
}

void ControlCenterForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void ControlCenterForm::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
}

void ControlCenterForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace app
