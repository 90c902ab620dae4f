#pragma once
// What is connected to the codec's S/PDIF input: nothing, a generated tone or a WAVE file of the
// machine, at one sample rate, with the validity and data-kind flags its frames carry. The
// receiver locks onto a connected source and reports it in its status word (the driver's general
// item 3): bit 30 locked, bits 24..27 the sample-rate code of the stream's channel status, bit 1
// non-PCM data, bit 31 invalid data.
#include "vhw/Bytes.h"
#include "vhw/MachineDb.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vhw {

inline constexpr std::uint32_t kSpdifLocked = 1u << 30;
inline constexpr std::uint32_t kSpdifInvalid = 1u << 31;
inline constexpr std::uint32_t kSpdifNonPcm = 1u << 1;
inline constexpr unsigned kSpdifRateShift = 24;

// The input's WAVE file lives in the machine root under this name.
inline constexpr const char* kSpdifWaveFile = "spdif-in.wav";

struct SpdifSource {
    bool plugged = false;
    std::uint32_t rate = 48000;
    bool invalid = false; // every frame's validity flag says "not valid"
    bool nonPcm = false;  // the frames carry coded data (AC3), not samples
    bool wave = false;    // the machine's WAVE file; else a tone
    double toneHz = 1000.0;

    friend bool operator==(const SpdifSource&, const SpdifSource&) = default;
};

// The channel-status code of a sample rate (44.1 kHz 0, 48 kHz 2, 32 kHz 3, 88.2 kHz 8,
// 96 kHz 10, 176.4 kHz 12, 192 kHz 14); nothing for a rate S/PDIF does not carry.
std::optional<std::uint32_t> SpdifRateCode(std::uint32_t rate);
std::optional<std::uint32_t> SpdifRateOfCode(std::uint32_t code);

// What the receiver reports for the source; 0 (not locked) when nothing is connected.
std::uint32_t SpdifStatusWord(const SpdifSource& source);
// A machine never given a source: the profile's status word says what plays (a 1 kHz tone).
SpdifSource SpdifSourceFromStatus(std::uint32_t word);

// machine.db's record of the source ("spdif.in"); nothing when none was ever stored.
std::optional<SpdifSource> LoadSpdifSource(MachineDb& db);
// Stores the source and lets the receiver lock onto it: the driver's status item (general item
// 3 of whichever general set the machine has) then reports it.
bool StoreSpdifSource(MachineDb& db, const SpdifSource& source);
// The receiver locks again onto the stored source (a write of general item 2).
void RelockSpdifInput(MachineDb& db);
// The source as the machine plays it: the stored one, else what the status item says.
SpdifSource CurrentSpdifSource(MachineDb& db);

// A WAVE file's samples as interleaved stereo floats at its own rate (mono is doubled).
struct SpdifWave {
    std::uint32_t rate = 0;
    std::vector<float> stereo;
};
// PCM WAVE, 8 or 16 bits, 1 or 2 channels, at a rate S/PDIF carries, at most 30 s long.
// False with `error` saying why for anything else; every chunk size is checked against the
// bytes there are.
bool ParseSpdifWave(const Bytes& file, SpdifWave& out, std::string& error);
bool ReadSpdifWave(const std::filesystem::path& file, SpdifWave& out, std::string& error);

} // namespace vhw
