#pragma once
// A virtual X display for tests that drive real windows as a person would: Xvfb on a display
// number it picks itself (so it is free), optionally with a window manager, and xdotool to look
// and click.
#include "tests/support/Process.h"

#include <QPoint>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class VirtualDisplay {
  public:
    // Xvfb is installed; window tests skip without it.
    static bool ServerAvailable();

    explicit VirtualDisplay(bool windowManager);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // ":N"
    const std::string& name() const { return name_; }
    // What a program needs to show its windows here.
    std::vector<std::string> Environment() const;

    ProcessResult Xdotool(const std::vector<std::string>& args) const;
    // The first visible window whose class is exactly `windowClass`, waiting for it to appear.
    std::optional<std::string> WaitForWindow(const std::string& windowClass) const;
    std::optional<QPoint> WindowPosition(const std::string& window) const;

  private:
    std::filesystem::path folder_;
    std::unique_ptr<RunningProcess> server_;
    std::unique_ptr<RunningProcess> manager_;
    std::string name_;
    std::string error_;
};

// Waits until `done` holds, checking every few milliseconds, for at most `limit`.
template <typename F> bool WaitFor(F done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace testing_support
