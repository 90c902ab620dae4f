// The power management page on the real window: each control writes its driver item at once,
// the settings depend on the on/off switch and on what the driver answers, the values come back
// from the driver after a restart, and the machine's codec powers down after the wait.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/ImageControl.h"
#include "controls/TUpDown.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "pagekit/PagePanel.h"
#include "platform/DirectSound.h"
#include "platform/MachineContext.h"
#include "vhw/Machine.h"

#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Process.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using nlohmann::json;
using testing_support::SpinUntil;

constexpr const char* kProfile = "ac97-m12-ich5";

class PowerPage : public ::testing::Test {
  protected:
    void SetUp() override {
        // The machine's device time runs fast here; the idle wait is in device time.
        setenv("CORVANE_CLOCK", "fast", 0);
        testing_support::EnsureApplication<QApplication>();
    }
    // A machine from the shipped board with its set-F items changed (merged over the board's;
    // null removes an item).
    void Make(const json& itemsF = json::object()) {
        form_.reset(); // no window outlives its machine
        state_.reset();
        json profile = {{"base", kProfile}, {"name", "power-page"}};
        if (!itemsF.empty())
            profile["driver"]["sets"]["F"] = itemsF;
        machine_ = std::make_unique<testing_support::TempMachine>(profile);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
    }
    void Open() {
        form_.reset();
        state_ = std::make_unique<app::ControlCenter>();
        ASSERT_EQ(app::DecideStart(*state_, {}), app::StartDecision::ShowWindow);
        form_ = std::make_unique<app::ControlCenterForm>(*state_);
        form_->show();
        auto* entry = form_->Menu()->Label(app::Page::Power);
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        QApplication::processEvents();
    }
    template <typename T = QWidget> T* Control(const char* name) {
        auto* w = form_->findChild<T*>(QString("PwrMngtPanel_") + name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) {
        QWidget* w = Control(name);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << name << " cannot be clicked";
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    static std::optional<std::uint32_t> Item(std::uint32_t item) {
        vhw::Bytes value;
        std::string error;
        if (!testing_support::CurrentMachine()->driver().ReadItem("F", item, value, error))
            return std::nullopt;
        return vhw::ReadU32(value, 0);
    }
    bool Checked(const char* name) {
        auto* b = Control<controls::TepBMPRadioButton>(name);
        return b && b->Checked();
    }
    bool Enabled(const char* name) { return Control(name)->isEnabled(); }
    std::string Text(const char* name) { return Control<QLabel>(name)->text().toStdString(); }
    // Which level picture shows: 0 low, 1 middle, 2 high; -1 none, -2 more than one.
    int LevelShown() {
        int shown = -1;
        const char* names[] = {"Low_Image", "Mid_Image", "High_Image"};
        for (int i = 0; i < 3; ++i)
            if (Control(names[i])->isVisible())
                shown = shown == -1 ? i : -2;
        return shown;
    }

    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<app::ControlCenter> state_;
    std::unique_ptr<app::ControlCenterForm> form_;
};

TEST_F(PowerPage, EachControlWritesItsItem) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    // The board starts with power management on, a 10 s wait, the middle level, "always" and
    // the amplifier left on.
    EXPECT_TRUE(Control("PowerEnable_Image")->isVisible());
    EXPECT_FALSE(Control("PowerDisable_Image")->isVisible());
    EXPECT_EQ(Text("EnablePowerManagement_Label"), "Enable power management");
    EXPECT_TRUE(Checked("Always_epBMPRadioButton"));
    EXPECT_TRUE(Checked("Mid_epBMPRadioButton"));
    EXPECT_EQ(LevelShown(), 1);
    EXPECT_EQ(Text("WaitTime_StaticText"), "10");
    EXPECT_EQ(Control<controls::TepBMPSwitch>("PowerDownExternalAmp_epBMPSwitch")->State(), 1);

    struct Step {
        const char* control;
        std::uint32_t item, value;
        const char* waitShown; // the wait text afterwards, or null
        int level;             // the level picture afterwards, or -3 not checked
    };
    const Step steps[] = {
        {"Battery_epBMPRadioButton", 5, 1, nullptr, -3},
        {"Always_epBMPRadioButton", 5, 0, nullptr, -3},
        {"High_epBMPRadioButton", 6, 2, nullptr, 2},
        {"Low_epBMPRadioButton", 6, 0, nullptr, 0},
        {"Mid_epBMPRadioButton", 6, 1, nullptr, 1},
        {"PowerDownExternalAmp_epBMPSwitch", 4, 1, nullptr, -3},
        {"PowerDownExternalAmp_epBMPSwitch", 4, 0, nullptr, -3},
        {"UpDown_Up", 3, 11, "11", -3},
        {"UpDown_Down", 3, 10, "10", -3},
        {"UpDown_Down", 3, 9, "9", -3},
        {"PowerEnable_Image", 2, 0, nullptr, -3},
        {"PowerDisable_Image", 2, 1, nullptr, -3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.control);
        Click(s.control);
        EXPECT_EQ(Item(s.item), s.value);
        if (s.waitShown) {
            EXPECT_EQ(Text("WaitTime_StaticText"), s.waitShown);
        }
        if (s.level != -3) {
            EXPECT_EQ(LevelShown(), s.level);
        }
    }
    EXPECT_EQ(Text("EnablePowerManagement_Label"), "Enable power management");
}

TEST_F(PowerPage, TheWaitStaysWithinOneToNinetyNine) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    auto* upDown = Control<controls::TUpDown>("UpDown");
    for (int i = 0; i < 12; ++i)
        Click("UpDown_Down");
    EXPECT_EQ(Item(3), 1u);
    EXPECT_EQ(Text("WaitTime_StaticText"), "1");
    upDown->SetPosition(98);
    Click("UpDown_Up");
    Click("UpDown_Up");
    EXPECT_EQ(Item(3), 99u) << "no step past the top";
    EXPECT_EQ(upDown->Position(), 99);
}

