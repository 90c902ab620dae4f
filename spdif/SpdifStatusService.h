#pragma once
// The S/PDIF status service for other programs of the machine: a window registers
// (WM_USER+200), is told the output rate and mode (WM_USER+201) when it asks and, if it wants,
// after every change of them, and hears when the program closes. A registration lasts until the
// window registers 0, is told that the program closes, or is gone.
#include "pagekit/ProgramMessages.h"
#include "platform/WindowMessages.h"

#include <cstdint>

namespace spdif {

inline constexpr platform::UINT kStatusNotice = platform::WM_USER + 201;
// WM_USER+210 actions.
inline constexpr platform::WPARAM kPostStatusNow = 1;
inline constexpr platform::WPARAM kProgramCloses = pagekit::messages::kSpdifStatusClosing;
// Registration option: a notice after every output mode or rate change.
inline constexpr platform::LPARAM kNotifyOnChange = 1;

class StatusService {
  public:
    // WM_USER+200: keeps the window when it is a window of this machine (1); a handle that names
    // no window is ignored and the registration stays as it was (0). Window 0 ends it (1).
    platform::LRESULT Register(platform::WPARAM window, platform::LPARAM options);
    // WM_USER+210: the result of posting, or 0 when nothing is registered or the window is gone.
    // Telling the window that the program closes also ends its registration.
    platform::LRESULT Request(platform::WPARAM action, std::uint32_t rateHz, std::uint32_t mode);
    // After a mode or rate change: the notice, when the window asked for one.
    void Changed(std::uint32_t rateHz, std::uint32_t mode);

    platform::HWND Window() const { return window_; }

  private:
    platform::LRESULT Post(std::uint32_t rateHz, std::uint32_t mode);

    platform::HWND window_ = 0;
    bool notifyOnChange_ = false;
};

} // namespace spdif
