/*
 * Gives tests the machine behind the platform's current backend, looked up with vhw::MachineOf.
 */
#include "tests/support/CurrentMachine.h"

#include "platform/MachineContext.h"
#include "vhw/MachineBackend.h"

namespace testing_support {

std::shared_ptr<vhw::Machine> CurrentMachine() {
    return vhw::MachineOf(platform::CurrentBackend());
}

} // namespace testing_support
