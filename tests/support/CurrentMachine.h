#pragma once
// The virtual machine behind the platform's calls, for tests that look at or change its parts
// directly (plug a device, take the sound memory away, read the driver's state).
#include "vhw/Machine.h"

#include <memory>

namespace testing_support {

// Null while no machine is open. Holding it keeps that machine whole across a switch.
std::shared_ptr<vhw::Machine> CurrentMachine();

} // namespace testing_support
