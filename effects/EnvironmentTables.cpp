/*
 * Defines the reverb record behind each environment on the list, and the test that decides whether
 * two records describe the same environment. The 24 rows of kEnvironmentPresets follow the field
 * order in the comment above them. ReverbRecordsMatch compares a record field by field: three
 * whole-number fields must be equal, and seven fractional ones must agree within a small
 * tolerance.
 */
#include "effects/EnvironmentTables.h"

#include <cmath>

namespace effects {

// clang-format off
// Room, Room HF, roll-off, decay time, decay HF ratio, reflections, reflections delay, reverb,
// reverb delay, diffusion, density, HF reference.
const std::array<driver::ReverbSettings, kReverbPresetCount> kEnvironmentPresets{{
    {-10000, -6000, 0.0f, 0.17f, 0.1f, -1204, 0.001f, 207, 0.002f, 100.0f, 100.0f, 5000.0f},
    {0, -100, 0.0f, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100.0f, 100.0f, 5000.0f},
    {0, -6000, 0.0f, 0.17f, 0.1f, -1204, 0.001f, 207, 0.002f, 100.0f, 100.0f, 5000.0f},
    {0, -454, 0.0f, 0.4f, 0.83f, -1646, 0.002f, 53, 0.003f, 100.0f, 100.0f, 5000.0f},
    {0, -1200, 0.0f, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 100.0f, 60.0f, 5000.0f},
    {0, -6000, 0.0f, 0.5f, 0.1f, -1376, 0.003f, -1104, 0.004f, 100.0f, 100.0f, 5000.0f},
    {0, -300, 0.0f, 2.31f, 0.64f, -711, 0.012f, 83, 0.017f, 100.0f, 100.0f, 5000.0f},
    {0, -476, 0.0f, 4.32f, 0.59f, -789, 0.02f, -289, 0.03f, 100.0f, 100.0f, 5000.0f},
    {0, -500, 0.0f, 3.92f, 0.7f, -1230, 0.02f, -2, 0.029f, 100.0f, 100.0f, 5000.0f},
    {0, 0, 0.0f, 2.91f, 1.3f, -602, 0.015f, -302, 0.022f, 100.0f, 100.0f, 5000.0f},
    {0, -698, 0.0f, 7.24f, 0.33f, -1166, 0.02f, 16, 0.03f, 100.0f, 100.0f, 5000.0f},
    {0, -1000, 0.0f, 10.05f, 0.23f, -602, 0.02f, 198, 0.03f, 100.0f, 100.0f, 5000.0f},
    {0, -4000, 0.0f, 0.3f, 0.1f, -1831, 0.002f, -1630, 0.03f, 100.0f, 100.0f, 5000.0f},
    {0, -300, 0.0f, 1.49f, 0.59f, -1219, 0.007f, 441, 0.011f, 100.0f, 100.0f, 5000.0f},
    {0, -237, 0.0f, 2.7f, 0.79f, -1214, 0.013f, 395, 0.02f, 100.0f, 100.0f, 5000.0f},
    {0, -270, 0.0f, 1.49f, 0.86f, -1204, 0.007f, -4, 0.011f, 100.0f, 100.0f, 5000.0f},
    {0, -3300, 0.0f, 1.49f, 0.54f, -2560, 0.162f, -613, 0.088f, 79.0f, 100.0f, 5000.0f},
    {0, -800, 0.0f, 1.49f, 0.67f, -2273, 0.007f, -2217, 0.011f, 50.0f, 100.0f, 5000.0f},
    {0, -2500, 0.0f, 1.49f, 0.21f, -2780, 0.3f, -2014, 0.1f, 27.0f, 100.0f, 5000.0f},
    {0, -1000, 0.0f, 1.49f, 0.83f, -10000, 0.061f, 500, 0.025f, 100.0f, 100.0f, 5000.0f},
    {0, -2000, 0.0f, 1.49f, 0.5f, -2466, 0.179f, -2514, 0.1f, 21.0f, 100.0f, 5000.0f},
    {0, 0, 0.0f, 1.65f, 1.5f, -1363, 0.008f, -1153, 0.012f, 100.0f, 100.0f, 5000.0f},
    {0, -1000, 0.0f, 2.81f, 0.14f, 429, 0.014f, 648, 0.021f, 80.0f, 60.0f, 5000.0f},
    {0, -4000, 0.0f, 1.49f, 0.1f, -449, 0.007f, 1700, 0.011f, 100.0f, 100.0f, 5000.0f},
}};
// clang-format on

bool ReverbRecordsMatch(const driver::ReverbSettings& a, const driver::ReverbSettings& b) {
    // A field that is not a number matches nothing.
    const auto near = [](float x, float y) {
        // Both floats are widened to double before subtracting, so the subtraction adds no float
        // rounding. The test is strict: 1.49 against 1.49 matches (difference 0), while 1.49
        // against 1.5 does not (difference about 0.01).
        return std::fabs(static_cast<double>(x) - static_cast<double>(y)) < 0.00001;
    };
    // The integer fields are tested first. && stops at the first mismatch, so a record whose
    // roomHF differs never reaches the float comparisons.
    return a.roomHF == b.roomHF && a.reflections == b.reflections && a.reverb == b.reverb &&
           near(a.roomRolloffFactor, b.roomRolloffFactor) && near(a.decayTime, b.decayTime) &&
           near(a.decayHFRatio, b.decayHFRatio) && near(a.reflectionsDelay, b.reflectionsDelay) &&
           near(a.reverbDelay, b.reverbDelay) && near(a.diffusion, b.diffusion) &&
           near(a.density, b.density);
}

} // namespace effects
