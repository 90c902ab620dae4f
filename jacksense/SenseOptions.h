#pragma once
// The sensing options kept under HKLM "Software\Corvane\Jack Sense": sensing on plug events and
// when, the warning before a run, and when the connection guide opens.
#include "boards/JackSenseTraits.h"

#include <cstdint>

namespace jacksense {

// When the connection guide opens after a run (ResultDisplayMode).
enum class GuideWhen : std::int32_t { Always = 0, WhenWrong = 1, Never = 2 };

struct SenseOptions {
    std::int32_t autoSense = 1; // "Auto": sense when a jack's state changes
    std::int32_t autoType = 1;  // "AutoType": 1 on plugging in, 2 also on unplugging
    std::int32_t displayMode = static_cast<std::int32_t>(GuideWhen::WhenWrong); // "ShowEzc"
    std::int32_t showWarning = 1; // "ShowAutoSenseWarn"
};

SenseOptions DefaultSenseOptions(const boards::JackSenseTraits& board);
// `defaults`, replaced by each value the registry holds (4 bytes, in range).
SenseOptions ReadSenseOptions(const SenseOptions& defaults);
// All four; skipped when the key cannot be made.
void WriteSenseOptions(const SenseOptions& options);
void WriteShowAutoSenseWarn(std::int32_t show);
void WriteAutoSense(std::int32_t on);

} // namespace jacksense
