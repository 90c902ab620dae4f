#pragma once
// Window messages between the program's windows, its worker threads and other programs of the
// same machine. In a process, a message runs the window's procedure on the window's own thread
// (through the Qt event loop); between processes it travels over the user's session bus. Without
// a session bus, other programs' windows are simply not found.
#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using HWND = std::uint64_t; // 0: no window
using UINT = std::uint32_t;
using WPARAM = std::uint64_t;
using LPARAM = std::int64_t;
using LRESULT = std::int64_t;

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_USER = 0x0400;
constexpr UINT MM_MIXM_CONTROL_CHANGE = 0x03D1;
// Message numbers are 16 bits wide; registered messages take the upper range.
constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr UINT kLastMessage = 0xFFFF;

using WindowProc = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

// A top-level window with a class name and a procedure. Messages for it run on the thread that
// created it, which must run a Qt event loop. Gone when destroyed.
class MessageWindow {
  public:
    MessageWindow(std::string className, WindowProc procedure);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    HWND Handle() const { return handle_; }
    const std::string& ClassName() const { return className_; }

  private:
    HWND handle_ = 0;
    std::string className_;
};

// The same number for the same name in every process (case-insensitive, as names are).
UINT RegisterWindowMessage(std::string_view name);

// Queues the message for the window; false when there is no such window or the message number
// is out of range.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window's procedure and returns its result; 0 when there is no such window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool IsWindow(HWND window);

struct TopLevelWindow {
    HWND handle;
    std::string className;
};
// This machine's top-level windows: this process's first, then other processes'.
std::vector<TopLevelWindow> EnumTopLevelWindows();
// The first top-level window of that class, or 0.
HWND FindWindow(std::string_view className);
// Posts to every top-level window of every other process of this machine; the number reached.
int BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform
