// The speaker mode kept in two places: applying it writes the driver's speaker node and
// DirectSound; reading it prefers the node and falls back to DirectSound. The jack-sensing
// engine reaches both through its context.
#include "speakers/SpeakerModeAccess.h"
#include "driver/DriverClient.h"
#include "jacksense/FDSense.h"
#include "speakers/SpeakerModes.h"
#include "tests/support/AudioProfiles.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using testing_support::TempMachine;

// Reads the speaker configuration straight from the default DirectSound device, so the test can
// check DirectSound apart from the driver node. A failed creation is recorded by EXPECT without
// stopping the test and leaves the result at 0.
DWORD DirectSoundMode() {
    IDirectSound* ds = nullptr;
    DWORD mode = 0;
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    if (ds) {
        EXPECT_EQ(ds->GetSpeakerConfig(&mode), DS_OK);
        ds->Release();
    }
    return mode;
}

TEST(SpeakerModeAccess, TheEngineAppliesAndReadsEachModeInBothPlaces) {
    TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    driver::DriverClient driver;
    ASSERT_TRUE(driver.identity.DiscoverDevice());
    jacksense::EngineContext context;
    // Both callbacks capture the local driver by reference, so the context and the engine built
    // from it must not outlive it. The query passes on the DirectSound object the engine gives,
    // while the apply callback drops it and hands ApplySpeakerMode only the device GUID.
    context.querySpeakerMode = [&](IDirectSound* ds, DWORD* mode) {
        return speakers::QuerySpeakerMode(driver.ops, ds, mode);
    };
    context.applySpeakerMode = [&](IDirectSound*, const GUID* device, DWORD mode) {
        return speakers::ApplySpeakerMode(driver.ops, device, mode);
    };
    jacksense::CFDSense engine(context);
    ASSERT_EQ(engine.Open(268, "WAVE"), 1);
    // The cases run in order on one engine and one machine, so each starts where the previous one
    // left off. Mode 3 does not write the geometry item, and its expected 20 is what the
    // kStereoWide case stored there. The -1 cast is the all-ones value the first case expects.
    const struct {
        DWORD mode;
        std::uint32_t nodeMask, nodeGeometry;
    } cases[] = {
        {1, 3, static_cast<std::uint32_t>(-1)},
        {speakers::kStereoWide, 3, 20},
        {3, 51, 20}, // the geometry item is left as the stereo mode wrote it
        {6, 63, 20},
        {7, 1599, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(engine.SetSpeakerConfig(c.mode), DS_OK);
        std::uint32_t mask = 0, geometry = 0;
        ASSERT_EQ(driver.ops.GetSpeakerNodeChannels(mask), 1);
        ASSERT_EQ(driver.ops.GetSpeakerNodeGeometry(geometry), 1);
        EXPECT_EQ(mask, c.nodeMask);
        EXPECT_EQ(geometry, c.nodeGeometry);
        DWORD read = 0;
        EXPECT_EQ(engine.GetSpeakerConfig(&read), DS_OK);
        EXPECT_EQ(read, c.mode);
        EXPECT_EQ(DirectSoundMode(), c.mode);
    }
    engine.Close();
}

TEST(SpeakerModeAccess, DirectSoundAnswersWhenTheNodeCannot) {
    // A node mask that is no mode of the list.
    {
        // The braces destroy this machine and its driver client before the second machine is
        // built.
        TempMachine machine("hd-m16-intel-e204");
        ASSERT_TRUE(machine.ok()) << machine.error();
        driver::DriverClient driver;
        ASSERT_TRUE(driver.identity.DiscoverDevice());
        // 0x107 is written directly to the node, and the query is expected to return DirectSound's
        // own answer instead.
        ASSERT_EQ(driver.ops.SetSpeakerNodeChannels(0x107), 1);
        IDirectSound* ds = nullptr;
        ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
        DWORD mode = 0;
        EXPECT_EQ(speakers::QuerySpeakerMode(driver.ops, ds, &mode), DS_OK);
        EXPECT_EQ(mode, static_cast<DWORD>(DSSPEAKER_SURROUND));
        ds->Release();
    }
    // A driver without speaker-node items: DirectSound alone keeps the mode.
    nlohmann::json profile = testing_support::Ac97ProfileWithAudio();
    // Removing the L item set leaves the driver without speaker-node items, so only DirectSound
    // can keep the mode applied below.
    profile["driver"]["sets"].erase("L");
    TempMachine machine(profile);
    ASSERT_TRUE(machine.ok()) << machine.error();
    driver::DriverClient driver;
    ASSERT_TRUE(driver.identity.DiscoverDevice());
    ASSERT_EQ(speakers::ApplySpeakerMode(driver.ops, nullptr, 6), DS_OK);
    IDirectSound* ds = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    DWORD mode = 0;
    EXPECT_EQ(speakers::QuerySpeakerMode(driver.ops, ds, &mode), DS_OK);
    EXPECT_EQ(mode, 6u);
    ds->Release();
    // With no node items and no DirectSound object the query has nowhere to read, and it must
    // report DSERR_UNINITIALIZED.
    EXPECT_EQ(speakers::QuerySpeakerMode(driver.ops, nullptr, &mode), DSERR_UNINITIALIZED);
}

} // namespace
