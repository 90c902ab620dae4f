// The virtual machine is this build's backend.
#include "platform/SelectedBackend.h"

#include "vhw/MachineBackend.h"

namespace platform {

backend::BackendFactory& SelectedBackendFactory() {
    static vhw::MachineBackendFactory factory;
    return factory;
}

} // namespace platform
