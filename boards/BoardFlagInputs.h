#pragma once
// Gathers the board flags' inputs from the machine: the driver, the registry and the settings
// file. Construction calls these at the steps named; the flags then come from BoardFlags.h.
#include "boards/BoardFlags.h"
#include "driver/DriverClient.h"

#include <string_view>

namespace boards {

// The registry edition values of construction step 2.2. A missing value, or one too long for
// its buffer, keeps the default.
struct RegistryEditionValues {
    bool kxLayout = false;         // HKCU "Software\Ostrel\AC97 Audio" "Layout" is "KX"
    bool spdifOutRequest = false;  // HKCU "Software\Corvane\AC97 Audio" "SpoutPage", one byte
    bool powerPageRequest = false; // the same key, "PmPage", one byte
};

RegistryEditionValues ReadRegistryEditionValues();

// What construction's mixer look-ups found (FindSpdifRecordingSource, FindPlaybackSourceMute).
struct SpdifMixerFindings {
    bool inLinePresent = false;
    bool switchPresent = false;
};

// Step 4: the identity as the driver reported it (call before the [ID] override), and J23.
FirstStageInputs GatherFirstStageInputs(driver::DriverClient& driver);

// Step 9.2: the identity after the [ID] override, the registry values, [PAGES] of the settings
// file, the mixer findings and whether F1 answers.
SecondStageInputs GatherSecondStageInputs(driver::DriverClient& driver,
                                          const RegistryEditionValues& registry,
                                          std::string_view settingsIniPath,
                                          const SpdifMixerFindings& mixer);

} // namespace boards
