// The S/PDIF status service as another program of the machine uses it: it registers its window,
// is told the rate and mode after each change and when it asks, and hears nothing more once it
// has been told that the service ends for it. Handles of no window, or of another machine's
// windows, are ignored.
#include "app/ControlCenterForm.h"
#include "app/StartUp.h"
#include "platform/MachineContext.h"
#include "spdif/SpdifModes.h"

#include "tests/support/EventLoop.h"
#include "tests/support/Process.h"
#include "tests/support/SessionBus.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using app::Page;
using testing_support::BinaryFolder;
using testing_support::SpinUntil;

constexpr platform::UINT kNotice = platform::WM_USER + 201;
constexpr platform::UINT kAsk = platform::WM_USER + 7;

class SpdifStatusServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::EnsureApplication<QApplication>();
        CORVANE_NEED_SESSION_BUS();
        machine_ = std::make_unique<testing_support::TempMachine>("hd-m16-intel-e204");
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        ASSERT_EQ(app::DecideStart(state_, {}), app::StartDecision::ShowWindow);
        form_ = std::make_unique<app::ControlCenterForm>(state_);
        form_->show();
        form_->ShowPage(Page::Spdif);
        QApplication::processEvents();
    }
    void TearDown() override {
        watcher_.reset();
        form_.reset();
    }

    // The other program: a status window in its own process, registered with `options`.
    void StartWatcher(const std::string& options, const std::filesystem::path& root) {
        log_ = machine_->root().parent_path() / (machine_->root().filename().string() + ".log");
        std::filesystem::remove(log_);
        watcher_ = std::make_unique<testing_support::RunningProcess>(
            BinaryFolder() / "corvane_test_helper",
            std::vector<std::string>{"status-window", app::kMainWindowClass, log_.string(),
                                     options},
            std::vector<std::string>{"CORVANE_ROOT=" + root.string()});
        ASSERT_TRUE(SpinUntil([&] { return Log().find("registered") != std::string::npos; }, 20000))
            << Log();
        const std::string log = Log();
        watcherWindow_ = std::stoull(log.substr(log.find("handle ") + 7));
    }
    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        std::istringstream in(Log());
        for (std::string line; std::getline(in, line);)
            if (line.rfind(std::to_string(kNotice) + " ", 0) == 0)
                out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }
    // Asks the watcher to send the service an action and waits for its answer.
    std::string Ask(platform::LPARAM action) {
        const auto before = Count("asked ");
        EXPECT_TRUE(platform::PostMessage(watcherWindow_, kAsk, 0, action));
        EXPECT_TRUE(SpinUntil([&] { return Count("asked ") > before; }, 20000));
        const std::string log = Log();
        return log.substr(log.rfind("asked ") + 6,
                          log.find('\n', log.rfind("asked ")) - log.rfind("asked ") - 6);
    }
    std::size_t Count(const std::string& what) const {
        const std::string log = Log();
        std::size_t n = 0;
        for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            ++n;
        return n;
    }
    void Click(const char* name) {
        QWidget* w = form_->findChild<QWidget*>(name);
        ASSERT_TRUE(w && w->isVisible() && w->isEnabled()) << name;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }
    static std::string Notice(std::uint64_t wParam, std::int64_t lParam) {
        return std::to_string(wParam) + " " + std::to_string(lParam);
    }

    std::unique_ptr<testing_support::TempMachine> machine_;
    app::ControlCenter state_;
    std::unique_ptr<app::ControlCenterForm> form_;
    std::unique_ptr<testing_support::RunningProcess> watcher_;
    std::filesystem::path log_;
    platform::HWND watcherWindow_ = 0;
};

TEST_F(SpdifStatusServiceTest, ARegisteredWindowHearsChangesUntilItsServiceEnds) {
    StartWatcher("1", machine_->root());
    EXPECT_NE(Log().find("registered 1"), std::string::npos);
    const std::int64_t at48 = spdif::StatusNoticeLParam(48000, 0);
    Click("SPDIFPanel_NoOutput_epBMPRadioButton");
    Click("SPDIFPanel_44_1KHZ_epBMPRadioButton");
    Click("SPDIFPanel_OutputepDigitalOnly_epBMPRadioButton");
    EXPECT_EQ(Ask(1), "1");
    const std::vector<std::string> expected = {
        Notice(0x10000, at48),                                // no output, 48 kHz
        Notice(0x10000, spdif::StatusNoticeLParam(44100, 0)), // 44.1 kHz
        Notice(0x10000, spdif::StatusNoticeLParam(44100, 1)), // digital only
        Notice(0x10000, spdif::StatusNoticeLParam(44100, 1)), // asked
    };
    EXPECT_EQ(Notices(), expected) << Log();
    // The service ends for it: one closing notice, then nothing.
    EXPECT_EQ(Ask(0xF000), "1");
    Click("SPDIFPanel_PassThrough_epBMPRadioButton");
    EXPECT_EQ(Ask(1), "0") << "no longer registered";
    std::vector<std::string> afterEnd = expected;
    afterEnd.push_back(Notice(0xF0000000, 0));
    EXPECT_EQ(Notices(), afterEnd) << Log();
    EXPECT_EQ(Ask(0x1234), "0") << "no such action";
}

TEST_F(SpdifStatusServiceTest, WithoutTheOptionOnlyAnswersAreSent) {
    StartWatcher("0", machine_->root());
    Click("SPDIFPanel_NoOutput_epBMPRadioButton");
    EXPECT_EQ(Ask(1), "1");
    EXPECT_EQ(Notices(),
              std::vector<std::string>{Notice(0x10000, spdif::StatusNoticeLParam(48000, 0))});
}

TEST_F(SpdifStatusServiceTest, HandlesOfNoWindowAreIgnored) {
    StartWatcher("1", machine_->root());
    const platform::HWND form = form_->Handle();
    // Neither a handle of no window nor a made-up one replaces the registration.
    for (const platform::WPARAM bogus :
         {watcherWindow_ + 1, watcherWindow_ ^ (platform::WPARAM{0x7FFF} << 32),
          platform::WPARAM{1}}) {
        SCOPED_TRACE(bogus);
        EXPECT_EQ(platform::SendMessage(form, platform::WM_USER + 200, bogus, 1), 0);
    }
    Click("SPDIFPanel_NoOutput_epBMPRadioButton");
    EXPECT_EQ(Ask(1), "1");
    EXPECT_EQ(Notices().size(), 2u) << Log();
    // Once the watcher is gone, asking finds nothing.
    watcher_.reset();
    EXPECT_EQ(platform::SendMessage(form, platform::WM_USER + 210, 1, 0), 0);
    EXPECT_EQ(platform::SendMessage(form, platform::WM_USER + 210, 0xF000, 0), 0);
}

TEST_F(SpdifStatusServiceTest, AWindowOfAnotherMachineIsNotRegistered) {
    // The watcher runs on another machine: it finds no control panel, and its handle means
    // nothing here.
    testing_support::TempMachine other("hd-m16-intel-e204");
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(platform::UseMachineRoot(machine_->root()));
    StartWatcher("1", other.root());
    EXPECT_NE(Log().find("registered 0"), std::string::npos) << Log();
    EXPECT_EQ(platform::SendMessage(form_->Handle(), platform::WM_USER + 200, watcherWindow_, 1),
              0);
    Click("SPDIFPanel_NoOutput_epBMPRadioButton");
    EXPECT_TRUE(Notices().empty()) << Log();
}

} // namespace
