#pragma once
// The driver's jack notice: while its automatic sensing is on (set G item 19 is 1), a change of
// what is plugged into a jack is told to the driver's tray program, which decides whether the
// control panel senses again. wParam names the jack (JackId), lParam is 1 when something was
// plugged in and 0 when the jack was emptied.
#include "vhw/AudioSpec.h"
#include "vhw/JackDevices.h"

#include <cstdint>
#include <optional>

namespace vhw {

inline constexpr std::uint32_t kJackNoticeMessage = 0x0400 + 40; // WM_USER + 40
inline constexpr std::uint32_t kAutoSensingItem = 19;            // set G

struct JackNotice {
    JackId jack;
    bool plugged;
};

// A notice for a jack that went from `before` to `after`; none while automatic sensing is off
// or when nothing changed.
inline std::optional<JackNotice> NoticeFor(JackId jack, DeviceKind before, DeviceKind after,
                                           bool autoSensing) {
    if (!autoSensing || before == after)
        return std::nullopt;
    return JackNotice{jack, after != DeviceKind::Nothing};
}

} // namespace vhw
