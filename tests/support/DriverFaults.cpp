/*
 * Sets the given faults on the current machine's driver when built and sets an empty set when
 * destroyed; the held pointer clears the same machine, and with none open neither step does
 * anything.
 */
#include "tests/support/DriverFaults.h"

#include "tests/support/CurrentMachine.h"

namespace testing_support {

ScopedDriverFaults::ScopedDriverFaults(vhw::DriverFaults faults) : machine_(CurrentMachine()) {
    if (machine_)
        machine_->driver().SetFaults(std::move(faults));
}

ScopedDriverFaults::~ScopedDriverFaults() {
    if (machine_)
        machine_->driver().SetFaults({});
}

} // namespace testing_support
