// The 3D demo as the speakers plugged into the machine's jacks receive it: on a stereo output
// (placed with head-related filters) the bee's level moves from one side to the other as the
// horizontal path goes round, the louder side changing each half turn; on a 5.1 output the sound
// is panned across the speakers, front to back as well as left to right.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/TRadioGroup.h"
#include "controls/TepLabel.h"
#include "driver/DriverClient.h"
#include "platform/DirectSound.h"
#include "platform/MachineContext.h"
#include "sound/HrtfPanel.h"
#include "vhw/Machine.h"

#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <numbers>

namespace {

using testing_support::SpinUntil;
using vhw::JackId;

// Energy per contact of the jacks of interest, over a number of device periods.
class JackMeter {
  public:
    explicit JackMeter(vhw::AudioSystem& audio) : audio_(audio) {
        audio_.SetJackTap([this](const vhw::JackSignals& jacks) { Take(jacks); });
    }
    ~JackMeter() { audio_.SetJackTap(nullptr); }

    struct Levels {
        double lineL = 0, lineR = 0, rearL = 0, rearR = 0;
        double Front() const { return lineL + lineR; }
        double Back() const { return rearL + rearR; }
        // Right over left, all speakers of each side together, in dB.
        double RightOverLeft() const { return 10 * std::log10((lineR + rearR) / (lineL + rearL)); }
    };

    // What the jacks carry once the sound has settled at its new place: the periods already
    // fed at the old place are let pass first.
    Levels Measure() {
        {
            std::lock_guard lock(mutex_);
            levels_ = {};
            skip_ = 4;
            left_ = 12;
        }
        EXPECT_TRUE(SpinUntil([this] {
            std::lock_guard lock(mutex_);
            return left_ == 0;
        }));
        std::lock_guard lock(mutex_);
        return levels_;
    }

  private:
    static double Energy(const std::vector<float>& stereo, std::size_t contact) {
        double e = 0;
        for (std::size_t i = contact; i < stereo.size(); i += 2)
            e += double{stereo[i]} * stereo[i];
        return e;
    }
    void Take(const vhw::JackSignals& jacks) {
        std::lock_guard lock(mutex_);
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (left_ == 0)
            return;
        --left_;
        const auto& line = jacks[static_cast<std::size_t>(JackId::LineOut)];
        const auto& rear = jacks[static_cast<std::size_t>(JackId::Rear)];
        levels_.lineL += Energy(line, 0);
        levels_.lineR += Energy(line, 1);
        levels_.rearL += Energy(rear, 0);
        levels_.rearR += Energy(rear, 1);
    }

    vhw::AudioSystem& audio_;
    std::mutex mutex_;
    Levels levels_;
    int skip_ = 0, left_ = 0;
};

struct OutputCase {
    const char* profile;
    platform::DWORD speakerConfig;
    bool frontToBack; // the rear jack carries the back of the circle
};

class HrtfAtTheJacks : public ::testing::TestWithParam<OutputCase> {};

TEST_P(HrtfAtTheJacks, TheLouderSideChangesEachHalfTurn) {
    setenv("CORVANE_CLOCK", "fast", 0);
    testing_support::EnsureApplication<QApplication>();
    const OutputCase& c = GetParam();
    testing_support::TempMachine machine(c.profile);
    ASSERT_TRUE(machine.ok()) << machine.error();
    auto audio = testing_support::CurrentMachine()->audio();
    std::string error;
    for (JackId jack : {JackId::LineOut, JackId::Rear})
        ASSERT_TRUE(audio->Plug(jack, "power-speaker", error)) << error;
    {
        // Every channel out, in the speaker configuration of the case.
        driver::DriverClient driver;
        ASSERT_TRUE(driver.identity.DiscoverDevice());
        driver.identity.IdentifyCodec();
        ASSERT_EQ(driver.ops.SetSpeakerChannelMask(0x3F), 1);
        platform::IDirectSound* ds = nullptr;
        ASSERT_EQ(platform::DirectSoundCreate(nullptr, &ds, nullptr), platform::DS_OK);
        ASSERT_EQ(ds->SetSpeakerConfig(c.speakerConfig), platform::DS_OK);
        ds->Release();
    }

    app::ControlCenter state;
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);
    form.show();
    auto* entry = form.Menu()->Label(app::Page::Hrtf);
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    auto* panel = form.findChild<sound::HrtfPanel*>("HRTFPanel");
    ASSERT_NE(panel, nullptr);
    {
        auto lock = audio->Lock();
        ASSERT_EQ(audio->Render(0).SpeakerConfig() & 0xFF, c.speakerConfig & 0xFF);
    }
    // The bee, on the horizontal circle.
    QRadioButton* bee =
        form.findChild<controls::TRadioGroup*>("HRTFPanel_SndSource_RadioGroup")->Item(1);
    QTest::mouseClick(bee, Qt::LeftButton, {}, QPoint(8, bee->height() / 2));
    auto* play = form.findChild<QWidget*>("HRTFPanel_Play_epBMPRadioButton");
    QTest::mouseClick(play, Qt::LeftButton, {}, play->rect().center());
    ASSERT_TRUE(panel->Demo().Playing());
    // The steps are taken here, one measurement every 15 degrees, for two turns.
    form.findChild<QTimer*>("HRTFPanel_Timer")->stop();

    JackMeter meter(*audio);
    std::vector<char> sides; // 'R' or 'L' at each clearly one-sided place, merged
    for (int step = 0; step < 240; step += 5) {
        const int angle = panel->Motion().angle;
        const double sine = std::sin(angle * std::numbers::pi / 180.0);
        const JackMeter::Levels at = meter.Measure();
        SCOPED_TRACE(::testing::Message()
                     << "angle " << angle << ": right over left " << at.RightOverLeft()
                     << " dB, front " << at.Front() << ", back " << at.Back());
        ASSERT_GT(at.Front() + at.Back(), 1.0) << "the bee is heard";
        if (sine > 0.5) {
            EXPECT_GT(at.RightOverLeft(), 3.0) << "on the right";
        } else if (sine < -0.5) {
            EXPECT_LT(at.RightOverLeft(), -3.0) << "on the left";
        }
        if (std::abs(sine) > 0.5) {
            const char side = sine > 0 ? 'R' : 'L';
            if (sides.empty() || sides.back() != side)
                sides.push_back(side);
        }
        if (c.frontToBack) {
            const double cosine = std::cos(angle * std::numbers::pi / 180.0);
            if (cosine > 0.9) {
                EXPECT_GT(at.Front(), 4 * at.Back()) << "ahead: the front speakers";
            } else if (cosine < -0.9) {
                EXPECT_GT(at.Back(), 4 * at.Front()) << "behind: the rear speakers";
            }
        }
        for (int i = 0; i < 5; ++i)
            panel->HRTFPanel_TimerTimer();
    }
    EXPECT_EQ(std::string(sides.begin(), sides.end()), "RLRL") << "two turns, four half turns";
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, HrtfAtTheJacks,
    ::testing::Values(OutputCase{"ac97-m12-ich5",
                                 platform::DSSPEAKER_COMBINED(platform::DSSPEAKER_STEREO,
                                                              platform::DSSPEAKER_GEOMETRY_WIDE),
                                 false},
                      OutputCase{"ac97-m12-ich5", platform::DSSPEAKER_5POINT1, true}),
    [](const ::testing::TestParamInfo<OutputCase>& param) {
        return std::string(param.param.frontToBack ? "FivePointOne" : "StereoHrtf");
    });

} // namespace
