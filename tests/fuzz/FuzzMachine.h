#pragma once
// The machine a fuzz target works on: made once per process from a shipped profile (the
// CORVANE_FUZZ_PROFILE environment variable names another) and removed at exit.
#include "tests/support/TempMachine.h"

namespace fuzzing {

// Makes the machine on the first call; later calls return it.
testing_support::TempMachine& FuzzMachine(const char* defaultProfile);

} // namespace fuzzing
