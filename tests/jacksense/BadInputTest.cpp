// Runs on machines that answer badly: a sensing path that brings back silence or full-scale
// noise, a driver that refuses an item midway or the sensing mode itself, no capture device.
// Each run says what the run says, puts the sound back as it was, and leaves no run hanging.
#include "tests/jacksense/JackSenseFixture.h"

#include "platform/Dialogs.h"
#include "platform/DirectSound.h"
#include "speakers/SpeakerModeAccess.h"
#include "vhw/Bytes.h"

namespace {

using jacksense::SenseRow;
using jacksense_tests::PageOnMachine;

struct BadCase {
    const char* name;
    nlohmann::json patch; // over ac97-m12-ich5
    std::vector<std::string> messages;
    bool completed;
    bool sensingEntered; // the driver took the sensing mode
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

nlohmann::json Audio(const char* key, double value) {
    return {{"audio", {{key, value}}}};
}
nlohmann::json WithoutItem(const char* item) {
    return {{"driver", {{"sets", {{"G", {{item, nullptr}}}}}}}};
}

const BadCase kCases[] = {
    {"silence", Audio("senseAttenuationDb", 400), {}, true, true},
    {"silence_without_noise",
     {{"audio", {{"senseAttenuationDb", 400}, {"inputNoise", 0}}}},
     {},
     true,
     true},
    {"full_scale_noise", Audio("inputNoise", 1.0), {}, true, true},
    {"mic_output_item_refused",
     WithoutItem("27"),
     {"Sense MicIn connector failed!", "Sense front connector failed!"},
     false,
     true},
    {"centre_jack_not_routed",
     {{"audio", {{"jacks", {{"clfe", nullptr}}}}}},
     {"Sense front connector failed!"},
     false,
     true},
    {"sensing_refused", WithoutItem("10"), {"Driver doesn't support!"}, false, false},
    {"no_capture_device",
     {{"audio", {{"capture", nlohmann::json::array()}}}},
     {"No DirectSoundCapture devices are available!", "Initialization failed!"},
     false,
     true},
};

struct Sound {
    platform::DWORD left = 0, right = 0, surround = 0, centre = 0, mode = 0;
    bool operator==(const Sound&) const = default;
};

Sound Read(PageOnMachine& m) {
    Sound s;
    mixer::MixerAccess& mixer = m.State().mixer;
    mixer::MixerControlRecord wave;
    EXPECT_TRUE(mixer.FindLineVolume(wave, platform::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT));
    mixer.GetStereoValue(wave, s.left, s.right);
    mixer.GetValue(mixer.Records().SurroundJackSwitch, s.surround);
    mixer.GetValue(mixer.Records().CenterLfeJackSwitch, s.centre);
    platform::IDirectSound* ds = nullptr;
    if (platform::DirectSoundCreate(nullptr, &ds, nullptr) == platform::DS_OK) {
        speakers::QuerySpeakerMode(m.State().driver.ops, ds, &s.mode);
        ds->Release();
    }
    return s;
}

std::uint32_t LastWritten(std::uint32_t item) {
    vhw::Bytes v;
    return testing_support::CurrentMachine()->db().GetItem("G", item, "", v)
               ? vhw::ReadU32(v, 0) & 0xFFFF
               : 0xFFFFFFFF;
}

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, SaysWhatFailedAndPutsTheSoundBack) {
    const BadCase& c = GetParam();
    // The machine merges the patch over its base (null deletes there).
    nlohmann::json profile = c.patch;
    profile["base"] = "ac97-m12-ich5";
    PageOnMachine m(profile);
    ASSERT_TRUE(m.ok()) << m.error();
    // Something not at full scale, a mode not 5.1, to see them come back.
    mixer::MixerAccess& mixer = m.State().mixer;
    mixer::MixerControlRecord wave;
    ASSERT_TRUE(mixer.FindLineVolume(wave, platform::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT));
    ASSERT_TRUE(mixer.SetStereoValue(wave, 30000, 20000));
    speakers::ApplySpeakerMode(m.State().driver.ops, nullptr, 3);
    const Sound before = Read(m);
    const QString lineOutBefore = m.DeviceText(SenseRow::LineOut);

    platform::ScopedModalDialogAnswerer answers(0);
    platform::ScopedMessageBoxAnswerer boxes;
    EXPECT_TRUE(m.Page().StartRun());
    std::vector<std::string> said;
    for (const auto& r : boxes.Requests())
        said.push_back(r.text);
    EXPECT_EQ(said, c.messages);
    EXPECT_EQ(m.Page().Results().runCompleted, c.completed ? 1 : 0);
    EXPECT_EQ(Read(m), before);
    EXPECT_FALSE(m.State().jackSense.busy);
    if (c.sensingEntered) {
        EXPECT_EQ(LastWritten(11), 1u) << "the driver left sensing";
    } else {
        EXPECT_EQ(m.DeviceText(SenseRow::LineOut), lineOutBefore) << "every row as it was";
    }
    // Whatever the run found, every measured row shows some device.
    if (c.completed) {
        for (SenseRow row : {SenseRow::LineOut, SenseRow::MicIn, SenseRow::Rear}) {
            EXPECT_FALSE(m.DeviceText(row).isEmpty());
        }
    }
    // The page still runs afterwards.
    EXPECT_TRUE(m.Page().StartRun());
    EXPECT_FALSE(m.State().jackSense.busy);
}

INSTANTIATE_TEST_SUITE_P(Machines, BadInput, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
