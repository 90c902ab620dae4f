// The 3D demo page on the real window: play follows the chosen path with the moving picture, the
// rooms reach the sound, dragged pictures stand for their points, and nothing keeps playing or
// ticking once the demo is stopped, the page left or the window closed. Broken demo waves and a
// machine without sound end in a clear, silent state.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/ImageControl.h"
#include "controls/TRadioGroup.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepLabel.h"
#include "platform/Dialogs.h"
#include "platform/File.h"
#include "platform/MachineContext.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "sound/HrtfPanel.h"
#include "vhw/Machine.h"

#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using nlohmann::json;
using sound::HrtfPanel;

class HrtfPage : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("CORVANE_CLOCK", "fast", 0);
        testing_support::EnsureApplication<QApplication>();
    }
    void Make(const json& profile = json{{"base", "ac97-m12-ich5"}, {"name", "hrtf-page"}}) {
        form_.reset();
        state_.reset();
        machine_ = std::make_unique<testing_support::TempMachine>(profile);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
    }
    void Open() {
        form_.reset();
        state_ = std::make_unique<app::ControlCenter>();
        ASSERT_EQ(app::DecideStart(*state_, {}), app::StartDecision::ShowWindow);
        form_ = std::make_unique<app::ControlCenterForm>(*state_);
        form_->show();
        ShowPage(app::Page::Hrtf);
        panel_ = form_->findChild<HrtfPanel*>("HRTFPanel");
        ASSERT_NE(panel_, nullptr);
        timer_ = panel_->findChild<QTimer*>("HRTFPanel_Timer");
        ASSERT_NE(timer_, nullptr);
    }
    void ShowPage(app::Page page) {
        auto* entry = form_->Menu()->Label(page);
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        QApplication::processEvents();
    }
    template <typename T = QWidget> T* Control(const char* name) {
        auto* w = panel_->findChild<T*>(QString("HRTFPanel_") + name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) {
        QWidget* w = Control(name);
        ASSERT_TRUE(w && w->isVisible() && w->isEnabled()) << name;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    void Choose(const char* group, int item) {
        QRadioButton* b = Control<controls::TRadioGroup>(group)->Item(item);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Steps the timer paths by hand (the page's own timer stopped).
    void Steps(int n) {
        timer_->stop();
        for (int i = 0; i < n; ++i)
            panel_->HRTFPanel_TimerTimer();
    }
    static bool MachinePlays() {
        auto audio = testing_support::CurrentMachine()->audio();
        auto lock = audio->Lock();
        for (std::size_t i = 0; i < audio->Spec().render.size(); ++i)
            if (audio->Render(i).Active())
                return true;
        return false;
    }
    static vhw::RoomReverb MachineRoom() {
        auto audio = testing_support::CurrentMachine()->audio();
        auto lock = audio->Lock();
        return audio->Render(0).Reverb();
    }
    QRect Geometry(const char* name) { return Control(name)->geometry(); }
    static std::string SystemFile(const char* name) {
        return platform::GetSystemDirectory() + "\\" + name;
    }

    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<app::ControlCenter> state_;
    std::unique_ptr<app::ControlCenterForm> form_;
    HrtfPanel* panel_ = nullptr;
    QTimer* timer_ = nullptr;
};

TEST_F(HrtfPage, SetUpPlacesTheSceneHeadAndPictures) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Geometry("Screen_Image"), QRect(312, 24, 366, 275));
    EXPECT_EQ(Geometry("Head_Image"), QRect(471, 149, 48, 48));
    EXPECT_EQ(Geometry("ManualMove_Image"), QRect(519, 149, 20, 20));
    EXPECT_FALSE(Control("ManualMove_Image")->isVisible());
    EXPECT_EQ(Geometry("MoveBMP_Image").size(), QSize(0, 0));
    EXPECT_EQ(Control<controls::TRadioGroup>("SndSource_RadioGroup")->ItemIndex(), 0);
    EXPECT_EQ(Control<controls::TRadioGroup>("Mode_RadioGroup")->ItemIndex(), 0);
    EXPECT_EQ(Control<controls::TRadioGroup>("Environment_RadioGroup")->Item(3)->text(),
              "Under Water");
    EXPECT_EQ(Control<controls::TRadioGroup>("Environment_RadioGroup")->title(), " EAX  Setting ");
    EXPECT_TRUE(Control<controls::TepBMPRadioButton>("Stop_epBMPRadioButton")->Checked());
    // The demo's waves are in the system folder, exactly the program's own.
    for (const auto& [file, id] : {std::pair{"BuzzingBee.wav", 331u}, {"LoopyMusic.wav", 332u}})
        EXPECT_EQ(platform::ReadWholeFile(SystemFile(file)), platform::LoadResource("WAVE", id))
            << file;
}

// Path x timer step: the moving picture and the position sent to the sound.
struct PathStep {
    int path, steps;
    platform::D3DVECTOR position;
    QRect picture;
};
const PathStep kPathSteps[] = {
    {0, 0, {0, 0, 0.5f}, {488, 149, 24, 24}},   {0, 30, {0.5f, 0, 0}, {583, 131, 61, 61}},
    {0, 60, {0, 0, -0.5f}, {441, 114, 95, 95}}, {0, 90, {-0.5f, 0, 0}, {346, 132, 58, 58}},
    {1, 0, {0, 0.5f, 0}, {470, 31, 60, 60}},    {1, 60, {0, -0.5f, 0}, {459, 231, 60, 60}},
};

TEST_F(HrtfPage, PlayRunsTheChosenPathOnTheTimer) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    for (const PathStep& c : kPathSteps) {
        SCOPED_TRACE(::testing::Message() << "path " << c.path << " step " << c.steps);
        Choose("Mode_RadioGroup", c.path);
        Click("Play_epBMPRadioButton");
        ASSERT_TRUE(panel_->Demo().Playing());
        EXPECT_TRUE(timer_->isActive());
        EXPECT_TRUE(MachinePlays());
        Steps(c.steps);
        const platform::DS3DBUFFER& sent = panel_->Demo().BufferParameters();
        EXPECT_NEAR(sent.vPosition.x, c.position.x, 1e-6);
        EXPECT_NEAR(sent.vPosition.y, c.position.y, 1e-6);
        EXPECT_NEAR(sent.vPosition.z, c.position.z, 1e-6);
        EXPECT_EQ(sent.dwMode, platform::DS3DMODE_HEADRELATIVE);
        EXPECT_FLOAT_EQ(sent.flMinDistance, 0.5f);
        EXPECT_FLOAT_EQ(sent.flMaxDistance, 1.0f);
        EXPECT_EQ(Geometry("MoveBMP_Image"), c.picture);
        EXPECT_FLOAT_EQ(panel_->Demo().ListenerParameters().flRolloffFactor, 0.0f);
        EXPECT_FLOAT_EQ(panel_->Demo().ListenerParameters().flDopplerFactor, 0.0f);
        Click("Stop_epBMPRadioButton");
        EXPECT_FALSE(panel_->Demo().Playing());
        EXPECT_FALSE(timer_->isActive());
        EXPECT_TRUE(testing_support::SpinUntil([] { return !MachinePlays(); }));
    }
}

