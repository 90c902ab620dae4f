#include "tests/support/OtherProgram.h"

#include "platform/WindowMessages.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Process.h"
#include "tests/support/TempMachine.h"

#include <atomic>
#include <thread>

namespace testing_support {
namespace {

constexpr const char* kSentinelClass = "TestSentinelWindow";

} // namespace

int PostAndSettle(const std::filesystem::path& root, const std::vector<std::string>& groups) {
    bool settled = false;
    platform::MessageWindow sentinel(kSentinelClass,
                                     [&](platform::UINT, platform::WPARAM, platform::LPARAM) {
                                         settled = true;
                                         return platform::LRESULT{0};
                                     });
    std::vector<std::string> args{"post"};
    args.insert(args.end(), groups.begin(), groups.end());
    args.insert(args.end(), {kSentinelClass, "0x400", "0", "0", "--root", root.string()});
    std::atomic<int> code{-1};
    std::thread poster([&] { code = RunProcess(BinaryFolder() / "cvmachine", args).exitCode; });
    // The windows here answer the bus while the tool waits for its posts to land.
    SpinUntil([&] { return code != -1; }, 30000);
    poster.join();
    if (code != 0)
        return code;
    // Handled in order after everything the tool posted before it.
    return SpinUntil([&] { return settled; }, 30000) ? 0 : -1;
}

} // namespace testing_support
