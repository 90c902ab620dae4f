#pragma once
// The machine's mixer devices at run time: the current value of every control, kept in
// machine.db from the first change on (until then the profile's value holds), and the windows of
// any process of the machine that listen for changes of a device.
#include "vhw/MachineDb.h"
#include "vhw/MixerSpec.h"

#include <optional>

namespace vhw {

struct MixerControlLocation {
    std::size_t device = 0;
    std::size_t destination = 0;
    std::optional<std::size_t> source; // nothing: the control sits on the destination line
    const MixerLineSpec* line = nullptr;
    const MixerControlSpec* control = nullptr;
};

struct MixerListener {
    std::int64_t id = 0;
    std::size_t device = 0;
    std::uint64_t window = 0;
    std::int64_t process = 0;
};

class MixerModel {
  public:
    // `devices` (usually the profile's) must outlive the model.
    MixerModel(const std::vector<MixerDeviceSpec>& devices, MachineDb& db)
        : devices_(devices), db_(db) {}

    const std::vector<MixerDeviceSpec>& Devices() const { return devices_; }
    std::optional<MixerControlLocation> Find(std::uint32_t controlId) const;

    // One value per channel of the control (one for a uniform control), or one flag per item of
    // a list control.
    bool Read(std::uint32_t controlId, std::vector<std::uint32_t>& values);
    // Replaces the control's values. Refused, with `error` saying why, for an unknown control, a
    // wrong number of values, a value outside the control's range, or a list selection that is
    // not exactly one item.
    bool Write(std::uint32_t controlId, const std::vector<std::uint32_t>& values,
               std::string& error);

    // Windows that opened a device for change notices. AddListener returns the entry's id, 0 on
    // failure.
    std::int64_t AddListener(std::size_t device, std::uint64_t window, std::int64_t process);
    bool RemoveListener(std::int64_t id);
    std::vector<MixerListener> Listeners(std::size_t device);

  private:
    bool Check(const MixerControlSpec& c, const std::vector<std::uint32_t>& values,
               std::string& error) const;

    const std::vector<MixerDeviceSpec>& devices_;
    MachineDb& db_;
};

} // namespace vhw
