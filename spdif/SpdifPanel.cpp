#include "spdif/SpdifPanel.h"

#include "pagekit/ProgramMessages.h"

namespace spdif {

namespace m = pagekit::messages;

SpdifPanel::SpdifPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {}

std::optional<platform::LRESULT> SpdifPanel::HandleMessage(platform::UINT message,
                                                           platform::WPARAM wParam,
                                                           platform::LPARAM lParam) {
    if (message == m::kSpdifStatusRegister) {
        // Only a window that exists is kept.
        statusWindow_ = platform::IsWindow(wParam) ? wParam : 0;
        statusOptions_ = lParam;
        return 1;
    }
    if (message == m::kSpdifStatusRequest)
        return 0;
    return std::nullopt;
}

void SpdifPanel::SaveAtExit() {
    if (statusWindow_)
        platform::PostMessage(statusWindow_, m::kSpdifStatusRequest, m::kSpdifStatusClosing, 0);
}

} // namespace spdif
