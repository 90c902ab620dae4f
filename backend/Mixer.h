#pragma once
// The machine's mixer devices: what they are made of (devices with destination lines, their
// source lines and the controls on each line), the controls' current values, and the windows of
// any process of the machine that listen for changes of a device.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// Line and control kinds, numbered as the platform's mixer interface numbers them (the platform
// checks that its own constants agree).
namespace mixer_type {
inline constexpr std::uint32_t kDstUndefined = 0x0000, kDstDigital = 0x0001, kDstLine = 0x0002,
                               kDstMonitor = 0x0003, kDstSpeakers = 0x0004, kDstHeadphones = 0x0005,
                               kDstWaveIn = 0x0007;
inline constexpr std::uint32_t kSrcUndefined = 0x1000, kSrcDigital = 0x1001, kSrcLine = 0x1002,
                               kSrcMicrophone = 0x1003, kSrcSynthesizer = 0x1004,
                               kSrcCompactDisc = 0x1005, kSrcPcSpeaker = 0x1007,
                               kSrcWaveOut = 0x1008, kSrcAuxiliary = 0x1009, kSrcAnalog = 0x100A;
inline constexpr std::uint32_t kOnOff = 0x20010001, kMute = 0x20010002, kLoudness = 0x20010004,
                               kVolume = 0x50030001, kMux = 0x70010001;
} // namespace mixer_type

struct MixerControlSpec {
    std::uint32_t id = 0; // machine-wide
    std::uint32_t type = 0;
    std::string shortName, name;
    bool uniform = true;        // one value stands for every channel of the line
    std::uint32_t channels = 1; // values of a non-list control: 1 when uniform, else the line's
    std::uint32_t minimum = 0, maximum = 1, steps = 1;
    std::vector<std::string> items; // list (MUX) controls only
    std::vector<std::uint32_t> initial;

    bool IsList() const { return type == mixer_type::kMux; }
    // Values stored for the control: one per channel, or one flag per list item.
    std::size_t ValueCount() const { return IsList() ? items.size() : channels; }
};

struct MixerLineSpec {
    std::uint32_t componentType = 0;
    std::string shortName, name;
    std::uint32_t channels = 2;
    std::vector<MixerControlSpec> controls;
    std::vector<MixerLineSpec> sources; // destination lines only
};

struct MixerDeviceSpec {
    std::string name;
    bool opens = true; // false: the device refuses every open (held by another program)
    std::vector<MixerLineSpec> destinations;
};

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

class MixerStore {
  public:
    virtual ~MixerStore() = default;

    virtual const std::vector<MixerDeviceSpec>& Devices() const = 0;
    virtual std::optional<MixerControlLocation> Find(std::uint32_t controlId) const = 0;

    // One value per channel of the control (one for a uniform control), or one flag per item of
    // a list control.
    virtual bool Read(std::uint32_t controlId, std::vector<std::uint32_t>& values) = 0;
    // Replaces the control's values. Refused, with `error` saying why, for an unknown control, a
    // wrong number of values, a value outside the control's range, or a list selection that is
    // not exactly one item.
    virtual bool Write(std::uint32_t controlId, const std::vector<std::uint32_t>& values,
                       std::string& error) = 0;

    // Windows that opened a device for change notices. AddListener returns the entry's id, 0 on
    // failure.
    virtual std::int64_t AddListener(std::size_t device, std::uint64_t window,
                                     std::int64_t process) = 0;
    virtual bool RemoveListener(std::int64_t id) = 0;
    virtual std::vector<MixerListener> Listeners(std::size_t device) = 0;

  protected:
    MixerStore() = default;
    MixerStore(const MixerStore&) = default;
    MixerStore& operator=(const MixerStore&) = default;
};

} // namespace backend
