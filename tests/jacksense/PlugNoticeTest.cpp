// The road from a plug to the page: cvmachine plugs a device into the running machine, the
// driver tells its tray program, the tray program asks the open window to sense, the run plays
// and measures through the machine's codec, and the page shows the device.
#include "tests/jacksense/JackSenseFixture.h"

#include "pagekit/ProgramMessages.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "vhw/JackNotices.h"

#include "tests/support/Process.h"
#include "tests/support/SessionBus.h"

#include <thread>

namespace {

using jacksense::SenseRow;
using jacksense_tests::PageOnMachine;
using testing_support::BinaryFolder;
using testing_support::RunProcess;
using testing_support::SpinUntil;

class PlugNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::EnsureApplication<QApplication>();
        CORVANE_NEED_SESSION_BUS();
    }
    void Start(const char* profile) {
        page_ = std::make_unique<PageOnMachine>(profile);
        ASSERT_TRUE(page_->ok()) << page_->error();
        tray_ = std::make_unique<testing_support::RunningProcess>(
            BinaryFolder() / "corvane-tray", std::vector<std::string>{},
            std::vector<std::string>{"CORVANE_ROOT=" + page_->Root().string(),
                                     "QT_QPA_PLATFORM=offscreen"});
        ASSERT_TRUE(SpinUntil([] { return platform::FindWindow("OSSMTrayClass") != 0; }, 15000))
            << "the tray program did not come up";
    }
    // What another program does, while this window keeps answering the bus.
    int Cvmachine(std::vector<std::string> args) {
        args.push_back("--root");
        args.push_back(page_->Root().string());
        int code = -1;
        std::thread other([&] { code = RunProcess(BinaryFolder() / "cvmachine", args).exitCode; });
        SpinUntil([&] { return code != -1; }, 30000);
        other.join();
        return code;
    }
    bool Shows(SenseRow row, const QString& text) {
        return SpinUntil([&] { return page_->DeviceText(row) == text; }, 20000);
    }
    // Every run asks first: the dialogs answered tell how many ran.
    std::size_t Runs() const {
        std::size_t n = 0;
        for (const auto& name : dialogs_.DialogNames())
            n += name == "TJS_WARNING";
        return n;
    }

    std::unique_ptr<PageOnMachine> page_;
    std::unique_ptr<testing_support::RunningProcess> tray_;
    platform::ScopedModalDialogAnswerer dialogs_{0};
};

TEST_F(PlugNoticeTest, PluggingSensesAndThePageShowsTheDevice) {
    Start("ac97-m12-ich5");
    ASSERT_EQ(Cvmachine({"plug", "lineout", "headphone"}), 0);
    EXPECT_TRUE(Shows(SenseRow::LineOut, "Stereo Headphone / Passive Speaker"));
    EXPECT_EQ(page_->Form().VisiblePage(), static_cast<int>(app::Page::JackSense));
    EXPECT_EQ(page_->Page().Results().Code(pagekit::CodeField::LineOut), 3);
    ASSERT_EQ(Cvmachine({"plug", "micin", "line-source"}), 0);
    EXPECT_TRUE(Shows(SenseRow::MicIn, "Stereo Line In"));
    EXPECT_EQ(Runs(), 2u);
    EXPECT_FALSE(page_->State().jackSense.busy);
}

TEST_F(PlugNoticeTest, UnpluggingSensesOnlyWhenTheOptionSaysSo) {
    Start("ac97-m12-ich5");
    // Only when plugging in (the default): the emptied jack keeps what was found.
    ASSERT_EQ(Cvmachine({"unplug", "lineout"}), 0);
    ASSERT_EQ(Cvmachine({"plug", "rear", "power-speaker"}), 0);
    EXPECT_TRUE(Shows(SenseRow::Rear, "Power Speaker"));
    EXPECT_EQ(Runs(), 1u) << "the unplugging asked nothing";
    // When plugging in and unplugging.
    ASSERT_EQ(Cvmachine({"reg", "set", "HKLM", "Software\\Corvane\\Jack Sense", "AutoType",
                         "REG_BINARY", "02000000"}),
              0);
    ASSERT_EQ(Cvmachine({"plug", "lineout", "power-speaker"}), 0);
    EXPECT_TRUE(Shows(SenseRow::LineOut, "Power Speaker"));
    ASSERT_EQ(Cvmachine({"unplug", "lineout"}), 0);
    EXPECT_TRUE(Shows(SenseRow::LineOut, "Not connected."));
    EXPECT_EQ(Runs(), 3u);
}

