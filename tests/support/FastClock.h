#pragma once
// Tests run the machine's device clock faster than real time (unless told otherwise).
#include <cstdlib>

namespace testing_support {

inline const bool kFastDeviceClock = [] {
    setenv("CORVANE_CLOCK", "fast", 0);
    return true;
}();

} // namespace testing_support
