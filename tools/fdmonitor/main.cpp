// The real-time monitor of the S/PDIF input, for codecs whose mixer has no monitor switch. One
// resident process per machine does the monitoring (a hidden window of class
// "VkmFDMonitorClass"); the command lines the control panel gives are short-lived processes that
// start the resident if need be, hand it their command and end once it has acted:
//   (none)   keep the resident running
//   /start   begin monitoring          /stop   end monitoring          /q   end the resident
// The resident keeps HKCU "Software\Corvane\FDMonitor" "Running" (it runs) and "Started" (it
// monitors), one byte each, and ends by itself when its machine is gone.
#include "platform/NamedMutex.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/WindowMessages.h"
#include "tools/fdmonitor/MonitorLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

constexpr const char* kWindowClass = "VkmFDMonitorClass";
constexpr const char* kStateKey = "Software\\Corvane\\FDMonitor";
constexpr UINT kBegin = platform::WM_USER + 1, kEnd = platform::WM_USER + 2,
               kQuit = platform::WM_USER + 3;
constexpr int kResidentStartMs = 10000;

void StoreFlag(const char* name, bool on) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, kStateKey, key) !=
        platform::ERROR_SUCCESS)
        return;
    const std::uint8_t value = on ? 1 : 0;
    key.SetValue(name, platform::REG_BINARY, &value, 1);
}

// The resident leaves its window where the commands look first: asking only that window's
// process, they never wait on other programs of the machine.
void StoreWindow(platform::HWND window) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, kStateKey, key) ==
        platform::ERROR_SUCCESS)
        key.SetValue("Window", platform::REG_BINARY, &window, sizeof window);
}

platform::HWND KnownResident() {
    platform::RegistryKey key;
    platform::HWND window = 0;
    platform::DWORD size = sizeof window;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kStateKey, key) !=
            platform::ERROR_SUCCESS ||
        key.QueryValue("Window", nullptr, &window, &size) != platform::ERROR_SUCCESS ||
        size != sizeof window)
        return 0;
    return window && platform::IsWindow(window) ? window : 0;
}

int RunResident(QCoreApplication& app) {
    bool existed = false;
    const platform::NamedMutex single =
        platform::NamedMutex::Create("VkmFDMonitorResident", existed);
    if (existed)
        return 0; // another resident serves this machine
    const std::filesystem::path machine = platform::MachineRootPath() / "machine.json";
    fdmonitor::MonitorLoop loop;
    platform::HWND self = 0;
    // Known to run before its window can be found: a command that found it reads these next.
    StoreFlag("Started", false);
    StoreFlag("Running", true);
    const auto quit = [&] {
        loop.Stop();
        StoreWindow(0);
        StoreFlag("Started", false);
        StoreFlag("Running", false);
        app.quit();
    };
    platform::MessageWindow window(kWindowClass, [&](UINT message, WPARAM, LPARAM) -> LRESULT {
        switch (message) {
        case kBegin: {
            const bool started = loop.Start(self);
            StoreFlag("Started", started);
            return started ? 1 : 0;
        }
        case kEnd:
            loop.Stop();
            StoreFlag("Started", false);
            return 1;
        case kQuit:
        case platform::WM_CLOSE:
            quit();
            return 1;
        case platform::MM_MIXM_CONTROL_CHANGE:
            // Another recording source was chosen: the input is no longer there to monitor.
            if (loop.Running() && !loop.InputStillRecorded()) {
                loop.Stop();
                StoreFlag("Started", false);
            }
            return 0;
        default:
            return 0;
        }
    });
    self = window.Handle();
    StoreWindow(self);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        std::error_code ec;
        if (!std::filesystem::exists(machine, ec))
            app.quit(); // the machine is gone, and its registry with it
    });
    watch.start(1000);
    return app.exec();
}

// The resident's window, started when there is none.
platform::HWND Resident(bool start) {
    if (const platform::HWND w = KnownResident())
        return w;
    if (!start)
        return 0;
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {"--resident"}))
        return 0;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kResidentStartMs) {
        if (const platform::HWND w = KnownResident())
            return w;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return 0;
}

int Usage() {
    std::fputs("usage: VKMFDRTM.EXE [/start | /stop | /q]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (argc > 2)
        return Usage();
    if (command == "--resident")
        return RunResident(app);
    if (command.empty())
        return Resident(true) ? 0 : 1;
    if (command == "/start") {
        const platform::HWND w = Resident(true);
        return w && platform::SendMessage(w, kBegin, 0, 0) == 1 ? 0 : 1;
    }
    if (command == "/stop") {
        if (const platform::HWND w = Resident(false))
            return platform::SendMessage(w, kEnd, 0, 0) == 1 ? 0 : 1;
        StoreFlag("Started", false);
        return 0;
    }
    if (command == "/q") {
        if (const platform::HWND w = Resident(false))
            platform::SendMessage(w, kQuit, 0, 0);
        return 0;
    }
    return Usage();
}
