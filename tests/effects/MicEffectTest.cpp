// The microphone effect page: each box writes its driver item (or the mixer's stereo-microphone
// switch) and shows its pictures; beam forming follows the stereo microphone on AC'97 boards,
// also when another program switches it.
#include "tests/effects/EffectsFixture.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "effects/MicEffectPanel.h"
#include "pagekit/Pictures.h"
#include "tests/support/SessionBus.h"

namespace effects_tests {
namespace {

constexpr std::uint32_t kStereoMicControl = 22;

class MicEffectTest : public EffectsFixture {
  protected:
    // Widget lookups build object names from one part; for example, "AEC" becomes
    // MicEffectPanel_AEC_epBMPCheckBox.
    controls::TepBMPCheckBox* Box(const char* name) {
        return Find<controls::TepBMPCheckBox>(QString("MicEffectPanel_%1_epBMPCheckBox").arg(name));
    }
    controls::TepLabel* Caption(const char* name) {
        return Find<controls::TepLabel>(QString("MicEffectPanel_%1_StaticText").arg(name));
    }
    controls::ImageControl* Image(const char* name) {
        return Find<controls::ImageControl>(QString("MicEffectPanel_%1_Image").arg(name));
    }
    // Loads the JPEG with the given id into a throwaway control and returns its image, so it can
    // be compared with a panel image. A failed load is reported against the id.
    static QImage Picture(unsigned id) {
        controls::ImageControl probe("probe");
        EXPECT_TRUE(pagekit::LoadJpegPicture(&probe, id)) << id;
        return probe.Picture();
    }
    // Flips the checked state before emitting Click, as a user click would; the page's handler
    // then reads Checked() to decide what to write.
    void Click(controls::TepBMPCheckBox* box) {
        box->SetChecked(!box->Checked());
        emit box->Click();
    }
    std::uint32_t Effect(driver::ItemId id) { return Item<std::uint32_t>(id); }
    // Returns the tool's printed output with its newline, for example "0\n".
    std::string MixerValue() {
        return Tool({"mixer", "get", std::to_string(kStereoMicControl)}).output;
    }
    // The caption must be black when the box is enabled and grey (0x80) when it is not. The
    // function returns whether the box is enabled, so callers check both in one call.
    bool Enabled(const char* box, const char* caption) {
        const bool on = Box(box)->isEnabled();
        EXPECT_EQ(Caption(caption)->FontColor(), on ? QColor(0, 0, 0) : QColor(0x80, 0x80, 0x80))
            << caption;
        return on;
    }
};

TEST_F(MicEffectTest, EachBoxWritesItsItemAndShowsItsPictures) {
    Build("ac97-m12-ich5-miceffect");
    ASSERT_TRUE(state_->flags.pages[app::Page::MicEffect]);
    // The initial check comes from the driver's value, and the Noise image already shows its "on"
    // picture.
    EXPECT_TRUE(Box("NoiseSuppression")->Checked()) << "the driver's value";
    EXPECT_EQ(Image("Noise")->Picture(), Picture(2082));
    // AEC drives two images, so it appears once per image. Each case clicks twice, which leaves
    // the box as it was for the next case.
    struct Case {
        const char* box;
        driver::ItemId item;
        const char* picture;
        unsigned off, on;
    } cases[] = {
        {"NoiseSuppression", driver::item::kNoiseSuppression, "Noise", 2081, 2082},
        {"AEC", driver::item::kEchoCancellation, "Left", 2077, 2078},
        {"AEC", driver::item::kEchoCancellation, "Right", 2085, 2084},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 2; ++i) {
            Click(Box(c.box));
            const bool on = Box(c.box)->Checked();
            EXPECT_EQ(Effect(c.item), on ? 1u : 0u) << c.box;
            EXPECT_EQ(Image(c.picture)->Picture(), Picture(on ? c.on : c.off)) << c.picture;
        }
    }
}

TEST_F(MicEffectTest, BeamFormingNeedsTheStereoMicrophone) {
    Build("ac97-m12-ich5-miceffect");
    // The stereo microphone starts off in the mixer, and beam forming stays greyed until it is
    // turned on.
    EXPECT_EQ(MixerValue(), "0\n");
    EXPECT_FALSE(Box("StereoMicSupport")->Checked());
    EXPECT_TRUE(Enabled("StereoMicSupport", "StereoMicSupport"));
    EXPECT_FALSE(Enabled("BeamForming", "BeamForming"));
    EXPECT_EQ(Image("Mic")->Picture(), Picture(2080));
    // The mono picture is 40 wide; the stereo one below is 80 wide at a shifted spot.
    EXPECT_EQ(Image("Mic")->geometry(), QRect(472, 205, 40, 60));

    Click(Box("StereoMicSupport"));
    // The stereo box writes the mixer control, not a driver item.
    EXPECT_EQ(MixerValue(), "1\n");
    EXPECT_TRUE(Enabled("BeamForming", "BeamForming"));
    EXPECT_EQ(Image("Mic")->Picture(), Picture(2086));
    EXPECT_EQ(Image("Mic")->geometry(), QRect(456, 209, 80, 60));

    Click(Box("BeamForming"));
    EXPECT_EQ(Effect(driver::item::kBeamForming), 1u);
    // With beam forming on, the Mic image is hidden and the Outlook and Talk images change
    // pictures.
    EXPECT_TRUE(Image("Mic")->isHidden());
    EXPECT_EQ(Image("Outlook")->Picture(), Picture(2076));
    EXPECT_EQ(Image("Talk")->Picture(), Picture(2088));

    // A restart reads both back.
    Start();
    EXPECT_TRUE(Box("StereoMicSupport")->Checked());
    EXPECT_TRUE(Box("BeamForming")->Checked());
    EXPECT_TRUE(Enabled("BeamForming", "BeamForming"));

    // Turning beam forming off brings the Mic image back and restores the other two pictures.
    Click(Box("BeamForming"));
    EXPECT_EQ(Effect(driver::item::kBeamForming), 0u);
    EXPECT_FALSE(Image("Mic")->isHidden());
    EXPECT_EQ(Image("Outlook")->Picture(), Picture(2083));
    EXPECT_EQ(Image("Talk")->Picture(), Picture(2087));
}

// Another program turns the stereo microphone off: beam forming goes off in the driver.
TEST_F(MicEffectTest, TheStereoMicrophoneSwitchedElsewhereIsFollowed) {
    CORVANE_NEED_SESSION_BUS();
    Build("ac97-m12-ich5-miceffect");
    Click(Box("StereoMicSupport"));
    Click(Box("BeamForming"));
    ASSERT_EQ(Effect(driver::item::kBeamForming), 1u);
    // The mixer is switched by the external tool while the app keeps running. SpinUntil then waits
    // for the page to catch up.
    ASSERT_EQ(ToolWhileServing({"mixer", "set", std::to_string(kStereoMicControl), "0"}), 0);
    EXPECT_TRUE(testing_support::SpinUntil([&] { return !Box("StereoMicSupport")->Checked(); }));
    // The page also writes beam forming off in the driver, not only on screen.
    EXPECT_EQ(Effect(driver::item::kBeamForming), 0u);
    EXPECT_FALSE(Box("BeamForming")->Checked());
    EXPECT_FALSE(Enabled("BeamForming", "BeamForming"));
    ASSERT_EQ(ToolWhileServing({"mixer", "set", std::to_string(kStereoMicControl), "1"}), 0);
    EXPECT_TRUE(testing_support::SpinUntil([&] { return Box("StereoMicSupport")->Checked(); }));
    EXPECT_TRUE(Enabled("BeamForming", "BeamForming"));
    // Turning the stereo microphone back on re-enables the box but leaves beam forming off.
    EXPECT_EQ(Effect(driver::item::kBeamForming), 0u) << "turned back on by the user only";
}

TEST_F(MicEffectTest, WithoutTheMixerSwitchStereoAndBeamAreUnusable) {
    // An empty mixer list leaves the stereo switch without a control to write.
    nlohmann::json p = {{"base", "ac97-m12-ich5-miceffect"},
                        {"name", "no-mixer"},
                        {"mixers", nlohmann::json::array()}};
    Build(p);
    EXPECT_FALSE(Enabled("StereoMicSupport", "StereoMicSupport"));
    EXPECT_FALSE(Enabled("BeamForming", "BeamForming"));
    // Noise suppression does not depend on the mixer and stays usable.
    EXPECT_TRUE(Enabled("NoiseSuppression", "NoiseSuppression"));
}

TEST_F(MicEffectTest, EchoCancellationTheDriverLacksIsNotShown) {
    // Unanswered item 2 of set M hides echo cancellation entirely: the box, the caption and the
    // background image.
    nlohmann::json p = {{"base", "ac97-m12-ich5-miceffect"},
                        {"name", "no-aec"},
                        {"driver", {{"sets", {{"M", {{"2", nullptr}}}}}}}};
    Build(p);
    for (const char* name : {"MicEffectPanel_AEC_epBMPCheckBox", "MicEffectPanel_AEC_StaticText",
                             "MicEffectPanel_AECBKG_Image"})
        EXPECT_TRUE(Find<QWidget>(name)->isHidden()) << name;
}

TEST_F(MicEffectTest, NoiseSuppressionTheDriverLacksIsGreyed) {
    // Unanswered item 0 of set M only greys noise suppression; it is not hidden like echo
    // cancellation.
    nlohmann::json p = {{"base", "ac97-m12-ich5-miceffect"},
                        {"name", "no-ns"},
                        {"driver", {{"sets", {{"M", {{"0", nullptr}}}}}}}};
    Build(p);
    EXPECT_FALSE(Enabled("NoiseSuppression", "NoiseSuppression"));
}

// HD audio: no stereo switch, beam forming on its own, and the warning shown.
TEST_F(MicEffectTest, HdAudioBeamFormingStandsAlone) {
    // On this HD profile, the stereo box and caption are hidden, the beam-forming caption moves to
    // the given geometry, and the Mic image uses the stereo picture and geometry.
    Build("hd-m17-fixedconn");
    EXPECT_TRUE(Box("StereoMicSupport")->isHidden());
    EXPECT_TRUE(Caption("StereoMicSupport")->isHidden());
    EXPECT_EQ(Caption("BeamForming")->geometry(), QRect(144, 196, 170, 64));
    EXPECT_EQ(Box("BeamForming")->geometry().topLeft(), QPoint(80, 190));
    EXPECT_EQ(Box("BeamForming")->height(), 40);
    EXPECT_EQ(Image("Mic")->Picture(), Picture(2086));
    EXPECT_EQ(Image("Mic")->geometry(), QRect(456, 209, 80, 60));
    EXPECT_FALSE(Find<QWidget>("MicEffectPanel_StereoWarning_Label")->isHidden());
    EXPECT_TRUE(Enabled("BeamForming", "BeamForming"));
    Click(Box("BeamForming"));
    // The starting state is not fixed here, so the test only checks that the item matches the box
    // after the click.
    EXPECT_EQ(Effect(driver::item::kBeamForming), Box("BeamForming")->Checked() ? 1u : 0u);
    if (Box("BeamForming")->Checked()) {
        EXPECT_EQ(Image("Outlook")->Picture(), Picture(2076)) << "stereo picture on HD audio";
    }
    Start();
    // After the restart, the box must reflect whatever the driver holds.
    EXPECT_EQ(Box("BeamForming")->Checked(), Effect(driver::item::kBeamForming) != 0)
        << "the box shows the driver's value";
}

TEST_F(MicEffectTest, Ac97BoardsHaveNoWarning) {
    Build("ac97-m12-ich5-miceffect");
    // The stereo warning appears only on HD audio boards.
    EXPECT_TRUE(Find<QWidget>("MicEffectPanel_StereoWarning_Label")->isHidden());
}

} // namespace
} // namespace effects_tests