TEST_F(PlugNoticeTest, WithoutTheDriversAutomaticSensingNothingIsAsked) {
    Start("ac97-m12-ich5");
    ASSERT_EQ(Cvmachine({"set", "G", "19", "0000"}), 0);
    ASSERT_EQ(Cvmachine({"plug", "lineout", "microphone"}), 0);
    ASSERT_EQ(Cvmachine({"set", "G", "19", "0100"}), 0);
    ASSERT_EQ(Cvmachine({"plug", "rear", "microphone"}), 0);
    EXPECT_TRUE(Shows(SenseRow::LineOut, "Microphone"));
    EXPECT_EQ(Runs(), 1u);
}

TEST_F(PlugNoticeTest, FrontPanelJacksReachTheKxPageThroughTheirOwnNotice) {
    Start("ac97-m13-kx-front");
    ASSERT_EQ(Cvmachine({"plug", "frontmic", "microphone"}), 0);
    EXPECT_TRUE(Shows(SenseRow::FrontMicIn, "Microphone"));
    EXPECT_EQ(page_->Form().VisiblePage(), static_cast<int>(app::Page::JackSense));
}

TEST_F(PlugNoticeTest, UniversalJacksAreSensedOnTheirPlug) {
    Start("ac97-m14-nerid-8ch");
    ASSERT_EQ(Cvmachine({"plug", "micin", "headphone"}), 0);
    // The third jack is a mic input (type 1): a headphone there reads in the mic scheme.
    EXPECT_TRUE(Shows(SenseRow::MicIn, "Stereo Headphone / Passive Speaker"));
    EXPECT_EQ(page_->Page().Results().Code(pagekit::CodeField::MicIn), 4);
}

TEST_F(PlugNoticeTest, NoticesOfJacksTheBoardLacksChangeNothing) {
    Start("ac97-m12-ich5");
    const platform::HWND tray = platform::FindWindow("OSSMTrayClass");
    ASSERT_NE(tray, 0u);
    // The tray program takes only jacks the driver has.
    ASSERT_EQ(
        Cvmachine({"post", "OSSMTrayClass", std::to_string(vhw::kJackNoticeMessage), "99", "1"}),
        0);
    // The driver refuses a jack the board lacks before anything is told.
    EXPECT_EQ(Cvmachine({"plug", "side", "headphone"}), 1);
    // A notice straight to the window, whatever it carries, is one run of the board's jacks.
    ASSERT_EQ(Cvmachine({"post", "TControlCenterForm", "1031", "77", "-5"}), 0);
    EXPECT_TRUE(SpinUntil([&] { return Runs() == 1; }, 20000));
    EXPECT_TRUE(Shows(SenseRow::LineOut, "Power Speaker"));
    EXPECT_EQ(Runs(), 1u) << "the tray program asked nothing for jack 99";
    EXPECT_FALSE(page_->State().jackSense.busy);
}

// With no window open, the tray program starts the control panel to sense; it runs and, told to
// end after its first frame, ends by itself.
TEST_F(PlugNoticeTest, WithNoWindowOpenTheTrayProgramStartsOneThatSenses) {
    testing_support::TempMachine machine("ac97-m12-ich5");
    ASSERT_TRUE(machine.ok()) << machine.error();
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::LocalMachine,
                                            "Software\\Corvane\\Jack Sense", key),
              platform::ERROR_SUCCESS);
    key.SetDword("ShowAutoSenseWarn", 0);
    const std::uint32_t noGuide = 2;
    key.SetValue("ShowEzc", platform::REG_BINARY, &noGuide, 4);
    const auto item = [&](const char* n) {
        const auto r = RunProcess(BinaryFolder() / "cvmachine",
                                  {"get", "G", n, "--root", machine.root().string()});
        return r.exitCode == 0 ? r.output.substr(0, r.output.find('\n')) : "?";
    };
    ASSERT_EQ(item("10"), "00 00");
    testing_support::RunningProcess tray(BinaryFolder() / "corvane-tray", {},
                                         {"CORVANE_ROOT=" + machine.root().string(),
                                          "QT_QPA_PLATFORM=offscreen",
                                          "CORVANE_REPORT_FIRST_FRAME=1"});
    ASSERT_TRUE(SpinUntil([] { return platform::FindWindow("OSSMTrayClass") != 0; }, 15000));
    ASSERT_EQ(RunProcess(BinaryFolder() / "cvmachine",
                         {"plug", "lineout", "headphone", "--root", machine.root().string()})
                  .exitCode,
              0);
    EXPECT_TRUE(SpinUntil([&] { return item("11") == "01 00"; }, 60000))
        << "the started control panel ran and the driver left sensing";
    EXPECT_EQ(item("10"), "08 08");
}

} // namespace
