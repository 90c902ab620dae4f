// Change notices reach every window that opened the changed mixer, whichever process changed it.
#include "tests/mixer/MixerFixture.h"

#include "platform/MixerChange.h"
#include "platform/WindowMessages.h"
#include "vhw/MixerModel.h"

#include "tests/support/CurrentMachine.h"
#include "tests/support/Process.h"
#include "tests/support/SessionBus.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace mixer_test;
using namespace std::chrono_literals;
using platform::HWND;
using platform::LPARAM;
using platform::MM_MIXM_CONTROL_CHANGE;

// A window that keeps the ids of the mixer notices it receives. A marker posted after a change
// shows that the change's notice, had there been one, has been delivered before it.
struct NoticeWindow {
    // The lParam of each mixer notice, in arrival order; tests compare these with control ids.
    std::vector<LPARAM> ids;
    // Set when the WM_USER marker arrives; Settle clears it before posting.
    bool marked = false;
    // The handler records MM_MIXM_CONTROL_CHANGE lParams, flags the WM_USER marker, and answers 0
    // to every message.
    platform::MessageWindow window{"TControlCenterForm",
                                   [this](platform::UINT m, platform::WPARAM, LPARAM l) {
                                       if (m == MM_MIXM_CONTROL_CHANGE)
                                           ids.push_back(l);
                                       marked = marked || m == platform::WM_USER;
                                       return platform::LRESULT{0};
                                   }};
    HWND Handle() const { return window.Handle(); }
    // Returns false if the post fails or if SpinUntil stops before the marker is seen.
    bool Settle() {
        marked = false;
        return platform::PostMessage(Handle(), platform::WM_USER, 0, 0) &&
               SpinUntil([&] { return marked; });
    }
};

class MixerNotice : public MixerFixture {
  protected:
    // Every test in this suite runs on the two-mixer machine.
    void SetUp() override {
        testing_support::EnsureApplication();
        Use(json::array({OutputMixer(), InputMixer()}));
    }
    // Discovery opens the mixers for this window, so the window is registered for their notices;
    // the options match MixerValues::Options.
    void Discover(HWND window) {
        mixer::DiscoveryOptions o;
        o.alternateGeneralSet = true;
        o.monitor.run = [](std::string_view, int) { return 33u; };
        Access().DiscoverMixerControls(window, o);
        ASSERT_NE(Access().PlaybackMixer(), 0u);
    }
    // Builds the mixer model fresh from the machine's profile and database, so the count includes
    // registrations made by any window or process.
    std::size_t Listeners(std::size_t device) {
        const auto m = testing_support::CurrentMachine();
        return vhw::MixerModel(m->profile().mixers, m->db()).Listeners(device).size();
    }
};

// main discovers both mixers, while recorder opens only device 1. The master volume change (id 1)
// notifies main alone; the S/PDIF monitor switch (id 26, on the input mixer) notifies both.
TEST_F(MixerNotice, AWindowHearsOnlyOfTheMixersItOpened) {
    NoticeWindow main, recorder;
    Discover(main.Handle());
    platform::HMIXER input = 0;
    ASSERT_EQ(platform::MixerOpen(&input, 1, recorder.Handle(), platform::CALLBACK_WINDOW), 0u);

    const auto& r = Access().Records();
    ASSERT_EQ(Access().SetUniformValue(r.MasterVolume, 0x8000), 1);
    ASSERT_EQ(Access().SetValue(r.SpdifInMonitorSwitch, 1), 1);
    ASSERT_TRUE(main.Settle());
    ASSERT_TRUE(recorder.Settle());
    EXPECT_EQ(main.ids, (std::vector<LPARAM>{1, 26}));
    EXPECT_EQ(recorder.ids, (std::vector<LPARAM>{26}));
    platform::MixerClose(input);
}

// A window destroyed without closing its mixer stays registered, giving 2 listeners, until the
// next change removes it. After CloseMixers the main window is gone from the list too, so the
// later ChangeMixerControl reaches no one and main keeps only the mute notice (id 2).
TEST_F(MixerNotice, ClosingAndDestroyingStopTheNotices) {
    {
        NoticeWindow gone;
        platform::HMIXER h = 0;
        ASSERT_EQ(platform::MixerOpen(&h, 0, gone.Handle(), platform::CALLBACK_WINDOW), 0u);
    } // the window goes without closing its mixer
    NoticeWindow main;
    Discover(main.Handle());
    ASSERT_EQ(Listeners(0), 2u);
    ASSERT_EQ(Access().SetValue(Access().Records().MasterMute, 1), 1);
    EXPECT_EQ(Listeners(0), 1u) << "the destroyed window is forgotten at the next change";

    Access().CloseMixers();
    EXPECT_EQ(Listeners(0), 0u);
    std::string error;
    ASSERT_TRUE(platform::ChangeMixerControl(1, {7, 7}, error)) << error;
    ASSERT_TRUE(main.Settle());
    EXPECT_EQ(main.ids, (std::vector<LPARAM>{2})) << "nothing after the close";
}

// The forked child exits and is reaped at once, so its pid names a process that has ended. A
// listener registered under that pid is dropped when NotifyMixerControlChange runs, leaving device
// 0 with no listeners.
TEST_F(MixerNotice, ListenersOfEndedProcessesAreForgotten) {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const auto m = testing_support::CurrentMachine();
    vhw::MixerModel model(m->profile().mixers, m->db());
    model.AddListener(0, (static_cast<std::uint64_t>(child) << 32) | 1, child);
    EXPECT_EQ(platform::NotifyMixerControlChange(0, 1), 0);
    EXPECT_EQ(Listeners(0), 0u);
}

// A handle that names no window makes MixerOpen fail with MMSYSERR_INVALPARAM; h stays 0 and
// nothing is registered.
TEST_F(MixerNotice, OpeningForAWindowThatDoesNotExistFails) {
    platform::HMIXER h = 0;
    EXPECT_EQ(platform::MixerOpen(&h, 0, 0x7FFF'0000'0001ull, platform::CALLBACK_WINDOW),
              platform::MMSYSERR_INVALPARAM);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(Listeners(0), 0u);
}

// The cvmachine tool runs as a separate process and sets master volume to 300/400. The window gets
// one notice for control 1, the tool exits with 0, the new values read back, and the window
// remains the one listener.
TEST_F(MixerNotice, AChangeByAnotherProgramReachesTheWindow) {
    CORVANE_NEED_SESSION_BUS();
    NoticeWindow main;
    Discover(main.Handle());
    testing_support::RunningProcess tool(
        testing_support::BinaryFolder() / "cvmachine",
        {"mixer", "set", "1", "300", "400", "--root", machine_->root().string()});
    ASSERT_TRUE(SpinUntil([&] { return !main.ids.empty(); })) << "no notice arrived";
    EXPECT_EQ(main.ids, (std::vector<LPARAM>{1}));
    std::optional<int> exit;
    // WaitForExit(0ms) polls without blocking; exit keeps the last result so it can be checked
    // after the loop.
    ASSERT_TRUE(SpinUntil([&] { return (exit = tool.WaitForExit(0ms)).has_value(); }));
    EXPECT_EQ(*exit, 0);
    platform::DWORD left = 0, right = 0;
    ASSERT_EQ(Access().GetStereoValue(Access().Records().MasterVolume, left, right), 1);
    EXPECT_EQ(left, 300u);
    EXPECT_EQ(right, 400u);
    EXPECT_EQ(Listeners(0), 1u) << "our window stays registered";
}

} // namespace
