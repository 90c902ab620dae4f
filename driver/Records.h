#pragma once
// The fixed-size blocks the driver reads and writes whole, laid out as they travel.
#include <array>
#include <cstdint>

namespace driver {

// Codec identity of general item 0.
struct CodecIdentity {
    std::uint16_t vendor = 0, device = 0, revision = 0;
};
static_assert(sizeof(CodecIdentity) == 6);

// The EAX 2.0 listener's all-parameters block (the published listener properties, in order).
struct EaxListenerBlock {
    std::int32_t room = 0, roomHF = 0;
    float roomRolloffFactor = 0, decayTime = 0, decayHFRatio = 0;
    std::int32_t reflections = 0;
    float reflectionsDelay = 0;
    std::int32_t reverb = 0;
    float reverbDelay = 0;
    std::uint32_t environment = 0;
    float environmentSize = 0, environmentDiffusion = 0, airAbsorptionHF = 0;
    std::uint32_t flags = 0;
    bool operator==(const EaxListenerBlock&) const = default;
};
static_assert(sizeof(EaxListenerBlock) == 56);

// The equalizer's whole state: 30 words, word 0 the band-enable mask, band k's gain (hundredths
// of a decibel) at word 1 for band 0 and word 3k for the others; the rest the driver's own.
struct EqualizerBlock {
    std::array<std::int32_t, 30> words{};
    static constexpr std::size_t BandWord(std::size_t band) { return band == 0 ? 1 : 3 * band; }
    std::int32_t& BandGain(std::size_t band) { return words[BandWord(band)]; }
    std::int32_t BandGain(std::size_t band) const { return words[BandWord(band)]; }
    std::int32_t& EnableMask() { return words[0]; }
};
static_assert(sizeof(EqualizerBlock) == 120);

// The global reverb record, laid out as the I3DL2 listener properties.
struct ReverbSettings {
    std::int32_t room = 0, roomHF = 0;
    float roomRolloffFactor = 0, decayTime = 0, decayHFRatio = 0;
    std::int32_t reflections = 0;
    float reflectionsDelay = 0;
    std::int32_t reverb = 0;
    float reverbDelay = 0, diffusion = 0, density = 0, hfReference = 0;
};
static_assert(sizeof(ReverbSettings) == 48);

// A jack position's function record.
struct PinFunctionRecord {
    std::uint32_t source =
        0; // 0 with `exists` set: the universal-jack setting decides the function
    std::uint32_t exists = 0;
    std::uint32_t function =
        0; // 1 speaker, 2 headphone, 8 line in, 10 microphone, 14 not connected
    std::uint32_t markable = 0; // the jack may be marked "not connected"
    std::uint32_t marked = 0;   // 1: marked "not connected"
};
static_assert(sizeof(PinFunctionRecord) == 20);

// Set J's jack-sensing record: both offer words non-zero mean sensing is offered.
struct JackSensingRecord {
    std::uint32_t offered1 = 0, offered2 = 0;
    std::uint32_t enabled = 0;
};
static_assert(sizeof(JackSensingRecord) == 12);

// The private 16-byte state block; byte 0 is the dual-output flag (0 = dual output on).
using DualStateBlock = std::array<std::uint8_t, 16>;

} // namespace driver
