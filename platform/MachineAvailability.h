#pragma once
// Whether this process has a machine to run on at all; the program ends with an error when not.
#include <string>

namespace platform {

// False, with the reason in words, when the machine named by the environment cannot be opened
// (a root that cannot be used, a damaged or busy store, a profile that is not valid).
bool MachineAvailable(std::string& reason);

} // namespace platform
