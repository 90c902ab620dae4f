// Controls found by line type and name, with the comparisons the lookups use.
#include "tests/mixer/MixerFixture.h"

namespace {

using namespace mixer_test;
using mixer::IsAbsent;
using mixer::MixerControlRecord;
using platform::DWORD;
using platform::LONG;

// Opens the output mixer and then the input mixer, so device 0 is playback and device 1 is
// recording.
class MixerLookup : public MixerFixture {
  protected:
    void Open(const json& output, const json& input) {
        Use(json::array({output, input}));
        ASSERT_TRUE(Access().OpenMixers(0, true));
        // OpenMixers leaves MicrophoneName empty, and the microphone lookups depend on it, so it
        // is set by hand here.
        Access().Records().MicrophoneName = "Microphone";
    }
};

// Source shortNames match regardless of case: "spdif" still finds the S/PDIF mute, control 11.
// Switch names must match case: lowering "Rear Out" hides it, while "Center Out" (control 10) is
// still found.
TEST_F(MixerLookup, SourceShortNamesMatchWithoutCaseSwitchNamesWithCase) {
    json output = OutputMixer();
    output["destinations"][0]["sources"][3]["shortName"] = "spdif";
    output["destinations"][0]["sources"][1]["controls"][2]["name"] = "rear out";
    Open(output, InputMixer());
    MixerControlRecord r;
    EXPECT_EQ(Access().FindPlaybackSourceMute(r, "SPDIF"), 1);
    EXPECT_EQ(r.controlId, 11u);
    EXPECT_EQ(Access().FindPlaybackSwitchByName("Rear", r), 0);
    EXPECT_TRUE(IsAbsent(r));
    EXPECT_EQ(Access().FindPlaybackSwitchByName("Center", r), 1);
    EXPECT_EQ(r.controlId, 10u);
}

// A miss after a hit must reset the record rather than keep the earlier S/PDIF mute; IsAbsent and
// a size of 0 both show the reset.
TEST_F(MixerLookup, AFailedLookupLeavesTheRecordAbsent) {
    Open(OutputMixer(), InputMixer());
    MixerControlRecord r;
    ASSERT_EQ(Access().FindPlaybackSourceMute(r, "SPDIF"), 1);
    EXPECT_EQ(Access().FindPlaybackSourceMute(r, "DIGITALOUT"), 0);
    EXPECT_TRUE(IsAbsent(r));
    EXPECT_EQ(r.size, 0u);
}

// Builds a selector with the given number of items named "Source i", with "SPDIF" at spdifAt; for
// example, (3, 2) gives Source 0, Source 1, SPDIF.
json SelectorWith(std::size_t items, std::size_t spdifAt) {
    json input = InputMixer();
    json names = json::array();
    for (std::size_t i = 0; i < items; ++i)
        names.push_back(i == spdifAt ? "SPDIF" : "Source " + std::to_string(i));
    input["destinations"][0]["controls"][0]["items"] = names;
    return input;
}

// One selector shape, and whether FindSpdifRecordingSource should report it (1) or not (0).
struct SelectorCase {
    std::size_t items, spdifAt;
    int found;
};

class SelectorSize : public MixerLookup, public ::testing::WithParamInterface<SelectorCase> {};

// With 12 items, SPDIF at index 9 is found but at index 10 is not, so only indexes 0 to 9 are
// searched; on a miss, index keeps its 99 sentinel. count is the recording destination's three
// source lines, while multipleItems holds the full item count.
TEST_P(SelectorSize, OnlyTheFirstTenItemsAreSearched) {
    Open(OutputMixer(), SelectorWith(GetParam().items, GetParam().spdifAt));
    MixerControlRecord r;
    DWORD index = 99;
    LONG count = -1;
    EXPECT_EQ(Access().FindSpdifRecordingSource(r, index, count), GetParam().found);
    if (GetParam().found) {
        EXPECT_EQ(index, GetParam().spdifAt);
        EXPECT_EQ(count, 3) << "the recording destination's source lines, not the items";
        EXPECT_EQ(r.multipleItems, GetParam().items);
    } else {
        EXPECT_TRUE(IsAbsent(r));
        EXPECT_EQ(index, 99u);
    }
}

INSTANTIATE_TEST_SUITE_P(Items, SelectorSize,
                         ::testing::Values(SelectorCase{12, 10, 0}, SelectorCase{12, 9, 1},
                                           SelectorCase{3, 2, 1}));

// A match needs both the source line and the selector item to name S/PDIF. Lines "DIGITAL OUT" and
// "spdif" pass and "Digital" fails; item "Spdif" passes, but "S/PDIF" fails.
TEST_F(MixerLookup, RecordingSourceNeedsTheLineAndTheItem) {
    struct Case {
        const char* lineShortName;
        const char* item;
        int found;
    };
    for (const Case& c : {Case{"DIGITAL OUT", "SPDIF", 1}, Case{"Digital", "SPDIF", 0},
                          Case{"SPDIF", "S/PDIF", 0}, Case{"spdif", "Spdif", 1}}) {
        json input = InputMixer();
        input["destinations"][0]["sources"][2]["shortName"] = c.lineShortName;
        input["destinations"][0]["controls"][0]["items"][2] = c.item;
        // Each case starts a fresh machine through Use, so no case sees another's edits.
        Open(OutputMixer(), input);
        MixerControlRecord r;
        DWORD index = 0;
        LONG count = 0;
        EXPECT_EQ(Access().FindSpdifRecordingSource(r, index, count), c.found)
            << c.lineShortName << " / " << c.item;
    }
}

// The microphone item is found at index 0 through the name in MicrophoneName; once that name is
// cleared, the same lookup fails.
TEST_F(MixerLookup, MicrophoneItemFollowsTheSystemName) {
    Open(OutputMixer(), InputMixer());
    MixerControlRecord r;
    DWORD index = 99;
    LONG count = 0;
    EXPECT_EQ(Access().FindMicRecordingSource(r, index, count), 1);
    EXPECT_EQ(index, 0u);
    Access().Records().MicrophoneName.clear();
    EXPECT_EQ(Access().FindMicRecordingSource(r, index, count), 0);
}

// The stereo-mic switch must be of LOUDNESS type with the shortName "Stereo Mic" in any case. An
// ONOFF control or the shorter "Stereo" is not found, and the record's controlId is then
// kAbsentControlId.
TEST_F(MixerLookup, StereoMicSwitchIsTheLoudnessNamedStereoMic) {
    struct Case {
        const char* type;
        const char* shortName;
        int found;
    };
    for (const Case& c : {Case{"LOUDNESS", "stereo mic", 1}, Case{"ONOFF", "Stereo Mic", 0},
                          Case{"LOUDNESS", "Stereo", 0}}) {
        json input = InputMixer();
        auto& control = input["destinations"][0]["sources"][0]["controls"][1];
        control["type"] = c.type;
        control["shortName"] = c.shortName;
        Open(OutputMixer(), input);
        MixerControlRecord r;
        EXPECT_EQ(Access().FindStereoMicSwitch(r), c.found) << c.type << " " << c.shortName;
        EXPECT_EQ(r.controlId, c.found ? 22u : mixer::kAbsentControlId);
    }
}

// Line-in volume and mute are found only after LineInName is set; "LINE IN" matches the "Line In"
// line, giving controls 5 and 6.
TEST_F(MixerLookup, LineInLookupsNeedTheSystemName) {
    Open(OutputMixer(), InputMixer());
    MixerControlRecord r;
    EXPECT_EQ(Access().FindLineInVolume(r), 0) << "no name read yet";
    Access().Records().LineInName = "LINE IN";
    EXPECT_EQ(Access().FindLineInVolume(r), 1);
    EXPECT_EQ(r.controlId, 5u);
    EXPECT_EQ(Access().FindLineInMute(r), 1);
    EXPECT_EQ(r.controlId, 6u);
}

} // namespace
