#pragma once
// Whether the devices found fit the speaker mode the run kept: marks the jacks that hold a
// wrong device and says how wrong the whole is.
#include "pagekit/JackSenseResults.h"

#include <cstdint>

namespace jacksense {

// JackSenseVerdict: nothing wrong, a wrong device on an output jack, or a wrong device on an
// input jack (an input device on an output jack counts as that too).
enum class Verdict : std::int16_t { NothingWrong = 0, OutputWrong = 1, InputWrong = 2 };

struct Judgement {
    bool nothingWrong = true;
    Verdict verdict = Verdict::NothingWrong;
};

// A run that did not complete is not judged: its marks stay as they were.
Judgement Judge(pagekit::JackSenseResults& results, bool kxLayout);
// The universal-jack codec's rules: a jack in automatic mode is judged by what it became.
Judgement JudgeUniversal(pagekit::JackSenseResults& results);

} // namespace jacksense
