#pragma once
// The simulated PC behind this process's platform calls. Only platform/ and the machine's own
// tools include this; the program reaches the machine through the platform functions.
#include "vhw/Machine.h"

namespace platform {

// The machine named by the environment (see vhw::Machine::DefaultRoot), opened on first use.
// Nothing when it cannot be opened; the reason is reported once on standard error.
vhw::Machine* CurrentMachine();

// Switches this process to the machine at `root` (tests, tools). False with `error` set when it
// cannot be opened; the previous machine is then kept.
bool UseMachineRoot(const std::filesystem::path& root, std::string* error = nullptr);

} // namespace platform
