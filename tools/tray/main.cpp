// The driver's notification-area program as the virtual machine runs it: a top-level window of
// class "OSSMTrayClass" that the control panel finds and messages. It keeps the icon's shown
// state and the control panel's window as told, and ends on WM_CLOSE or when its machine goes.
#include "platform/WindowMessages.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr platform::UINT kShowIcon = platform::WM_USER + 5;     // wParam 1 show, 0 hide
constexpr platform::UINT kControlPanel = platform::WM_USER + 12; // wParam: its window, 0 when gone

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::HWND controlPanel = 0;
    bool iconShown = true;
    platform::MessageWindow window("OSSMTrayClass", [&](platform::UINT message, platform::WPARAM wParam,
                                                        platform::LPARAM) -> platform::LRESULT {
        switch (message) {
        case kShowIcon:
            iconShown = wParam != 0;
            std::printf("icon %s\n", iconShown ? "shown" : "hidden");
            break;
        case kControlPanel:
            // Only a window that exists is remembered; anything else forgets the old one.
            controlPanel = wParam && platform::IsWindow(wParam) ? wParam : 0;
            std::printf("control panel %s\n", controlPanel ? "open" : "closed");
            break;
        case platform::WM_CLOSE:
            QCoreApplication::quit();
            break;
        default:
            break;
        }
        std::fflush(stdout);
        return 0;
    });
    std::printf("tray window ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
