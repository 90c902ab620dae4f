/*
 * Builds the temporary machine on the first call and keeps it in a function-local static. An empty
 * CORVANE_FUZZ_PROFILE counts as unset, and a machine that fails prints its error and aborts.
 */
#include "tests/fuzz/FuzzMachine.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzing {

testing_support::TempMachine& FuzzMachine(const char* defaultProfile) {
    static std::unique_ptr<testing_support::TempMachine> machine;
    if (!machine) {
        const char* chosen = std::getenv("CORVANE_FUZZ_PROFILE");
        machine = std::make_unique<testing_support::TempMachine>(
            chosen && *chosen ? chosen : defaultProfile);
        if (!machine->ok()) {
            std::fprintf(stderr, "cannot make the fuzz machine: %s\n", machine->error().c_str());
            std::abort();
        }
    }
    return *machine;
}

} // namespace fuzzing
