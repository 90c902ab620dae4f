// The driver's notification-area program as the virtual machine runs it: a top-level window of
// class "OSSMTrayClass" that the control panel finds and messages. It keeps the icon's shown
// state and the control panel's window as told, and ends on WM_CLOSE or when its machine goes.
// Whoever changes the icon, the control panel or anyone posting to this window, the state is
// stored where the control panel reads it when it next comes to the front.
#include "platform/Registry.h"
#include "platform/WindowMessages.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>

namespace {

constexpr platform::UINT kShowIcon = platform::WM_USER + 5;      // wParam 1 show, 0 hide
constexpr platform::UINT kControlPanel = platform::WM_USER + 12; // wParam: its window, 0 when gone

void StoreIconShown(bool shown) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser,
                                      "Software\\Ostrel\\AC97 Audio\\OSSMTray",
                                      key) != platform::ERROR_SUCCESS)
        return;
    const std::uint8_t value = shown ? 1 : 0;
    key.SetValue("ShowIcon", platform::REG_BINARY, &value, 1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::HWND controlPanel = 0;
    bool iconShown = true;
    platform::MessageWindow window(
        "OSSMTrayClass",
        [&](platform::UINT message, platform::WPARAM wParam,
            platform::LPARAM) -> platform::LRESULT {
            switch (message) {
            case kShowIcon:
                iconShown = wParam != 0;
                StoreIconShown(iconShown);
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
