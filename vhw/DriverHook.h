#pragma once
// What the rest of the machine's hardware adds to the driver's answers: a SET may be refused or
// change the hardware, a GET may report the hardware's state instead of the stored value.
#include "vhw/Bytes.h"

#include <cstdint>
#include <string>

namespace vhw {

class DriverHook {
  public:
    virtual ~DriverHook() = default;
    // Before a SET is stored; false refuses it.
    virtual bool OnSet(const std::string& set, std::uint32_t item, const std::string& iface,
                       const Bytes& value) = 0;
    // After a GET read the stored value.
    virtual void OnGet(const std::string& set, std::uint32_t item, const std::string& iface,
                       Bytes& value) = 0;
};

} // namespace vhw
