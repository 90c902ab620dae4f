#pragma once
// The codec's power management as its driver runs it (property set F). With power management on
// (item 2 = 1), the codec counts the time nothing plays or records; after the wait (item 3, in
// seconds) it powers down to the chosen level (item 6: 0 low, 1 middle, 2 high), taking the
// external amplifier down with it when item 4 is 1. With item 5 = 1 this happens only while the
// machine runs on battery. The next sound, or switching power management off, wakes it.
//
// The idle time runs on the machine's device clock, in frames of its periods.
#include "vhw/MachineDb.h"

#include <cstdint>
#include <string>

namespace vhw {

struct PowerSettings {
    bool enabled = false;
    std::uint32_t waitSeconds = 0;
    bool amplifierDown = false;
    bool batteryOnly = false;
    std::uint16_t level = 0;
};

class CodecPower {
  public:
    // New settings restart the idle count; settings that no longer allow a power-down wake the
    // codec. True when the codec's state changed.
    bool Configure(const PowerSettings& settings, bool onBattery);
    // One device period of `frames` frames; `busy` when anything plays or records. True when
    // the codec's state changed.
    bool Advance(bool busy, std::uint64_t frames);

    bool Down() const { return down_; }
    bool AmplifierDown() const { return down_ && settings_.amplifierDown; }
    // Still counting towards a power-down: the device clock has to keep running.
    bool Counting() const { return !down_ && Allowed(); }
    const PowerSettings& Settings() const { return settings_; }
    bool OnBattery() const { return onBattery_; }

    // The state kept in the machine between runs (and read by the machine's tool).
    void Load(MachineDb& db);
    bool Save(MachineDb& db) const;

  private:
    bool Allowed() const { return settings_.enabled && (!settings_.batteryOnly || onBattery_); }

    PowerSettings settings_;
    bool onBattery_ = false;
    bool down_ = false;
    std::uint64_t idleFrames_ = 0;
};

// The driver's stored set-F items; an item the profile does not offer keeps its default.
PowerSettings ReadPowerSettings(MachineDb& db);
// The settings with one written item applied (a SET the driver is about to store).
PowerSettings WithItem(PowerSettings settings, std::uint32_t item, const Bytes& value);

// Where the machine takes its power from; kept in the machine, mains by default.
bool OnBattery(MachineDb& db);
bool SetOnBattery(MachineDb& db, bool battery);

// The power lines of the machine tool's report.
std::string DescribePower(MachineDb& db);

} // namespace vhw
