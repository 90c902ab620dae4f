// Messages from other programs reach the main window's procedure and do what they should;
// the tray program learns of the window and the tray switch talks to it.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/TRzBmpButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPSwitch.h"
#include "pagekit/Tray.h"
#include "pagekit/text/LanguageTables.h"
#include "pagekit/text/StoredLanguage.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "tools/wizard/WizardWindow.h"

#include <QComboBox>
#include <QLabel>

#include "tests/support/EventLoop.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/Process.h"
#include "tests/support/SessionBus.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace {

using testing_support::SpinUntil;

using namespace std::chrono_literals;
using app::Page;
using testing_support::BinaryFolder;
using testing_support::RunProcess;

class WindowMessageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::EnsureApplication<QApplication>();
        CORVANE_NEED_SESSION_BUS();
    }
    void Build(const char* profile) {
        machine_ = std::make_unique<testing_support::TempMachine>(profile);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        ASSERT_EQ(app::DecideStart(state_, {}), app::StartDecision::ShowWindow);
        form_ = std::make_unique<app::ControlCenterForm>(state_);
    }
    // What another program does: cvmachine post on the same machine.
    int Post(const std::string& message, const std::string& wParam, const std::string& lParam) {
        return PostTo(app::kMainWindowClass, message, wParam, lParam);
    }
    int PostTo(const std::string& windowClass, const std::string& message,
               const std::string& wParam, const std::string& lParam) {
        int code = -1;
        std::thread poster([&] {
            code = RunProcess(BinaryFolder() / "cvmachine",
                              {"post", windowClass, message, wParam, lParam, "--root",
                               machine_->root().string()})
                       .exitCode;
        });
        // Our window answers the bus while the other program waits for its post to land.
        SpinUntil([&] { return code != -1; }, 15000);
        poster.join();
        QApplication::processEvents();
        return code;
    }

    int PostSettled(const std::string& message, const std::string& wParam,
                    const std::string& lParam) {
        return testing_support::PostAndSettle(machine_->root(),
                                              {app::kMainWindowClass, message, wParam, lParam});
    }

    std::unique_ptr<testing_support::TempMachine> machine_;
    app::ControlCenter state_;
    std::unique_ptr<app::ControlCenterForm> form_;
};

TEST_F(WindowMessageTest, JackPlugNoticeOpensTheJackSensePage) {
    Build("ac97-m12-ich5");
    // The notice starts a run, which asks first and may show the connection guide after.
    platform::ScopedModalDialogAnswerer dialogs(0);
    ASSERT_EQ(form_->VisiblePage(), static_cast<int>(Page::SoundEffect));
    ASSERT_EQ(Post("0x407", "0", "0"), 0); // WM_USER + 7
    EXPECT_TRUE(
        SpinUntil([&] { return form_->VisiblePage() == static_cast<int>(Page::JackSense); }));
    EXPECT_TRUE(state_.flags.IsCurrent(Page::JackSense));
}

// Messages that must change nothing are followed by a sentinel from the same program, so the
// page is looked at only once they have surely been handled.
TEST_F(WindowMessageTest, UajMessagesNeedTheUajPageAndWParamNineIsSwallowed) {
    Build("ac97-m9-r20-uaj");
    ASSERT_EQ(PostSettled("1033", "9", "0"), 0); // wParam 9: ignored
    EXPECT_EQ(form_->VisiblePage(), static_cast<int>(Page::SoundEffect));
    ASSERT_EQ(PostSettled("1033", "0", "0"), 0);
    EXPECT_EQ(form_->VisiblePage(), static_cast<int>(Page::Uaj));
}

TEST_F(WindowMessageTest, UajMessageWithoutAUajPageDoesNothing) {
    Build("ac97-m12-ich5");
    ASSERT_EQ(PostSettled("1033", "0", "0"), 0);
    EXPECT_EQ(form_->VisiblePage(), static_cast<int>(Page::SoundEffect));
}