// What the driver answers decides which settings can be changed; with power management off
// none of them, though their values still show.
struct EnableCase {
    const char* what;
    json itemsF;
    bool whenButtons, upDown, waitText, levelButtons, amplifier;
};

const EnableCase kEnableCases[] = {
    {"every item, on", json::object(), true, true, true, true, true},
    {"switched off", {{"2", 0}}, false, false, true, false, false},
    {"no on/off item", {{"2", nullptr}}, false, false, false, false, false},
    {"no battery rule", {{"5", nullptr}}, false, true, true, true, true},
    {"no wait", {{"3", nullptr}}, true, false, false, true, true},
    {"no level", {{"6", nullptr}}, true, true, true, false, true},
    {"no amplifier item", {{"4", nullptr}}, true, true, true, true, false},
};

TEST_F(PowerPage, SettingsAreOfferedAsTheDriverAndTheSwitchAllow) {
    for (const EnableCase& c : kEnableCases) {
        SCOPED_TRACE(c.what);
        Make(c.itemsF);
        Open();
        ASSERT_FALSE(HasFatalFailure());
        const auto expect = [&] {
            EXPECT_EQ(Enabled("Battery_epBMPRadioButton"), c.whenButtons);
            EXPECT_EQ(Enabled("Always_epBMPRadioButton"), c.whenButtons);
            EXPECT_EQ(Enabled("UpDown"), c.upDown);
            EXPECT_EQ(Enabled("WaitTime_StaticText"), c.waitText);
            for (const char* level :
                 {"Low_epBMPRadioButton", "Mid_epBMPRadioButton", "High_epBMPRadioButton"})
                EXPECT_EQ(Enabled(level), c.levelButtons) << level;
            EXPECT_EQ(Enabled("PowerDownExternalAmp_epBMPSwitch"), c.amplifier);
            EXPECT_TRUE(Enabled("PowerEnable_Image") && Enabled("PowerDisable_Image"));
        };
        expect();
        if (c.itemsF.contains("2") && c.itemsF["2"].is_null())
            continue;
        if (Control("PowerDisable_Image")->isVisible()) {
            Click("PowerDisable_Image");
            EXPECT_TRUE(Enabled("Battery_epBMPRadioButton") && Enabled("UpDown") &&
                        Enabled("Mid_epBMPRadioButton") &&
                        Enabled("PowerDownExternalAmp_epBMPSwitch"))
                << "switched on, every setting is offered";
            continue;
        }
        // Off and on again: what the driver does not answer stays unavailable.
        Click("PowerEnable_Image");
        for (const char* name : {"Battery_epBMPRadioButton", "UpDown", "Mid_epBMPRadioButton",
                                 "PowerDownExternalAmp_epBMPSwitch"})
            EXPECT_FALSE(Enabled(name)) << "power management is off: " << name;
        Click("PowerDisable_Image");
        expect();
    }
}

