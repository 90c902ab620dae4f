#pragma once
// The universal audio jack's detection as its driver runs it. A request on set G item 4 or 5
// (connector #1 or #2) clears the done flag (item 16); once the board's detection time has
// passed, the connector's function (item 6 or 7) becomes what the plugged device is (0 line
// source, 1 microphone, 2 headphone or speaker; an empty connector keeps its function) and the
// done flag is set again. While the automatic mode (item 3) is on, plugging a device into a
// connector starts its detection by itself.
//
// The detection finishes when someone next asks the driver anything of set G after its time:
// nothing runs in between, so a machine left alone keeps its state exactly.
#include "vhw/AudioSpec.h"
#include "vhw/JackDevices.h"
#include "vhw/MachineDb.h"

#include <cstdint>
#include <optional>

namespace vhw {

inline constexpr std::uint32_t kUajAutoModeItem = 3, kUajDetectFirstItem = 4,
                               kUajFunctionFirstItem = 6, kUajDoneItem = 16;

// The function the driver finds for a device; nothing for an empty connector.
constexpr std::optional<std::uint16_t> UajFunctionOf(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::LineSource:
        return 0;
    case DeviceKind::Microphone:
        return 1;
    case DeviceKind::Headphone:
    case DeviceKind::PowerSpeaker:
        return 2;
    case DeviceKind::Nothing:
        break;
    }
    return std::nullopt;
}

// The connector (0 or 1) of a jack; nothing for other jacks.
constexpr std::optional<std::size_t> UajConnectorOf(JackId jack) {
    if (jack == JackId::Uaj1)
        return 0;
    if (jack == JackId::Uaj2)
        return 1;
    return std::nullopt;
}

class UajDetection {
  public:
    // `detectMs`: how long a detection takes on this board.
    explicit UajDetection(std::uint32_t detectMs) : detectMs_(detectMs) {}

    // Item 4 or 5 was written: the connector's detection starts now (`nowMs`, any steady clock
    // every process of the machine shares).
    void Start(MachineDb& db, std::size_t connector, std::uint64_t nowMs);
    // A device went into the connector's jack: detected while the automatic mode is on.
    void Plugged(MachineDb& db, std::size_t connector, std::uint64_t nowMs);
    // Finishes the detections whose time has come, with the devices plugged now. True when one
    // finished.
    bool Advance(MachineDb& db, const std::array<DeviceKind, 2>& plugged, std::uint64_t nowMs);

  private:
    struct Pending {
        std::uint32_t connectors = 0; // bit per connector
        std::uint64_t since = 0;
    };
    static Pending Load(MachineDb& db);
    static void Save(MachineDb& db, const Pending& p);

    std::uint32_t detectMs_;
};

} // namespace vhw
