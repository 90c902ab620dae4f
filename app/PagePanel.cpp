/*
 * Builds the frame shared by content pages: a full-size background picture and a bold heading at
 * the top left. The panel sits kTop pixels down, under the menu band (MenuPanel::kHeight is also
 * 130), and stays hidden until the window shows it.
 */
#include "app/PagePanel.h"

#include "app/Pictures.h"
#include "controls/ImageControl.h"
#include "controls/TepLabel.h"

namespace app {

PagePanel::PagePanel(const QString& name, ControlCenter& state, QWidget* parent,
                     unsigned backgroundPicture)
    : QWidget(parent), state_(state) {
    setObjectName(name);
    setGeometry(0, kTop, kWidth, kHeight);
    background_ = new controls::ImageControl(name + "_Background_Image", this);
    background_->setGeometry(0, 0, kWidth, kHeight);
    LoadJpegPicture(background_, backgroundPicture);
    heading_ = new controls::TepLabel(name + "_Title_epLabel", this);
    heading_->setGeometry(24, 12, 420, 26);
    QFont f = heading_->font();
    f.setPointSize(13);
    f.setBold(true);
    heading_->setFont(f);
    heading_->SetFontColor(QColor(0x12, 0x2E, 0x66));
    hide();
}

void PagePanel::SetHeading(const QString& text) {
    heading_->setText(text);
}

} // namespace app
