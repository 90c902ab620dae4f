#pragma once
// Everything the program asks of the codec driver, in three parts: the transport (device
// interfaces, one open-request-close per request, the general-set choice), the device's identity
// (discovery, codec, board, controller) and the named operations the pages call. The client owns
// the three and wires them; a caller that needs one part takes that part alone.
#include "driver/DeviceIdentity.h"
#include "driver/Operations.h"
#include "driver/Transport.h"

namespace driver {

struct DriverClient {
    DriverClient() = default;
    // The parts refer to each other: a client is neither copied nor moved.
    DriverClient(const DriverClient&) = delete;
    DriverClient& operator=(const DriverClient&) = delete;

    Transport transport;
    Operations ops{transport};
    DeviceIdentity identity{transport, ops};
};

} // namespace driver
