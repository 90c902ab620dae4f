// Other programs reach the speaker page through the main window: list choices by index, swap and
// plug notices, retasking requests and the front jack's synchronisation; the mixer's shared-jack
// switches changed elsewhere show on the page. And "-C2" applies two channels without a window.
#include "tests/speakers/SpeakerPageFixture.h"

#include "controls/TepBMPCheckBox.h"
#include "controls/TepEfButton.h"
#include "controls/TepLabel.h"
#include "speakers/SpeakerModes.h"
#include "tests/support/CurrentMachine.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/Process.h"
#include "tests/support/SessionBus.h"

#include <thread>

namespace {

using namespace speaker_tests;
using namespace std::chrono_literals;
using testing_support::BinaryFolder;
using testing_support::RunProcess;

class SpeakerMessages : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::EnsureApplication<QApplication>();
        CORVANE_NEED_SESSION_BUS();
    }
    void Build(const char* profile) {
        machine_ = std::make_unique<testing_support::TempMachine>(profile);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        window_ = std::make_unique<SpeakerWindow>();
    }
    // Another program of the machine runs the tool with these arguments.
    int Tool(std::vector<std::string> args) {
        args.push_back("--root");
        args.push_back(machine_->root().string());
        int code = -1;
        std::thread other([&] { code = RunProcess(BinaryFolder() / "cvmachine", args).exitCode; });
        // The window answers the bus while the other program waits.
        testing_support::SpinUntil([&] { return code != -1; }, 15000);
        other.join();
        testing_support::SpinUntil([] { return false; }, 100);
        return code;
    }
    int Post(const std::string& message, const std::string& wParam, const std::string& lParam) {
        return Tool({"post", app::kMainWindowClass, message, wParam, lParam});
    }
    // For messages that must change nothing: returns once a sentinel posted after them by the
    // same program has arrived, so they have surely been handled.
    int PostSettled(const std::string& message, const std::string& wParam,
                    const std::string& lParam) {
        return testing_support::PostAndSettle(machine_->root(),
                                              {app::kMainWindowClass, message, wParam, lParam});
    }

    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<SpeakerWindow> window_;
};

TEST_F(SpeakerMessages, CplChoosesAListItemByIndexAndIgnoresOthers) {
    Build("hd-m16-intel-e204");
    ASSERT_EQ(window_->ListedTags(),
              (std::vector<std::uint32_t>{3000, 3001, 3002, 3003, 3005, 3006}));
    ASSERT_EQ(Post("Corvane_CPL", "1", "3"), 0);
    EXPECT_EQ(window_->SelectedTag(), speakers::kTagSix);
    EXPECT_EQ(MachineInt("L", 0), 63) << "applied as the user's choice";
    EXPECT_EQ(MachineInt("J", 20), 6);
    for (const char* index : {"6", "99", "-1"}) {
        ASSERT_EQ(PostSettled("Corvane_CPL", "1", index), 0);
        EXPECT_EQ(window_->SelectedTag(), speakers::kTagSix) << index;
        EXPECT_EQ(MachineInt("L", 0), 63) << index;
    }
    ASSERT_EQ(PostSettled("Corvane_CPL", "3", "0"), 0);
    EXPECT_EQ(MachineInt("L", 0), 63) << "other commands are swallowed";
    // The swap switch is read again on request.
    auto* swap = window_->Page().findChild<controls::TepBMPCheckBox*>(
        "SpeakerConfigPanel_Swap_epBMPCheckBox");
    ASSERT_FALSE(swap->Checked());
    ASSERT_EQ(Tool({"set", "J", "6", "01000000"}), 0);
    ASSERT_EQ(Post("Corvane_CPL", "2", "0"), 0);
    EXPECT_TRUE(swap->Checked());
}

TEST_F(SpeakerMessages, PlugNoticesRetaskingAndFrontSync) {
    Build("hd-m16-intel-e204");
    auto* lineIn = window_->Page().Connectors()->Caption(boards::ConnectorSlot::LineIn);
    ASSERT_EQ(lineIn->text(), "Line In");
    // The driver marked the line-in jack itself: the caption refresh shows it.
    ASSERT_EQ(Tool({"set", "H", "22", "01000000 01000000 08000000 01000000 01000000"}), 0);
    ASSERT_EQ(Post("0x464", "0", "0"), 0); // WM_USER + 100
    EXPECT_EQ(lineIn->text(), "Not connected");
    ASSERT_EQ(Tool({"set", "H", "22", "01000000 01000000 08000000 01000000 00000000"}), 0);
    ASSERT_EQ(Post("0x496", "0", "0"), 0); // WM_USER + 150: the jacks learnt again
    EXPECT_EQ(lineIn->text(), "Line In");
    // Another program asks for line in as an output.
    ASSERT_EQ(Post("Corvane_IntelChangeDevice", "6", "1"), 0);
    EXPECT_EQ(MachineInt("H", 6), 1);
    EXPECT_EQ(lineIn->text(), "Rear Speaker Out");
    ASSERT_EQ(Post("Corvane_IntelChangeDevice", "6", "0"), 0);
    EXPECT_EQ(MachineInt("H", 6), 0);
    // The front headphone list follows another program's choice.
    QComboBox* front = window_->Page().Connectors()->FrontHeadphoneCombo();
    ASSERT_EQ(Post("Corvane_SyncMsg", "1", "1"), 0);
    EXPECT_EQ(front->currentIndex(), 1);
    ASSERT_EQ(Post("Corvane_SyncMsg", "1", "2"), 0);
    EXPECT_EQ(front->currentIndex(), 0);
    ASSERT_EQ(PostSettled("Corvane_SyncMsg", "9", "1"), 0);
    EXPECT_EQ(front->currentIndex(), 0) << "wParam 9 is ignored";
}

