/*
 * Shows or hides the tray program's icon and remembers the choice as a one-byte ShowIcon value
 * under the current user's key. TrayIconShown works out the current state, SetTrayIcon tells the
 * tray window and stores the choice, and TrayState keeps what it last announced and signals each
 * change.
 */
#include "pagekit/Tray.h"

#include "platform/Registry.h"

namespace pagekit {
namespace {

constexpr const char* kTrayKey = "Software\\Ostrel\\AC97 Audio\\OSSMTray";

} // namespace

platform::HWND FindTrayWindow() {
    return platform::FindWindow(kTrayWindowClass);
}

// Default 1, or 0 for the kx layout or a board whose icon is off. A stored byte overrides that,
// and a missing tray window forces 0. Only exactly 1 counts as shown, so a stored 2 gives false.
bool TrayIconShown(bool kxLayout, bool boardIconOffByDefault) {
    std::uint8_t value = 1;
    if (kxLayout || boardIconOffByDefault)
        value = 0;
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kTrayKey, key) ==
        platform::ERROR_SUCCESS) {
        std::uint8_t stored = value;
        platform::DWORD size = 1;
        if (key.QueryValue("ShowIcon", nullptr, &stored, &size) == platform::ERROR_SUCCESS)
            value = stored;
    }
    if (!FindTrayWindow())
        value = 0;
    return value == 1;
}

int SetTrayIcon(bool show) {
    const platform::HWND tray = FindTrayWindow();
    if (!tray)
        return 0;
    // The message is posted without waiting, and the choice is stored whether or not the tray acts
    // on it.
    platform::PostMessage(tray, kTrayShowIcon, show ? 1 : 0, 0);
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, kTrayKey, key) ==
        platform::ERROR_SUCCESS) {
        const std::uint8_t value = show ? 1 : 0;
        key.SetValue("ShowIcon", platform::REG_BINARY, &value, 1);
    }
    return 1;
}

void TrayState::Announce(bool shown) {
    shown_ = shown;
    emit Changed(shown);
}

void TrayState::Request(bool shown) {
    // With no tray window the state becomes hidden and Unavailable is emitted instead of Changed.
    if (SetTrayIcon(shown) != 1) {
        shown_ = false;
        emit Unavailable();
        return;
    }
    Announce(shown);
}

} // namespace pagekit