// However the demo ends, nothing keeps playing and the timer stops.
TEST_F(HrtfPage, StopPageChangeAndCloseLeaveNothingPlaying) {
    enum class End { StopButton, OtherPage, SamePageAgain, CloseWindow, DestroyWindow };
    for (End end : {End::StopButton, End::OtherPage, End::SamePageAgain, End::CloseWindow,
                    End::DestroyWindow}) {
        SCOPED_TRACE(static_cast<int>(end));
        Make();
        Open();
        ASSERT_FALSE(HasFatalFailure());
        Click("Play_epBMPRadioButton");
        ASSERT_TRUE(timer_->isActive());
        ASSERT_TRUE(MachinePlays());
        switch (end) {
        case End::StopButton:
            Click("Stop_epBMPRadioButton");
            break;
        case End::OtherPage:
            ShowPage(app::Page::General);
            break;
        case End::SamePageAgain:
            ShowPage(app::Page::Hrtf);
            break;
        case End::CloseWindow:
            form_->close();
            break;
        case End::DestroyWindow:
            form_.reset();
            break;
        }
        if (form_) {
            EXPECT_FALSE(panel_->Demo().Playing());
            EXPECT_FALSE(timer_->isActive());
            EXPECT_TRUE(Control<controls::TepBMPRadioButton>("Stop_epBMPRadioButton")->Checked());
            EXPECT_FALSE(Control<controls::TepBMPRadioButton>("Play_epBMPRadioButton")->Checked());
        }
        EXPECT_TRUE(testing_support::SpinUntil([] { return !MachinePlays(); }));
    }
}

