#pragma once
// Faults laid on the current machine's driver for the life of the object (see vhw/DriverFaults.h):
// items or private codes refused, or reads answered short. The driver answers normally after.
#include "vhw/DriverFaults.h"

#include <memory>

namespace vhw {
class Machine;
}

namespace testing_support {

class ScopedDriverFaults {
  public:
    explicit ScopedDriverFaults(vhw::DriverFaults faults);
    ~ScopedDriverFaults();
    ScopedDriverFaults(const ScopedDriverFaults&) = delete;
    ScopedDriverFaults& operator=(const ScopedDriverFaults&) = delete;

  private:
    std::shared_ptr<vhw::Machine> machine_;
};

} // namespace testing_support
