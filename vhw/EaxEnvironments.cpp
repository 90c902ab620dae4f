/*
 * Builds the driver's 56-byte listener blocks from a fixed table of 26 environments. Each row is
 * written as fourteen 4-byte words through WriteU32: integers as their two's-complement bit
 * patterns and floats as their raw bits. The environment number goes in word 9 and the caller's
 * flags in word 13. DriverModel seeds its EAX item from these blocks and reloads it from them when
 * an environment is chosen.
 */
#include "vhw/EaxEnvironments.h"

#include <cstring>

namespace vhw {
namespace {

// Twelve parameters in block order, leaving out the environment and flags words that
// EaxEnvironmentBlock fills from its arguments; int fields hold signed values and float fields are
// stored bit for bit.
struct EaxRow {
    std::int32_t room, roomHF;
    float rolloff, decayTime, decayHFRatio;
    std::int32_t reflections;
    float reflectionsDelay;
    std::int32_t reverb;
    float reverbDelay, size, diffusion, airAbsorptionHF;
};

// Environments 0..22 follow the panel's reverb presets of the same names; the last three are
// the driver's own.
constexpr EaxRow kRows[kEaxEnvironmentCount] = {
    {-1000, -100, 0, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 7.5f, 1.0f, -5.0f},    // Generic
    {-1000, -6000, 0, 0.17f, 0.10f, -1204, 0.001f, 207, 0.002f, 1.4f, 1.0f, -5.0f},   // Padded Cell
    {-1000, -454, 0, 0.40f, 0.83f, -1646, 0.002f, 53, 0.003f, 1.9f, 1.0f, -5.0f},     // Room
    {-1000, -1200, 0, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 1.4f, 1.0f, -5.0f},   // Bathroom
    {-1000, -6000, 0, 0.50f, 0.10f, -1376, 0.003f, -1104, 0.004f, 2.5f, 1.0f, -5.0f}, // Living Room
    {-1000, -300, 0, 2.31f, 0.64f, -711, 0.012f, 83, 0.017f, 11.6f, 1.0f, -5.0f},     // Stone Room
    {-1000, -476, 0, 4.32f, 0.59f, -789, 0.020f, -289, 0.030f, 21.6f, 1.0f, -5.0f},   // Auditorium
    {-1000, -500, 0, 3.92f, 0.70f, -1230, 0.020f, -2, 0.029f, 19.6f, 1.0f, -5.0f},   // Concert Hall
    {-1000, 0, 0, 2.91f, 1.30f, -602, 0.015f, -302, 0.022f, 14.6f, 1.0f, -5.0f},     // Cave
    {-1000, -698, 0, 7.24f, 0.33f, -1166, 0.020f, 16, 0.030f, 36.2f, 1.0f, -5.0f},   // Arena
    {-1000, -1000, 0, 10.05f, 0.23f, -602, 0.020f, 198, 0.030f, 50.3f, 1.0f, -5.0f}, // Hangar
    {-1000, -4000, 0, 0.30f, 0.10f, -1831, 0.002f, -1630, 0.030f, 1.9f, 1.0f,
     -5.0f}, // Carpeted Hallway
    {-1000, -300, 0, 1.49f, 0.59f, -1219, 0.007f, 441, 0.011f, 1.8f, 1.0f, -5.0f}, // Hallway
    {-1000, -237, 0, 2.70f, 0.79f, -1214, 0.013f, 395, 0.020f, 13.5f, 1.0f,
     -5.0f},                                                                      // Stone Corridor
    {-1000, -270, 0, 1.49f, 0.86f, -1204, 0.007f, -4, 0.011f, 7.5f, 0.3f, -5.0f}, // Alley
    {-1000, -3300, 0, 1.49f, 0.54f, -2560, 0.162f, -613, 0.088f, 38.0f, 0.3f, -5.0f}, // Forest
    {-1000, -800, 0, 1.49f, 0.67f, -2273, 0.007f, -2217, 0.011f, 7.5f, 0.5f, -5.0f},  // City
    {-1000, -2500, 0, 1.49f, 0.21f, -2780, 0.300f, -2014, 0.100f, 100.0f, 0.27f,
     -5.0f},                                                                            // Mountains
    {-1000, -1000, 0, 1.49f, 0.83f, -10000, 0.061f, 500, 0.025f, 17.5f, 1.0f, -5.0f},   // Quarry
    {-1000, -2000, 0, 1.49f, 0.50f, -2466, 0.179f, -2514, 0.100f, 42.5f, 0.21f, -5.0f}, // Plain
    {-1000, 0, 0, 1.65f, 1.50f, -1363, 0.008f, -1153, 0.012f, 8.3f, 1.0f, -5.0f},    // Parking Lot
    {-1000, -1000, 0, 2.81f, 0.14f, 429, 0.014f, 648, 0.021f, 1.7f, 0.8f, -5.0f},    // Sewer Pipe
    {-1000, -4000, 0, 1.49f, 0.10f, -449, 0.007f, 1700, 0.011f, 1.8f, 1.0f, -5.0f},  // Under Water
    {-1000, 0, 0, 8.39f, 1.39f, -115, 0.002f, 985, 0.030f, 1.9f, 0.5f, -5.0f},       // Drugged
    {-1000, -400, 0, 17.23f, 0.56f, -1713, 0.020f, -613, 0.030f, 1.8f, 0.6f, -5.0f}, // Dizzy
    {-1000, -151, 0, 7.56f, 0.91f, -626, 0.020f, 774, 0.030f, 1.0f, 0.5f, -5.0f},    // Psychotic
};

// memcpy moves the float's bytes without numeric conversion, so 1.0f is stored as its bit pattern
// 0x3F800000, not as the integer 1.
void PutFloat(Bytes& b, std::size_t offset, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    WriteU32(b, offset, bits);
}

} // namespace

Bytes EaxEnvironmentBlock(std::uint32_t n, std::uint32_t flags) {
    // An n outside the table takes row 0's parameters, so the lookup never reads past kRows.
    const EaxRow& r = kRows[n < kEaxEnvironmentCount ? n : 0];
    Bytes b(kEaxBlockSize, 0);
    // A negative value such as -1000 becomes 0xFFFFFC18 through the cast and reads back as -1000
    // when taken as signed.
    WriteU32(b, 0, static_cast<std::uint32_t>(r.room));
    WriteU32(b, 4, static_cast<std::uint32_t>(r.roomHF));
    PutFloat(b, 8, r.rolloff);
    PutFloat(b, 12, r.decayTime);
    PutFloat(b, 16, r.decayHFRatio);
    WriteU32(b, 20, static_cast<std::uint32_t>(r.reflections));
    PutFloat(b, 24, r.reflectionsDelay);
    WriteU32(b, 28, static_cast<std::uint32_t>(r.reverb));
    PutFloat(b, 32, r.reverbDelay);
    // Word 9 holds n; DriverModel serves it as EAX item 11, the item whose SET rebuilds the whole
    // block.
    WriteU32(b, kEaxEnvironmentOffset, n);
    PutFloat(b, 40, r.size);
    PutFloat(b, 44, r.diffusion);
    PutFloat(b, 48, r.airAbsorptionHF);
    WriteU32(b, kEaxFlagsOffset, flags);
    return b;
}

} // namespace vhw
