/*
 * Builds the common frame of every content page and hands pages their shared program state. The
 * constructor places the panel at kTop below the menu, lays the background picture under it and a
 * bold heading at its top left, and leaves it hidden until shown. Refresh blocks signals on the
 * panel and on all its descendants, then calls the page's ReadState. The accessors all forward to
 * the one ControlCenter given at construction, which the panel holds by reference and so must
 * outlive it.
 */
#include "pagekit/PagePanel.h"

#include "controls/ImageControl.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/Pictures.h"

#include <QSignalBlocker>

#include <vector>

namespace pagekit {

PagePanel::PagePanel(const QString& name, ControlCenter& state, QWidget* parent,
                     unsigned backgroundPicture)
    : QWidget(parent), state_(state) {
    setObjectName(name);
    setGeometry(0, kTop, kWidth, kHeight);
    background_ = new controls::ImageControl(name + "_Background_Image", this);
    background_->setGeometry(0, 0, kWidth, kHeight);
    // If the picture cannot be loaded or decoded, the background control stays as it was and
    // construction goes on.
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

void PagePanel::Refresh() {
    // Every control of the page, not only the page itself: a control's own change signal is
    // what would write the value back.
    std::vector<QSignalBlocker> quiet;
    // findChildren searches recursively by default, so controls inside nested widgets are blocked
    // as well as direct children.
    const auto children = findChildren<QObject*>();
    quiet.reserve(static_cast<std::size_t>(children.size()) + 1);
    // The blockers undo themselves when the vector is destroyed on leaving Refresh, that is, only
    // after ReadState has finished.
    quiet.emplace_back(this);
    for (QObject* child : children)
        quiet.emplace_back(child);
    ReadState();
}

std::optional<platform::LRESULT> PagePanel::HandleMessage(platform::UINT, platform::WPARAM,
                                                          platform::LPARAM) {
    // The base page handles no message; an empty result means not handled.
    return std::nullopt;
}

void PagePanel::SetHeading(const QString& text) {
    heading_->setText(text);
    // A screen reader announces the page by its heading.
    setAccessibleName(text);
}

const ProgramFlags& PagePanel::Flags() const {
    return state_.flags;
}
driver::DriverClient& PagePanel::Driver() const {
    return state_.driver;
}
mixer::MixerAccess& PagePanel::Mixer() const {
    return state_.mixer;
}
text::LanguageState& PagePanel::Language() const {
    return state_.language;
}
TrayState& PagePanel::Tray() const {
    return state_.tray;
}

} // namespace pagekit
