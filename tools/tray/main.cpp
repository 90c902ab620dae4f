// The driver's notification-area program as the virtual machine runs it: a top-level window of
// class "OSSMTrayClass" that the control panel finds and messages. It keeps the icon's shown
// state and the control panel's window as told, and ends on WM_CLOSE or when its machine goes.
// Whoever changes the icon, the control panel or anyone posting to this window, the state is
// stored where the control panel reads it when it next comes to the front.
// It also hears the driver's jack notices and, as the user's sensing options say, asks the
// control panel to sense the jacks again; with no control panel open it starts one that senses.
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/WindowMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdint>
#include <cstdio>

namespace {

constexpr platform::UINT kShowIcon = platform::WM_USER + 5;      // wParam 1 show, 0 hide
constexpr platform::UINT kControlPanel = platform::WM_USER + 12; // wParam: its window, 0 when gone
// From the driver: wParam the jack (the driver's numbering), lParam 1 plugged in, 0 emptied.
constexpr platform::UINT kDriverJackNotice = platform::WM_USER + 40;
// To the control panel: sense the back-panel jacks, or the front-panel and universal audio jacks.
constexpr platform::UINT kSenseJacks = platform::WM_USER + 7;
constexpr platform::UINT kSenseFrontJacks = platform::WM_USER + 8;
constexpr platform::WPARAM kFirstFrontJack = 6;    // front headphone, line in, mic; the UAJ's two
constexpr platform::WPARAM kFirstUajConnector = 9; // the universal audio jack's two
constexpr platform::WPARAM kJackCount = 11;
// The control panel's start arguments that open its sensing page and run: back jacks, front jacks.
constexpr const char* kSenseArgument = "7";
constexpr const char* kSenseFrontArgument = "9";
// A control panel this program started has this long to say it is open before another is started.
constexpr qint64 kStartingMs = 20000;

// The control panel sits beside this program; it runs on our machine (our environment) with a
// fixed argument, never through a shell.
bool StartControlPanel(const char* argument) {
    const auto folder = platform::HostExecutableDirectory();
    if (folder.empty())
        return false;
    return QProcess::startDetached(QString::fromStdString((folder / "ossndmgr").string()),
                                   {QString::fromLatin1(argument)});
}

void StoreIconShown(bool shown) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser,
                                      "Software\\Ostrel\\AC97 Audio\\OSSMTray",
                                      key) != platform::ERROR_SUCCESS)
        return;
    const std::uint8_t value = shown ? 1 : 0;
    key.SetValue("ShowIcon", platform::REG_BINARY, &value, 1);
}

// "AutoType": 1 senses only when something is plugged in, 2 when a jack is emptied too.
bool SensesOnUnplugging() {
    platform::RegistryKey key;
    std::int32_t type = 1;
    platform::DWORD kind = 0, size = sizeof type;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine,
                                    "Software\\Corvane\\Jack Sense",
                                    key) != platform::ERROR_SUCCESS ||
        key.QueryValue("AutoType", &kind, &type, &size) != platform::ERROR_SUCCESS ||
        size != sizeof type)
        return false;
    return type == 2;
}

// The universal audio jack's page pops up on a plug unless the user said otherwise ("AutoPopup",
// default 1).
bool UajPopsUp() {
    platform::RegistryKey key;
    std::uint32_t popup = 1;
    platform::DWORD kind = 0, size = sizeof popup;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, "Software\\Corvane\\UAJ",
                                    key) != platform::ERROR_SUCCESS ||
        key.QueryValue("AutoPopup", &kind, &popup, &size) != platform::ERROR_SUCCESS ||
        size != sizeof popup)
        return true;
    return popup != 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::HWND controlPanel = 0;
    bool iconShown = true;
    QElapsedTimer starting; // since this program started a control panel that has not reported
    platform::MessageWindow window(
        "OSSMTrayClass",
        [&](platform::UINT message, platform::WPARAM wParam,
            platform::LPARAM lParam) -> platform::LRESULT {
            switch (message) {
            case kShowIcon:
                iconShown = wParam != 0;
                StoreIconShown(iconShown);
                std::printf("icon %s\n", iconShown ? "shown" : "hidden");
                break;
            case kControlPanel:
                // Only a window that exists is remembered; anything else forgets the old one.
                controlPanel = wParam && platform::IsWindow(wParam) ? wParam : 0;
                starting.invalidate();
                std::printf("control panel %s\n", controlPanel ? "open" : "closed");
                break;
            case kDriverJackNotice: {
                // Only jacks the driver has; the control panel's own window, if it is open.
                if (wParam >= kJackCount || (lParam == 0 && !SensesOnUnplugging()))
                    break;
                if (wParam >= kFirstUajConnector && !UajPopsUp()) {
                    std::printf("jack %u: the universal audio jack page does not pop up\n",
                                static_cast<unsigned>(wParam));
                    break;
                }
                platform::HWND panel = controlPanel && platform::IsWindow(controlPanel)
                                           ? controlPanel
                                           : platform::FindWindow("TControlCenterForm");
                const platform::UINT ask =
                    wParam >= kFirstFrontJack ? kSenseFrontJacks : kSenseJacks;
                const bool told = panel && platform::PostMessage(panel, ask, 0, 0);
                const char* what = told ? "control panel asked to sense" : "no control panel";
                if (!told && starting.isValid() && starting.elapsed() < kStartingMs) {
                    what = "control panel starting";
                } else if (!told &&
                           StartControlPanel(wParam >= kFirstFrontJack ? kSenseFrontArgument
                                                                       : kSenseArgument)) {
                    starting.start();
                    what = "control panel started to sense";
                }
                std::printf("jack %u %s: %s\n", static_cast<unsigned>(wParam),
                            lParam ? "plugged" : "emptied", what);
                break;
            }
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