// Each room sends its row of the environment presets through the I3DL2 listener properties of
// the playing sound; with nothing playing nothing is sent, and Play applies the chosen room.
TEST_F(HrtfPage, RoomsReachThePlayingSound) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    struct Room {
        int item;
        std::int32_t room, roomHF, reverb;
        float decayTime;
    } rooms[] = {{3, 0, -4000, 1700, 1.49f},
                 {1, 0, -1200, 1030, 1.49f},
                 {2, 0, -237, 395, 2.7f},
                 {0, -10000, -6000, 207, 0.17f}};
    const vhw::RoomReverb before = MachineRoom();
    Choose("Environment_RadioGroup", 3);
    EXPECT_EQ(MachineRoom().roomHF, before.roomHF) << "nothing plays: nothing sent";
    Click("Play_epBMPRadioButton");
    EXPECT_EQ(MachineRoom().reverb, 1700) << "Play applies the chosen room";
    for (const Room& r : rooms) {
        SCOPED_TRACE(r.item);
        Choose("Environment_RadioGroup", r.item);
        const vhw::RoomReverb now = MachineRoom();
        EXPECT_EQ(now.room, r.room);
        EXPECT_EQ(now.roomHF, r.roomHF);
        EXPECT_EQ(now.reverb, r.reverb);
        EXPECT_FLOAT_EQ(now.decayTime, r.decayTime);
    }
}

// Changing the sound or the path while playing restarts the demo with it; while stopped it
// stays stopped.
TEST_F(HrtfPage, SourceAndPathChangesFollowThePlayButton) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Choose("SndSource_RadioGroup", 1);
    EXPECT_EQ(panel_->Demo().WaveName(), "BuzzingBee.wav");
    EXPECT_FALSE(panel_->Demo().Playing()) << "stopped stays stopped";
    Click("Play_epBMPRadioButton");
    ASSERT_TRUE(panel_->Demo().Playing());

    Choose("Mode_RadioGroup", 3);
    EXPECT_TRUE(panel_->Demo().Playing());
    EXPECT_FALSE(timer_->isActive()) << "the manual paths follow the mouse";
    EXPECT_TRUE(Control("ManualMove_Image")->isVisible());
    EXPECT_FALSE(Control("MoveBMP_Image")->isVisible());
    EXPECT_EQ(Geometry("Head_Image"), QRect(471, 137, 48, 48)) << "seen from above, centred";

    Choose("Mode_RadioGroup", 4);
    EXPECT_EQ(Geometry("Head_Image"), QRect(471, 149, 48, 48));
    Choose("Mode_RadioGroup", 2);
    EXPECT_TRUE(timer_->isActive());
    EXPECT_TRUE(Control("MoveBMP_Image")->isVisible());
    EXPECT_FALSE(Control("ManualMove_Image")->isVisible());

    Choose("SndSource_RadioGroup", 0);
    EXPECT_EQ(panel_->Demo().WaveName(), "LoopyMusic.wav");
    EXPECT_TRUE(panel_->Demo().Playing());
    EXPECT_TRUE(timer_->isActive());
}

// The draggable picture follows the mouse inside the scene and stands for its point; a drag far
// outside leaves it where it was.
TEST_F(HrtfPage, DraggingMovesTheSoundWithinTheScene) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Choose("Mode_RadioGroup", 4); // seen from the front
    Click("Play_epBMPRadioButton");
    auto* picture = Control<controls::ImageControl>("ManualMove_Image");
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, picture->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(picture, &e);
    };
    // From (519, 149): the mouse 10 px right of the picture's middle and 40 px below it, then
    // the same again.
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    send(QEvent::MouseMove, {20, 50}, Qt::LeftButton);
    EXPECT_EQ(picture->pos(), QPoint(529, 189));
    send(QEvent::MouseMove, {20, 50}, Qt::LeftButton);
    EXPECT_EQ(picture->pos(), QPoint(539, 229));
    const platform::D3DVECTOR at = panel_->Demo().BufferParameters().vPosition;
    EXPECT_NEAR(at.x, (549 - 495) * 0.5 / 120, 1e-6);
    EXPECT_NEAR(at.y, -(239 - 161) * 0.5 / 100, 1e-6);
    EXPECT_NEAR(at.z, 0.0, 1e-6);
    // Far outside in every direction: refused, the sound stays.
    for (QPoint far : {QPoint(-5000, 10), QPoint(10, -5000), QPoint(5000, 10), QPoint(10, 5000),
                       QPoint(-100000, 100000)}) {
        send(QEvent::MouseMove, far, Qt::LeftButton);
        EXPECT_EQ(picture->pos(), QPoint(539, 229));
    }
    EXPECT_NEAR(panel_->Demo().BufferParameters().vPosition.x, at.x, 1e-6);
    send(QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    send(QEvent::MouseMove, {20, 50}, Qt::NoButton);
    EXPECT_EQ(picture->pos(), QPoint(539, 229)) << "no drag after the button is let go";
}