// Values the page cannot show are shown within its range and not written back; a level it does
// not know checks nothing.
TEST_F(PowerPage, OutOfRangeDriverValuesShowWithoutBeingWrittenBack) {
    struct Case {
        std::uint32_t wait;
        const char* shown;
        std::uint32_t level;
        int levelShown;
    } cases[] = {{0, "1", 0, 0}, {500, "99", 2, 2}, {99, "99", 7, -1}, {1, "1", 3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        Make({{"1", 1}, {"2", 1}, {"3", c.wait}, {"4", 0}, {"5", 0}, {"6", c.level}, {"8", 0}});
        Open();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Text("WaitTime_StaticText"), c.shown);
        EXPECT_EQ(Control<controls::TUpDown>("UpDown")->Position(), std::stoi(c.shown));
        EXPECT_EQ(Item(3), c.wait) << "shown, not written";
        EXPECT_EQ(LevelShown(), c.levelShown);
        EXPECT_EQ(Checked("Low_epBMPRadioButton") || Checked("Mid_epBMPRadioButton") ||
                      Checked("High_epBMPRadioButton"),
                  c.levelShown >= 0);
        EXPECT_EQ(Item(6), c.level);
    }
}

TEST_F(PowerPage, ChoicesComeBackFromTheDriverAfterARestart) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* name :
         {"Battery_epBMPRadioButton", "High_epBMPRadioButton", "PowerDownExternalAmp_epBMPSwitch",
          "UpDown_Up", "UpDown_Up", "UpDown_Up", "PowerEnable_Image"})
        Click(name);
    Open(); // the program starts again on the same machine
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Control("PowerDisable_Image")->isVisible());
    EXPECT_FALSE(Control("PowerEnable_Image")->isVisible());
    EXPECT_EQ(Text("EnablePowerManagement_Label"), "Disable Power Management");
    EXPECT_TRUE(Checked("Battery_epBMPRadioButton"));
    EXPECT_FALSE(Checked("Always_epBMPRadioButton"));
    EXPECT_TRUE(Checked("High_epBMPRadioButton"));
    EXPECT_EQ(LevelShown(), 2);
    EXPECT_EQ(Control<controls::TepBMPSwitch>("PowerDownExternalAmp_epBMPSwitch")->State(), 0);
    EXPECT_EQ(Text("WaitTime_StaticText"), "13");
    EXPECT_FALSE(Enabled("Battery_epBMPRadioButton")) << "power management is off";
    // A picture of the page switched off, for people to look at.
    const auto dir = std::filesystem::path(CORVANE_BUILD_DIR) / "screenshots" / "pages";
    std::filesystem::create_directories(dir);
    form_->grab().save(QString::fromStdString((dir / "PowerMngt-off.png").string()));
}

