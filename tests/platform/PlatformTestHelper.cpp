// A host program the platform tests start as another process: it exits with a given code, writes
// what it was given to a file, tries a named mutex and reports by its exit code, or lingers until
// its input closes.
#include "platform/MachineContext.h"
#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "platform/WindowMessages.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace {

const char* EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 100;
    const std::string_view mode = argv[1];
    if (mode == "exit" && argc == 3)
        return std::atoi(argv[2]);

    if (mode == "linger") {
        // Running here means the start is complete: whatever was not to be inherited is closed.
        std::putchar('+');
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }

    if (mode == "write" && argc >= 3) {
        // Written aside and renamed, so a test polling for the file never reads half of it.
        const std::filesystem::path target = argv[2];
        const std::filesystem::path partial = target.string() + ".partial";
        {
            std::ofstream out(partial);
            for (int i = 3; i < argc; ++i)
                out << argv[i] << '\n';
            out << "mark=" << EnvOrEmpty("CORVANE_TEST_MARK") << '\n';
            out << "show=" << EnvOrEmpty("CORVANE_SHOW_MODE") << '\n';
        }
        std::error_code ec;
        std::filesystem::rename(partial, target, ec);
        return ec ? 3 : 0;
    }

    if ((mode == "mutex-try" || mode == "mutex-take-and-exit") && argc == 4) {
        bool existed = false;
        platform::NamedMutex mutex =
            platform::NamedMutex::CreateInFolder(argv[2], argv[3], existed);
        const int result = existed ? 1 : mutex.IsHeld() ? 0 : 2;
        if (mode == "mutex-take-and-exit")
            std::_Exit(result); // no destructor: only the process's end lets the lock go
        return result;
    }
    if (mode == "reg-write" && argc == 5) {
        // Writes values PREFIX0..PREFIX(N-1) under one key of the machine at ROOT, one by one.
        if (!platform::UseMachineRoot(argv[2]))
            return 4;
        const std::string prefix = argv[3];
        const int count = std::atoi(argv[4]);
        for (int i = 0; i < count; ++i) {
            platform::RegistryKey key;
            if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, "Software\\Shared",
                                              key) != platform::ERROR_SUCCESS ||
                key.SetDword(prefix + std::to_string(i), static_cast<platform::DWORD>(i)) !=
                    platform::ERROR_SUCCESS)
                return 5;
        }
        return 0;
    }
    if (mode == "window" && argc == 4) {
        // A window of class argv[2] on the machine at CORVANE_ROOT. Send returns lParam + 1;
        // WM_USER+7 appends "wParam lParam" to the file argv[3] and posts WM_USER+8 back to the
        // window named by wParam when it is not 0; WM_CLOSE ends the program.
        QCoreApplication app(argc, argv);
        const std::string file = argv[3];
        platform::MessageWindow window(
            argv[2],
            [&](platform::UINT message, platform::WPARAM wParam,
                platform::LPARAM lParam) -> platform::LRESULT {
                if (message == platform::WM_CLOSE)
                    QCoreApplication::quit();
                if (message == platform::WM_USER + 7) {
                    std::ofstream(file, std::ios::app) << wParam << ' ' << lParam << '\n';
                    if (wParam)
                        platform::PostMessage(wParam, platform::WM_USER + 8, 0, lParam);
                }
                return lParam + 1;
            });
        return QCoreApplication::exec();
    }
    if (mode == "status-window" && argc == 5) {
        // Another program's S/PDIF status window on the machine at CORVANE_ROOT: it registers with
        // the first window of class argv[2] (WM_USER+200, options argv[4]) and appends to the file
        // argv[3] "handle H", "registered R", every message it receives as "M wParam lParam", and
        // for WM_USER+7 the result of asking the service WM_USER+210 with that lParam as
        // "asked R". WM_USER+9 registers again with lParam as the handle; WM_CLOSE ends it.
        QCoreApplication app(argc, argv);
        const std::string file = argv[3];
        const auto log = [&](const std::string& line) {
            std::ofstream(file, std::ios::app) << line << '\n';
        };
        const platform::HWND panel = platform::FindWindow(argv[2]);
        platform::HWND self = 0;
        platform::MessageWindow window(
            "SpdifStatusWatcher",
            [&](platform::UINT message, platform::WPARAM wParam,
                platform::LPARAM lParam) -> platform::LRESULT {
                log(std::to_string(message) + ' ' + std::to_string(wParam) + ' ' +
                    std::to_string(lParam));
                if (message == platform::WM_CLOSE)
                    QCoreApplication::quit();
                if (message == platform::WM_USER + 7)
                    log("asked " + std::to_string(platform::SendMessage(
                                       panel, platform::WM_USER + 210,
                                       static_cast<platform::WPARAM>(lParam), 0)));
                if (message == platform::WM_USER + 9)
                    log("registered " + std::to_string(platform::SendMessage(
                                            panel, platform::WM_USER + 200,
                                            static_cast<platform::WPARAM>(lParam), 1)));
                return 0;
            });
        self = window.Handle();
        log("handle " + std::to_string(self));
        log("registered " + std::to_string(platform::SendMessage(panel, platform::WM_USER + 200,
                                                                 self, std::atoll(argv[4]))));
        return QCoreApplication::exec();
    }
    if (mode == "listen" && argc == 4) {
        // A window of class argv[2] that appends "message wParam lParam" to the file argv[3] for
        // every message it gets; WM_CLOSE ends the program.
        QCoreApplication app(argc, argv);
        const std::string file = argv[3];
        platform::MessageWindow window(argv[2],
                                       [&](platform::UINT message, platform::WPARAM wParam,
                                           platform::LPARAM lParam) -> platform::LRESULT {
                                           if (message == platform::WM_CLOSE) {
                                               QCoreApplication::quit();
                                               return 0;
                                           }
                                           std::ofstream(file, std::ios::app)
                                               << message << ' ' << wParam << ' ' << lParam << '\n';
                                           return 0;
                                       });
        std::ofstream(file, std::ios::app) << "ready\n";
        return QCoreApplication::exec();
    }
    return 100;
}