// The demo's waves in the system folder: missing or cut short, they are written again at start;
// replaced by something else of the same size, they stay, and the demo says it cannot play
// instead of closing the program or playing garbage.
TEST_F(HrtfPage, BrokenDemoWavesEndInAClearSilentState) {
    Make();
    const auto bee = platform::LoadResource("WAVE", 331);
    ASSERT_TRUE(bee);
    // Missing and truncated: written again when the window is made.
    platform::DeleteFile(SystemFile("LoopyMusic.wav"));
    ASSERT_TRUE(platform::WriteWholeFile(SystemFile("BuzzingBee.wav"), bee->data(), 100));
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(platform::ReadWholeFile(SystemFile("BuzzingBee.wav")), bee);
    EXPECT_EQ(platform::ReadWholeFile(SystemFile("LoopyMusic.wav")),
              platform::LoadResource("WAVE", 332));

    // The bee replaced by text of the same size: the first Play cannot set the demo up.
    std::vector<std::uint8_t> notAWave(bee->size(), 'x');
    ASSERT_TRUE(
        platform::WriteWholeFile(SystemFile("BuzzingBee.wav"), notAWave.data(), notAWave.size()));
    Open();
    ASSERT_FALSE(HasFatalFailure());
    {
        platform::ScopedMessageBoxAnswerer answers;
        Click("Play_epBMPRadioButton");
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_NE(answers.Requests()[0].text.find("cannot play"), std::string::npos);
    }
    EXPECT_TRUE(form_->isVisible()) << "the program stays";
    EXPECT_FALSE(panel_->Demo().Playing());
    EXPECT_FALSE(timer_->isActive());
    EXPECT_TRUE(Control<controls::TepBMPRadioButton>("Stop_epBMPRadioButton")->Checked());

    // The bee restored, the music broken: set up, but the music cannot start (silently); the bee
    // can.
    ASSERT_TRUE(platform::WriteWholeFile(SystemFile("BuzzingBee.wav"), bee->data(), bee->size()));
    ASSERT_TRUE(platform::WriteWholeFile(SystemFile("LoopyMusic.wav"), notAWave.data(), 44));
    {
        platform::ScopedMessageBoxAnswerer answers;
        Click("Play_epBMPRadioButton");
        EXPECT_TRUE(answers.Requests().empty());
    }
    EXPECT_TRUE(panel_->Demo().IsSetUp());
    EXPECT_FALSE(timer_->isActive()) << "no timer for a sound that did not start";
    EXPECT_FALSE(MachinePlays());
    Choose("SndSource_RadioGroup", 1);
    EXPECT_TRUE(panel_->Demo().Playing());
    EXPECT_TRUE(timer_->isActive());
    EXPECT_TRUE(MachinePlays());
}

// A machine without sound devices: Play says the demo cannot play, and nothing runs.
TEST_F(HrtfPage, NoSoundDeviceEndsInAClearSilentState) {
    Make({{"base", "ac97-m12-ich5"},
          {"name", "hrtf-no-sound"},
          {"audio", {{"render", json::array()}}}});
    Open();
    ASSERT_FALSE(HasFatalFailure());
    platform::ScopedMessageBoxAnswerer answers;
    Click("Play_epBMPRadioButton");
    EXPECT_EQ(answers.Requests().size(), 1u);
    EXPECT_FALSE(timer_->isActive());
    EXPECT_TRUE(Control<controls::TepBMPRadioButton>("Stop_epBMPRadioButton")->Checked());
}

// Pictures of the page, for people to look at: at rest, and mid-path on each kind of path.
TEST_F(HrtfPage, Pictures) {
    Make();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const auto dir = std::filesystem::path(CORVANE_BUILD_DIR) / "screenshots" / "pages";
    std::filesystem::create_directories(dir);
    const auto save = [&](const char* name) {
        QApplication::processEvents();
        form_->grab().save(QString::fromStdString((dir / name).string()));
    };
    Choose("SndSource_RadioGroup", 1);
    Click("Play_epBMPRadioButton");
    Steps(40); // 120 degrees: right and behind
    save("HRTF-horizontal-120.png");
    Choose("Mode_RadioGroup", 1);
    Steps(20);
    save("HRTF-vertical-60.png");
    Choose("SndSource_RadioGroup", 0);
    Choose("Mode_RadioGroup", 3);
    save("HRTF-manual-top.png");
}

} // namespace
