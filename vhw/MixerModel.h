#pragma once
// The machine's mixer devices at run time: the current value of every control, kept in
// machine.db from the first change on (until then the profile's value holds), and the windows of
// any process of the machine that listen for changes of a device.
#include "vhw/MachineDb.h"
#include "vhw/MixerSpec.h"

#include <optional>

namespace vhw {

using backend::MixerControlLocation;
using backend::MixerListener;

class MixerModel final : public backend::MixerStore {
  public:
    // `devices` (usually the profile's) must outlive the model.
    MixerModel(const std::vector<MixerDeviceSpec>& devices, MachineDb& db)
        : devices_(devices), db_(db) {}

    const std::vector<MixerDeviceSpec>& Devices() const override { return devices_; }
    std::optional<MixerControlLocation> Find(std::uint32_t controlId) const override;

    bool Read(std::uint32_t controlId, std::vector<std::uint32_t>& values) override;
    bool Write(std::uint32_t controlId, const std::vector<std::uint32_t>& values,
               std::string& error) override;

    std::int64_t AddListener(std::size_t device, std::uint64_t window,
                             std::int64_t process) override;
    bool RemoveListener(std::int64_t id) override;
    std::vector<MixerListener> Listeners(std::size_t device) override;

  private:
    bool Check(const MixerControlSpec& c, const std::vector<std::uint32_t>& values,
               std::string& error) const;

    const std::vector<MixerDeviceSpec>& devices_;
    MachineDb& db_;
};

} // namespace vhw
