// Reading and writing values through the records, and what the mixer refuses.
#include "tests/mixer/MixerFixture.h"

#include <array>

namespace {

using namespace mixer_test;
using mixer::MixerControlRecord;
using platform::DWORD;

class MixerValues : public MixerFixture {
  protected:
    // Discovery with window 0 fills the records; the assert checks that a playback mixer was
    // found.
    void SetUp() override {
        Use(json::array({OutputMixer(), InputMixer()}));
        access_->DiscoverMixerControls(0, Options());
        ASSERT_NE(Access().PlaybackMixer(), 0u);
    }
    static mixer::DiscoveryOptions Options() {
        mixer::DiscoveryOptions o;
        o.alternateGeneralSet = true;
        o.monitor.run = [](std::string_view, int) { return 33u; };
        return o;
    }
    // A failed read counts as a test failure and returns {0, 0}.
    std::array<DWORD, 2> Stereo(const MixerControlRecord& r) {
        std::array<DWORD, 2> v{};
        EXPECT_EQ(Access().GetStereoValue(r, v[0], v[1]), 1);
        return v;
    }
};

// Master volume starts at 1000/2000. The uniform read gives the left value, 1000; a uniform write
// sets both channels, and a stereo write sets each channel.
TEST_F(MixerValues, UniformAndStereoFormsOfAVolume) {
    const auto& master = Access().Records().MasterVolume;
    EXPECT_EQ(Stereo(master), (std::array<DWORD, 2>{1000, 2000}));
    DWORD v = 0;
    EXPECT_EQ(Access().GetValue(master, v), 1);
    EXPECT_EQ(v, 1000u) << "the uniform form reads the left channel";
    EXPECT_EQ(Access().SetUniformValue(master, 0xFFFF), 1);
    EXPECT_EQ(Stereo(master), (std::array<DWORD, 2>{0xFFFF, 0xFFFF}));
    EXPECT_EQ(Access().SetStereoValue(master, 5, 6), 1);
    EXPECT_EQ(Stereo(master), (std::array<DWORD, 2>{5, 6}));
}

// The microphone line has one channel, so a stereo write keeps only the left value, 300, and both
// channels read it back.
TEST_F(MixerValues, OneChannelVolumeAnswersBothChannels) {
    const auto& mic = Access().Records().MicVolume;
    EXPECT_EQ(Access().SetStereoValue(mic, 300, 400), 1);
    EXPECT_EQ(Stereo(mic), (std::array<DWORD, 2>{300, 300}));
}

// Values above 0xFFFF, a mute value of 2, an unknown control id and a record not yet found are all
// refused with 0. The failed read leaves v at 7, and master volume and mute keep their starting
// values.
TEST_F(MixerValues, RefusedWritesReturnZeroAndChangeNothing) {
    auto& r = Access().Records();
    MixerControlRecord missing = r.MasterMute;
    missing.controlId = 12345;
    EXPECT_EQ(Access().SetUniformValue(r.MasterVolume, 0x10000), 0);
    EXPECT_EQ(Access().SetStereoValue(r.MasterVolume, 1, 0x10000), 0);
    EXPECT_EQ(Access().SetValue(r.MasterMute, 2), 0);
    EXPECT_EQ(Access().SetValue(missing, 1), 0);
    EXPECT_EQ(Access().SetValue(r.StereoMicSwitch, 1), 0) << "absent until the page finds it";
    DWORD v = 7;
    EXPECT_EQ(Access().GetValue(missing, v), 0);
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(Stereo(r.MasterVolume), (std::array<DWORD, 2>{1000, 2000}));
    EXPECT_EQ(Access().GetValue(r.MasterMute, v), 1);
    EXPECT_EQ(v, 0u);
}

// The S/PDIF lookup also supplies the selector record. Flags start as {1, 0, 0}, and ten flags
// with index 2 set select SPDIF. Two set flags, an empty list or a flag of 2 are refused, and the
// selection stays as it was.
TEST_F(MixerValues, SelectionIsOneFlagPerItem) {
    MixerControlRecord selector;
    DWORD index = 0;
    platform::LONG count = 0;
    ASSERT_EQ(Access().FindSpdifRecordingSource(selector, index, count), 1);
    std::vector<DWORD> flags;
    ASSERT_EQ(Access().GetSelection(selector, flags), 1);
    EXPECT_EQ(flags, (std::vector<DWORD>{1, 0, 0}));

    // Pages write ten flags; the selector takes as many as it has items.
    std::array<DWORD, 10> chosen{};
    chosen[index] = 1;
    EXPECT_EQ(Access().SetSelection(selector, chosen), 1);
    ASSERT_EQ(Access().GetSelection(selector, flags), 1);
    EXPECT_EQ(flags, (std::vector<DWORD>{0, 0, 1}));

    for (const std::vector<DWORD>& bad :
         {std::vector<DWORD>{1, 1, 0}, std::vector<DWORD>{}, std::vector<DWORD>{0, 2, 0}})
        EXPECT_EQ(Access().SetSelection(selector, bad), 0);
    ASSERT_EQ(Access().GetSelection(selector, flags), 1);
    EXPECT_EQ(flags, (std::vector<DWORD>{0, 0, 1}));
}

// A record copied before CloseMixers can no longer read or write once the mixers are closed.
TEST_F(MixerValues, ClosedMixersAnswerNothing) {
    const auto master = Access().Records().MasterVolume;
    Access().CloseMixers();
    DWORD l = 0, r = 0;
    EXPECT_EQ(Access().GetStereoValue(master, l, r), 0);
    EXPECT_EQ(Access().SetUniformValue(master, 1), 0);
}

} // namespace
