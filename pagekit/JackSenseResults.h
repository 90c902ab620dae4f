#pragma once
// The last jack-sense run as every page that shows or changes it reads it: the jack sense page
// and its connection guide, and the universal-jack speaker page, which keeps the speaker mode in
// it and the universal jacks' types beside it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace pagekit {

// The fields that hold a jack's result code, each in its jack's code scheme: output jacks,
// shared jacks measured as outputs and the front headphone in the output scheme, line inputs
// and mic inputs in their own.
enum class CodeField : std::uint8_t {
    LineOut,
    Rear,
    CenLfe,
    LineInAsOutput,
    MicInAsOutput,
    Side,
    LineIn,
    MicIn,
    FrontHeadphone,
    FrontLineIn,
    FrontMicIn,
};
inline constexpr std::size_t kCodeFields = 11;

// The jacks a run senses, for the sensed flags and the levels.
enum class SensedJack : std::uint8_t {
    LineOut,
    Rear,
    CenLfe,
    LineIn,
    MicIn,
    Side,
    FrontHeadphone,
    FrontLineIn,
    FrontMicIn,
};
inline constexpr std::size_t kSensedJacks = 9;

struct JackSenseResults {
    std::int32_t runCompleted = 0;
    std::int32_t useBracket = 0;
    std::int32_t secondBracket = 0; // the bracket carries the side jack (universal-jack codec)
    std::int32_t lineInAsOutput = 0;
    std::int32_t micInAsOutput = 0;
    std::int32_t universalJackStatus = 0;
    // Universal jacks 1..3: automatic retasking, and the code found while it is on.
    std::array<std::int32_t, 3> uioAuto{};
    std::array<std::int16_t, 3> uioCode{};
    std::array<std::int16_t, kCodeFields> code{};
    std::array<std::int32_t, kSensedJacks> sensed{};
    // dB, with the codec offset; a jack measured once uses the first.
    std::array<std::array<double, 3>, kSensedJacks> level{};
    std::uint32_t speakerConfig = 0;
    std::array<std::int32_t, kCodeFields> wrong{};
    std::uint16_t driverSenseWord = 0;

    std::int16_t& Code(CodeField f) { return code[static_cast<std::size_t>(f)]; }
    std::int16_t Code(CodeField f) const { return code[static_cast<std::size_t>(f)]; }
    std::int32_t& Wrong(CodeField f) { return wrong[static_cast<std::size_t>(f)]; }
    std::int32_t Wrong(CodeField f) const { return wrong[static_cast<std::size_t>(f)]; }
    std::int32_t& Sensed(SensedJack j) { return sensed[static_cast<std::size_t>(j)]; }
    std::array<double, 3>& Level(SensedJack j) { return level[static_cast<std::size_t>(j)]; }
    const std::array<double, 3>& Level(SensedJack j) const {
        return level[static_cast<std::size_t>(j)];
    }
};

// Universal-jack types as the driver takes them (set G items 29..31).
inline constexpr std::int16_t kUioLineIn = 0, kUioMicrophone = 1, kUioOutput = 2, kUioEmpty = 4,
                              kUioCenterLfe = 5;

// What the jack pages share for the life of the program.
struct JackSenseState {
    JackSenseResults results;
    // The universal jacks' types (line out, line in, mic in positions).
    std::array<std::int16_t, 3> uioTypes{kUioOutput, kUioLineIn, kUioMicrophone};
    bool busy = false; // a run is in progress
    // The universal-jack speaker page re-reads the speaker mode from the hardware and applies it
    // again; its set-up installs this, and a universal-jack run calls it at its end.
    std::function<void()> speakerModeRestore;
};

} // namespace pagekit
