/*
 * Holds one registered status window and posts it the output rate and mode on request or, when it
 * asked, after each change. Post forgets a handle that no longer names a window, so later changes
 * stop there; the closing request always ends the registration.
 */
#include "spdif/SpdifStatusService.h"

#include "spdif/SpdifModes.h"

namespace spdif {

// Window 0 unregisters; a handle naming no window returns 0 and keeps the earlier registration.
platform::LRESULT StatusService::Register(platform::WPARAM window, platform::LPARAM options) {
    if (window == 0) {
        window_ = 0;
        notifyOnChange_ = false;
        return 1;
    }
    // Only windows reachable on this machine's bus exist for us; anything else is ignored.
    if (!platform::IsWindow(window))
        return 0;
    window_ = window;
    notifyOnChange_ = (options & kNotifyOnChange) != 0;
    return 1;
}

platform::LRESULT StatusService::Post(std::uint32_t rateHz, std::uint32_t mode) {
    if (!window_)
        return 0;
    if (!platform::IsWindow(window_)) {
        window_ = 0;
        return 0;
    }
    return platform::PostMessage(window_, kStatusNotice, kStatusNoticeWParam,
                                 StatusNoticeLParam(rateHz, mode))
               ? 1
               : 0;
}

platform::LRESULT StatusService::Request(platform::WPARAM action, std::uint32_t rateHz,
                                         std::uint32_t mode) {
    if (action == kPostStatusNow)
        return Post(rateHz, mode);
    if (action != kProgramCloses || !window_)
        return 0;
    // Cleared before the check, so a closing request ends the registration even for a vanished
    // window.
    const platform::HWND window = window_;
    window_ = 0;
    notifyOnChange_ = false;
    if (!platform::IsWindow(window))
        return 0;
    return platform::PostMessage(window, kStatusNotice, kClosingNoticeWParam, 0) ? 1 : 0;
}

void StatusService::Changed(std::uint32_t rateHz, std::uint32_t mode) {
    if (notifyOnChange_)
        Post(rateHz, mode);
}

} // namespace spdif