TEST_F(WindowMessageTest, BadMessagesAreRefusedBeforeTheyLeave) {
    Build("ac97-m12-ich5");
    const struct {
        const char *message, *wParam, *lParam;
    } refused[] = {
        {"70000", "0", "0"},          {"1031", "-1", "0"},          {"1031", "0x1FFFFFFFF", "0"},
        {"1031", "0", "0x100000000"}, {"1031", "0", "-2147483649"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(Post(r.message, r.wParam, r.lParam), 2)
            << r.message << " " << r.wParam << " " << r.lParam;
    EXPECT_EQ(PostSettled("Corvane_CPL", "3", "0"), 0)
        << "a registered name; wParam 3 is swallowed";
    EXPECT_EQ(PostSettled("0x7FFF", "0xFFFFFFFF", "-2147483648"), 0) << "the widest words";
    EXPECT_EQ(form_->VisiblePage(), static_cast<int>(Page::SoundEffect));
}

// The page table routes the S/PDIF status service to its page, and the page
// tells a registered window when the program closes; a handle of no window is not kept.
TEST_F(WindowMessageTest, StatusServiceReachesItsPageAndHearsTheClose) {
    Build("hd-m16-intel-e204");
    std::vector<std::tuple<platform::UINT, platform::WPARAM, platform::LPARAM>> heard;
    platform::MessageWindow status("StatusWindow",
                                   [&](platform::UINT m, platform::WPARAM w, platform::LPARAM l) {
                                       heard.emplace_back(m, w, l);
                                       return platform::LRESULT{0};
                                   });
    const platform::HWND form = form_->Handle();
    EXPECT_EQ(platform::SendMessage(form, platform::WM_USER + 200, status.Handle(), 9), 1);
    form_.reset();
    QApplication::processEvents();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(std::get<0>(heard[0]), platform::WM_USER + 201);
    EXPECT_EQ(std::get<1>(heard[0]), 0xF0000000u);
    EXPECT_EQ(std::get<2>(heard[0]), 0);
}

TEST_F(WindowMessageTest, StatusServiceKeepsNoHandleOfAMissingWindow) {
    Build("hd-m16-intel-e204");
    std::vector<platform::UINT> heard;
    platform::MessageWindow status("StatusWindow",
                                   [&](platform::UINT m, platform::WPARAM, platform::LPARAM) {
                                       heard.push_back(m);
                                       return platform::LRESULT{0};
                                   });
    EXPECT_EQ(
        platform::SendMessage(form_->Handle(), platform::WM_USER + 200, status.Handle() + 77, 0), 0)
        << "ignored";
    form_.reset();
    QApplication::processEvents();
    EXPECT_TRUE(heard.empty());
}

TEST_F(WindowMessageTest, TrayProgramLearnsOfTheWindowAndTheSwitchTalksToIt) {
    machine_ = std::make_unique<testing_support::TempMachine>("hd-m16-intel-e204");
    ASSERT_TRUE(machine_->ok());
    const auto log = machine_->root() / "tray.log";
    // The tray program writes what it hears to its standard output.
    testing_support::RunningProcess tray(
        "/bin/sh",
        {"-c",
         "exec '" + (BinaryFolder() / "corvane-tray").string() + "' > '" + log.string() + "'"},
        {"CORVANE_ROOT=" + machine_->root().string()});
    ASSERT_TRUE(SpinUntil([] { return pagekit::FindTrayWindow() != 0; }));
    ASSERT_EQ(app::DecideStart(state_, {}), app::StartDecision::ShowWindow);
    form_ = std::make_unique<app::ControlCenterForm>(state_);
    auto logText = [&] {
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_TRUE(
        SpinUntil([&] { return logText().find("control panel open") != std::string::npos; }));
    EXPECT_EQ(pagekit::SetTrayIcon(false), 1);
    EXPECT_TRUE(SpinUntil([&] { return logText().find("icon hidden") != std::string::npos; }));
    EXPECT_FALSE(pagekit::TrayIconShown(false, false)) << "the stored choice wins over the default";
    tray.Terminate();
    EXPECT_TRUE(SpinUntil([] { return pagekit::FindTrayWindow() == 0; }));
    EXPECT_EQ(pagekit::SetTrayIcon(true), 0) << "no tray program";
    EXPECT_FALSE(pagekit::TrayIconShown(false, false));
}

// The stored choice of the tray icon, as the tray program and the switches leave it.
std::optional<std::uint8_t> StoredIconShown() {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser,
                                    "Software\\Ostrel\\AC97 Audio\\OSSMTray",
                                    key) != platform::ERROR_SUCCESS)
        return std::nullopt;
    std::uint8_t value = 0xFF;
    platform::DWORD size = 1;
    if (key.QueryValue("ShowIcon", nullptr, &value, &size) != platform::ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// The General page's switch and the speaker page's check box show one state, whichever of them
// changed it, and follow the tray program when it changes its icon while the window is away.
TEST_F(WindowMessageTest, BothTraySwitchesAgreeWhoeverChangesTheIcon) {
    machine_ = std::make_unique<testing_support::TempMachine>("hd-m16-intel-e204");
    ASSERT_TRUE(machine_->ok());
    testing_support::RunningProcess tray(BinaryFolder() / "corvane-tray", {},
                                         {"CORVANE_ROOT=" + machine_->root().string()});
    ASSERT_TRUE(SpinUntil([] { return pagekit::FindTrayWindow() != 0; }));
    ASSERT_EQ(app::DecideStart(state_, {}), app::StartDecision::ShowWindow);
    form_ = std::make_unique<app::ControlCenterForm>(state_);
    auto* generalSwitch =
        form_->findChild<controls::TepBMPSwitch*>("GeneralPanel_SystemTray_epBMPSwitch");
    auto* speakerBox =
        form_->findChild<controls::TepBMPCheckBox*>("SpeakerConfigPanel_SystemTray_epBMPSwitch");
    ASSERT_TRUE(generalSwitch && speakerBox);
    // The switch's state 0 means shown.
    const auto agree = [&](bool shown) {
        return generalSwitch->State() == (shown ? 0 : 1) && speakerBox->Checked() == shown &&
               !generalSwitch->isHidden() && !speakerBox->isHidden();
    };
    ASSERT_TRUE(agree(true)) << "a tray program, no stored choice: shown";

    QWidget elsewhere;
    form_->show();
    elsewhere.show();
    // The tray program is told to show or hide its icon by someone else; the window follows when
    // it next comes to the front.
    const auto trayProgramShows = [&](bool shown) {
        elsewhere.activateWindow();
        ASSERT_TRUE(SpinUntil([&] { return elsewhere.isActiveWindow(); }));
        ASSERT_EQ(PostTo(pagekit::kTrayWindowClass, "1029", shown ? "1" : "0", "0"), 0);
        ASSERT_TRUE(SpinUntil([&] { return StoredIconShown() == std::uint8_t{shown}; }));
        form_->activateWindow();
        ASSERT_TRUE(SpinUntil([&] { return form_->isActiveWindow(); }));
    };
    const struct {
        const char* what;
        std::function<void()> change;
        bool shown;
    } steps[] = {
        {"the General switch turned off", [&] { QTest::keyClick(generalSwitch, Qt::Key_Return); },
         false},
        {"the speaker box checked", [&] { QTest::keyClick(speakerBox, Qt::Key_Return); }, true},
        {"the speaker box unchecked", [&] { QTest::keyClick(speakerBox, Qt::Key_Return); }, false},
        {"the General switch turned on", [&] { QTest::keyClick(generalSwitch, Qt::Key_Return); },
         true},
        {"the tray program hides its icon", [&] { trayProgramShows(false); }, false},
        {"the tray program shows its icon", [&] { trayProgramShows(true); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_TRUE(SpinUntil([&] { return agree(step.shown); }));
        EXPECT_EQ(StoredIconShown(), std::uint8_t{step.shown});
    }
}

// The wizard button starts the wizard the machine carries, with no message.
TEST_F(WindowMessageTest, WizardButtonStartsTheMachinesWizard) {
    Build("hd-m16-intel-e204");
    platform::ScopedMessageBoxAnswerer answers;
    emit form_->Menu()->WizardButton()->Click();
    EXPECT_TRUE(answers.Requests().empty());
    const auto wizardWindow = [] { return platform::FindWindow(wizard::kWizardWindowClass); };
    EXPECT_TRUE(SpinUntil([&] { return wizardWindow() != 0; }, 30000)) << "no wizard window";
    if (const platform::HWND w = wizardWindow())
        platform::PostMessage(w, platform::WM_CLOSE, 0, 0);
    EXPECT_TRUE(SpinUntil([&] { return wizardWindow() == 0; }, 30000)) << "the wizard ended";
}

} // namespace

namespace {

// Choosing a language in the General page stores it and refreshes the captions it owns.
TEST(GeneralPageLanguage, ChoosingALanguageStoresItAndRefreshesCaptions) {
    testing_support::EnsureApplication<QApplication>();
    testing_support::TempMachine machine("ac97-m12-ich5");
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);
    auto* combo = form.findChild<QComboBox*>("GeneralPanel_Language_ComboBox");
    ASSERT_NE(combo, nullptr);
    const int english = combo->findText("English");
    ASSERT_GE(english, 0);
    auto* caption = form.findChild<QLabel*>("GeneralPanel_AudioDriverVersion_Label");
    ASSERT_NE(caption, nullptr);
    caption->setText("stale");
    combo->setCurrentIndex(english);
    emit combo->activated(english);
    EXPECT_EQ(caption->text(), "Audio Driver Version :");
    std::uint16_t stored = 0;
    EXPECT_TRUE(pagekit::text::ReadStoredLanguage(stored));
    EXPECT_EQ(stored, pagekit::text::kEnglishLanguageId);
}

} // namespace

namespace {

// Without a tray program the first use of a tray switch hides the tray controls of both pages.
TEST(TraySwitches, WithoutATrayProgramBothPagesLoseThem) {
    testing_support::EnsureApplication<QApplication>();
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);
    auto* generalSwitch =
        form.findChild<controls::TepBMPSwitch*>("GeneralPanel_SystemTray_epBMPSwitch");
    auto* speakerBox =
        form.findChild<controls::TepBMPCheckBox*>("SpeakerConfigPanel_SystemTray_epBMPSwitch");
    ASSERT_TRUE(generalSwitch && speakerBox);
    EXPECT_EQ(generalSwitch->State(), 1) << "no tray program: shown as off";
    EXPECT_FALSE(speakerBox->Checked());
    emit generalSwitch->OnOff(0);
    EXPECT_TRUE(generalSwitch->isHidden());
    EXPECT_TRUE(speakerBox->isHidden());
    EXPECT_TRUE(
        form.findChild<QLabel*>("SpeakerConfigPanel_ShowIconInSystemTray_Label")->isHidden());
}

} // namespace