TEST_F(SpeakerMessages, MixerSwitchesChangedElsewhereShowOnTheJackButtons) {
    Build("ac97-m12-ich5");
    auto* lineIn = window_->Page().SharedJacks()->Button(speakers::SharedJack::LineIn);
    ASSERT_EQ(lineIn->Caption(), "Line In");
    ASSERT_EQ(Tool({"mixer", "set", "7", "1"}), 0); // the "Rear" switch
    EXPECT_TRUE(testing_support::SpinUntil([&] { return lineIn->Tag() == 1; }));
    EXPECT_EQ(lineIn->Caption(), "Rear Speaker Out");
    // The user's click turns it back.
    emit lineIn->Click();
    EXPECT_EQ(MixerSwitch("Rear"), false);
    EXPECT_EQ(lineIn->Caption(), "Line In");
}

TEST_F(SpeakerMessages, WithoutRearAndCenterSwitchesTheJacksStayInputs) {
    nlohmann::json p = {{"base", "ac97-m12-ich5"}, {"name", "no-shared-switches"}};
    nlohmann::json full;
    std::string error;
    ASSERT_TRUE(vhw::LoadProfileJson("ac97-m12-ich5", full, error)) << error;
    // Take the shared-jack switches off the mixer's line-in and microphone lines.
    auto mixers = full["mixers"];
    for (auto& device : mixers)
        for (auto& destination : device["destinations"])
            for (auto& source : destination["sources"]) {
                auto& controls = source["controls"];
                for (auto it = controls.begin(); it != controls.end();)
                    it = (*it)["type"] == "ONOFF" ? controls.erase(it) : it + 1;
            }
    p["mixers"] = mixers;
    machine_ = std::make_unique<testing_support::TempMachine>(p);
    ASSERT_TRUE(machine_->ok()) << machine_->error();
    window_ = std::make_unique<SpeakerWindow>();
    ASSERT_TRUE(window_->Choose(speakers::kTagSix));
    EXPECT_EQ(MachineInt("I", 1), 63) << "the mode is written all the same";
    EXPECT_EQ(window_->Page().SharedJacks()->Button(speakers::SharedJack::LineIn)->Caption(),
              "Line In");
    EXPECT_EQ(window_->Page().SharedJacks()->Button(speakers::SharedJack::MicIn)->Tag(), 0);
}

// "-C2": the real program on a machine, without a window.
TEST(TwoChannelStart, AppliesTwoChannelsAndEnds) {
    struct Case {
        nlohmann::json profile;
        bool applied;
    } cases[] = {
        {{{"base", "hd-m16-intel-e204"}, {"name", "c2"}}, true},
        // A driver of a newer generation: silent, nothing changes.
        {{{"base", "hd-m16-intel-e204"},
          {"name", "c2-newer-driver"},
          {"driver", {{"sets", {{"R", {{"0", 5100}}}}}}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.dump());
        testing_support::TempMachine machine(c.profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        // Six channels before the start.
        std::string error;
        auto& model = testing_support::CurrentMachine()->driver();
        ASSERT_TRUE(model.WriteItem("L", 0, vhw::LittleEndian(63, 4), error)) << error;
        ASSERT_TRUE(model.WriteItem("J", 1, vhw::LittleEndian(63, 4), error)) << error;
        ASSERT_TRUE(model.WriteItem("J", 20, vhw::LittleEndian(6, 4), error)) << error;
        const auto r = RunProcess(BinaryFolder() / "ossndmgr", {"-C2"},
                                  {"CORVANE_ROOT=" + machine.root().string(),
                                   "QT_QPA_PLATFORM=offscreen", "CORVANE_REPORT_FIRST_FRAME=1"},
                                  60s);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.output.find("first-frame"), std::string::npos) << "no window is shown";
        // The other process wrote the machine's database: read it afresh.
        ASSERT_TRUE(platform::UseMachineRoot(machine.root(), &error)) << error;
        EXPECT_EQ(MachineInt("L", 0), c.applied ? 3 : 63);
        EXPECT_EQ(MachineInt("J", 1), c.applied ? 3 : 63);
        EXPECT_EQ(MachineInt("J", 20), c.applied ? 2 : 6);
        if (c.applied) {
            EXPECT_EQ(MachineInt("L", 1), 20);
            EXPECT_EQ(MachineInt("J", 8), 20);
            EXPECT_EQ(DirectSoundConfig(true), speakers::kStereoWide);
        }
    }
}

} // namespace
