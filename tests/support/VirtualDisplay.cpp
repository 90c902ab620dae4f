/*
 * Runs a private Xvfb server for window tests, optionally with openbox managing it, and queries it
 * with xdotool. The constructor waits for each program to signal readiness through a file in its
 * temporary folder. It records the first failure in error_ and skips the later steps. Environment
 * gives child programs the DISPLAY and Qt platform they need. Window queries poll xdotool until a
 * window appears or a limit passes.
 */
#include "tests/support/VirtualDisplay.h"

#include "tests/support/TempMachine.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace testing_support {
namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Executable(const char* path) {
    return ::access(path, X_OK) == 0;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

} // namespace

bool VirtualDisplay::ServerAvailable() {
    return Executable("/usr/bin/Xvfb");
}

VirtualDisplay::VirtualDisplay(bool windowManager) {
    folder_ = MakeTempFolder("display");
    // Xvfb names the display it found free once it is ready for clients.
    const fs::path number = folder_ / "display";
    // The shell opens the file as descriptor 3. -displayfd makes Xvfb pick a free display and
    // write its number there.
    server_ = std::make_unique<RunningProcess>(
        "/bin/sh", std::vector<std::string>{
                       "-c", "exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>" +
                                 Quoted(number) + " 2>/dev/null"});
    // The wait is for the newline, not just any text, because the number is complete only once its
    // line ends.
    if (!WaitFor([&] { return ReadText(number).find('\n') != std::string::npos; }, 20s)) {
        error_ = "Xvfb did not start";
        return;
    }
    // A file holding "1\n" gives the name ":1".
    name_ = ":" + ReadText(number).substr(0, ReadText(number).find('\n'));
    if (Xdotool({"getdisplaygeometry"}).exitCode != 0) {
        error_ = "the virtual display " + name_ + " does not answer";
        return;
    }
    if (!windowManager)
        return;
    if (!Executable("/usr/bin/openbox")) {
        error_ = "openbox is not installed (scripts/install-deps.sh installs it)";
        return;
    }
    // Openbox runs its start-up command once it manages the display.
    const fs::path started = folder_ / "wm-started";
    std::vector<std::string> env = Environment();
    // With HOME inside the temporary folder, anything openbox keeps under HOME lands there and is
    // removed with the folder.
    env.push_back("HOME=" + folder_.string());
    manager_ = std::make_unique<RunningProcess>(
        "/bin/sh",
        std::vector<std::string>{"-c", "exec openbox --startup 'touch " + started.string() +
                                           "' >/dev/null 2>&1"},
        env);
    if (!WaitFor([&] { return fs::exists(started); }, 20s))
        error_ = "the window manager did not start";
}

VirtualDisplay::~VirtualDisplay() {
    // The window manager, a client of the server, is stopped first, then the server, then the
    // folder is removed.
    manager_.reset();
    server_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

std::vector<std::string> VirtualDisplay::Environment() const {
    return {"DISPLAY=" + name_, "QT_QPA_PLATFORM=xcb"};
}

ProcessResult VirtualDisplay::Xdotool(const std::vector<std::string>& args) const {
    return RunProcess("/usr/bin/xdotool", args, Environment(), 20s);
}

std::optional<std::string> VirtualDisplay::WaitForWindow(const std::string& windowClass) const {
    std::string window;
    WaitFor(
        [&] {
            const ProcessResult r =
                Xdotool({"search", "--onlyvisible", "--class", "^" + windowClass + "$"});
            window = r.exitCode == 0 ? r.output.substr(0, r.output.find('\n')) : std::string();
            return !window.empty();
        },
        30s);
    if (window.empty())
        return std::nullopt;
    return window;
}

std::optional<QPoint> VirtualDisplay::WindowPosition(const std::string& window) const {
    const ProcessResult r = Xdotool({"getwindowgeometry", window});
    std::smatch m;
    static const std::regex position(R"(Position: (-?\d+),(-?\d+))");
    if (r.exitCode != 0 || !std::regex_search(r.output, m, position))
        return std::nullopt;
    // The pattern allows a minus sign because window coordinates can be negative.
    return QPoint(std::stoi(m[1]), std::stoi(m[2]));
}

} // namespace testing_support