// Another program changed the driver meanwhile: the page shows it when re-read (the window coming
// to the front), without writing anything back.
TEST_F(PowerPage, ARefreshShowsTheDriversValuesWithoutWriting) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    std::string error;
    vhw::DriverModel& driver = testing_support::CurrentMachine()->driver();
    ASSERT_TRUE(driver.WriteItem("F", 5, {1, 0, 0, 0}, error)) << error;
    ASSERT_TRUE(driver.WriteItem("F", 3, {0, 0}, error)) << error;
    ASSERT_TRUE(driver.WriteItem("F", 6, {0, 0}, error)) << error;
    ASSERT_TRUE(driver.WriteItem("F", 2, {0, 0, 0, 0}, error)) << error;
    form_->findChild<pagekit::PagePanel*>("PwrMngtPanel")->Refresh();
    EXPECT_TRUE(Checked("Battery_epBMPRadioButton"));
    EXPECT_EQ(Text("WaitTime_StaticText"), "1");
    EXPECT_EQ(Item(3), 0u) << "shown, not written";
    EXPECT_EQ(LevelShown(), 0);
    EXPECT_TRUE(Control("PowerDisable_Image")->isVisible());
    EXPECT_FALSE(Enabled("Battery_epBMPRadioButton"));
}

// A driver that answers but refuses every change: the clicks do nothing harmful, and after a
// restart the page shows the driver's values again.
TEST_F(PowerPage, RefusedWritesLeaveTheDriversValues) {
    const auto readOnly = [](int v) { return json{{"value", v}, {"access", "get"}}; };
    Make({{"1", 1},
          {"2", readOnly(1)},
          {"3", readOnly(10)},
          {"4", readOnly(0)},
          {"5", readOnly(0)},
          {"6", readOnly(1)},
          {"8", 0}});
    Open();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* name : {"Battery_epBMPRadioButton", "Low_epBMPRadioButton", "UpDown_Up",
                             "PowerDownExternalAmp_epBMPSwitch", "PowerEnable_Image"})
        Click(name);
    EXPECT_EQ(Item(2), 1u);
    EXPECT_EQ(Item(3), 10u);
    EXPECT_EQ(Item(5), 0u);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Checked("Always_epBMPRadioButton"));
    EXPECT_TRUE(Checked("Mid_epBMPRadioButton"));
    EXPECT_EQ(Text("WaitTime_StaticText"), "10");
    EXPECT_TRUE(Control("PowerEnable_Image")->isVisible());
}

// The page's settings reach the machine's codec: it powers down after the wait with nothing
// playing, the machine's tool says so, and the next sound wakes it.
TEST_F(PowerPage, TheCodecPowersDownAfterTheWaitAndWakesForSound) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Click("PowerDownExternalAmp_epBMPSwitch");
    for (int i = 0; i < 9; ++i)
        Click("UpDown_Down");
    ASSERT_EQ(Item(3), 1u);
    auto audio = testing_support::CurrentMachine()->audio();
    const auto down = [&] {
        auto lock = audio->Lock();
        return audio->Power().Down();
    };
    ASSERT_TRUE(SpinUntil(down));
    const auto shown = testing_support::RunProcess(testing_support::BinaryFolder() / "cvmachine",
                                                   {"show", "--root", machine_->root().string()});
    EXPECT_NE(
        shown.output.find("codec power   powered down (level middle), external amplifier off"),
        std::string::npos)
        << shown.output;

    platform::IDirectSound* ds = nullptr;
    ASSERT_EQ(platform::DirectSoundCreate(nullptr, &ds, nullptr), platform::DS_OK);
    platform::WAVEFORMATEX f{platform::WAVE_FORMAT_PCM, 2, 48000, 192000, 4, 16, 0};
    platform::DSBUFFERDESC d;
    d.dwBufferBytes = 19200;
    d.lpwfxFormat = &f;
    platform::IDirectSoundBuffer* b = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), platform::DS_OK);
    ASSERT_EQ(b->Play(0, 0, platform::DSBPLAY_LOOPING), platform::DS_OK);
    EXPECT_TRUE(SpinUntil([&] { return !down(); })) << "a sound wakes the codec";
    b->Stop();
    b->Release();
    ds->Release();
    EXPECT_TRUE(SpinUntil(down)) << "and it goes down again after the wait";
}

} // namespace
