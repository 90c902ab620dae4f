#pragma once
// The driver's tray program, found by its window class and told by posted messages whether its
// icon shows; the choice is kept in the registry.
#include "platform/WindowMessages.h"

#include <cstdint>

namespace app {

inline constexpr const char* kTrayWindowClass = "OSSMTrayClass";
inline constexpr platform::UINT kTrayShowIcon = platform::WM_USER + 5;
inline constexpr platform::UINT kTrayControlPanel = platform::WM_USER + 12;

platform::HWND FindTrayWindow();

// Whether the tray icon shows: off by default with the KX layout or on a board whose trait says
// so, then the stored choice, and never without a tray program.
bool TrayIconShown(bool kxLayout, bool boardIconOffByDefault);

// Until the main window passes its board trait: the identity the trait is worked out from.
struct TrayInputs {
    bool kxLayout = false;
    std::uint16_t codecModel = 0, subsystemVendorId = 0, subsystemId = 0;
};
bool TrayIconShown(const TrayInputs& in);
// Tells the tray program and stores the choice; 0 without a tray program, else 1.
int SetTrayIcon(bool show);

} // namespace app
