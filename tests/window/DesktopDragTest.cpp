// The real program on a virtual X display, dragged as a person drags it: the window has no title
// bar, so its menu band and page backgrounds move it, through the window manager when there is
// one and by itself when there is none. It opens centred, with the window class its desktop
// entry names.
#include "app/StartUp.h"
#include "pagekit/ControlCenter.h"

#include "tests/support/TempMachine.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using namespace std::chrono_literals;
using testing_support::VirtualDisplay;

// The StartupWMClass line of the program's desktop entry.
std::string DesktopEntryWindowClass() {
    std::ifstream in(std::string(CORVANE_SOURCE_DIR) + "/packaging/" + app::kDesktopFileName +
                     ".desktop");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("StartupWMClass=", 0) == 0)
            return line.substr(15);
    return {};
}

struct DragCase {
    bool windowManager;
    QPoint grab;  // where the press lands, in the window
    QPoint delta; // how far the pointer goes with the button held
    const char* what;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.what << (c.windowManager ? " with" : " without") << " a window manager";
}

class DesktopDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DesktopDragTest, DraggingMovesTheWindow) {
    if (!VirtualDisplay::ServerAvailable())
        GTEST_SKIP() << "no Xvfb";
    const DragCase& c = GetParam();
    VirtualDisplay display(c.windowManager);
    ASSERT_TRUE(display.ok()) << display.error();
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    std::vector<std::string> env = display.Environment();
    env.push_back("CORVANE_ROOT=" + machine.root().string());
    testing_support::RunningProcess program(testing_support::BinaryFolder() / "ossndmgr", {}, env);

    const std::string windowClass = DesktopEntryWindowClass();
    ASSERT_EQ(windowClass, pagekit::kApplicationTitle);
    const auto window = display.WaitForWindow(windowClass);
    ASSERT_TRUE(window) << "no window of the desktop entry's class " << windowClass;
    const auto start = display.WindowPosition(*window);
    ASSERT_TRUE(start);
    // Centred on the 1024 × 768 screen.
    if (!c.windowManager) {
        EXPECT_EQ(*start, QPoint(152, 114));
    }

    const QPoint press = *start + c.grab;
    ASSERT_EQ(display
                  .Xdotool({"mousemove", "--sync", std::to_string(press.x()),
                            std::to_string(press.y()), "mousedown", "1"})
                  .exitCode,
              0);
    // In steps, as a hand moves; the window follows until the button goes up.
    const QPoint target = press + c.delta;
    for (int step = 1; step <= 5; ++step) {
        const QPoint at = press + c.delta * step / 5;
        display.Xdotool({"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y())});
    }
    const QPoint expected = *start + c.delta;
    const bool moved = testing_support::WaitFor(
        [&] {
            // A motion that came before the window manager took the move is made again.
            display.Xdotool({"mousemove", "--sync", std::to_string(target.x() + 1),
                             std::to_string(target.y())});
            display.Xdotool(
                {"mousemove", "--sync", std::to_string(target.x()), std::to_string(target.y())});
            return display.WindowPosition(*window) == expected;
        },
        15s);
    display.Xdotool({"mouseup", "1"});
    EXPECT_TRUE(moved) << "the window is at " << display.WindowPosition(*window)->x() << ","
                       << display.WindowPosition(*window)->y() << ", expected " << expected.x()
                       << "," << expected.y();
    EXPECT_FALSE(program.WaitForExit(0ms)) << "the program is still running";
}

INSTANTIATE_TEST_SUITE_P(
    Grabs, DesktopDragTest,
    ::testing::Values(DragCase{false, {400, 40}, {60, 40}, "menu band"},
                      DragCase{true, {400, 40}, {60, 40}, "menu band"},
                      DragCase{false, {600, 480}, {-80, -50}, "page background"},
                      // The window manager's move starts where the drag is noticed, a few
                      // pixels on, so the caption is dragged here without one.
                      DragCase{false, {565, 108}, {-70, 30}, "menu caption"},
                      DragCase{true, {600, 480}, {-80, -50}, "page background"}),
    [](const ::testing::TestParamInfo<DragCase>& param) {
        std::string n = std::string(param.param.what) +
                        (param.param.windowManager ? "_with_wm" : "_without_wm");
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

} // namespace
