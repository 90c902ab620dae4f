/*
 * Runs the codec's idle power-down state and reads its settings and the machine's power supply
 * from the machine database. Configure and Advance move the codec between up and down, counting
 * idle frames only while the settings allow a power-down. Load and Save keep the down flag in a
 * state record, which DescribePower reads back for the report together with the stored set-F
 * items.
 */
#include "vhw/CodecPower.h"

#include "vhw/AudioTypes.h"

namespace vhw {
namespace {

constexpr const char* kStateKey = "codec.power";
constexpr const char* kSupplyKey = "power.supply";
constexpr const char* kLevelNames[] = {"low", "middle", "high"};

std::string LevelName(std::uint16_t level) {
    // Levels 0 to 2 have names; any other prints as its number, e.g. 5 gives "level 5".
    return level < 3 ? kLevelNames[level] : "level " + std::to_string(level);
}

} // namespace

bool CodecPower::Configure(const PowerSettings& settings, bool onBattery) {
    settings_ = settings;
    onBattery_ = onBattery;
    idleFrames_ = 0;
    // Only a wake is forced here; an awake codec stays up until Advance counts the full wait again
    // from zero.
    if (down_ && !Allowed()) {
        down_ = false;
        return true;
    }
    return false;
}

bool CodecPower::Advance(bool busy, std::uint64_t frames) {
    // Any activity restarts the idle count and wakes a powered-down codec.
    if (busy) {
        idleFrames_ = 0;
        if (!down_)
            return false;
        down_ = false;
        return true;
    }
    if (down_ || !Allowed())
        return false;
    idleFrames_ += frames;
    // The wait is measured in device frames, e.g. 30 s is 30 * 48000 = 1,440,000 frames; a wait of
    // 0 powers down on the first idle period.
    if (idleFrames_ < std::uint64_t{settings_.waitSeconds} * kDeviceRate)
        return false;
    down_ = true;
    return true;
}

void CodecPower::Load(MachineDb& db) {
    const auto state = db.GetState(kStateKey);
    // Only the record's first byte counts; a missing or empty record means powered up.
    down_ = state && !state->empty() && (*state)[0] != 0;
}

bool CodecPower::Save(MachineDb& db) const {
    // Powered down?, the external amplifier too?, the level it went down to.
    return db.PutState(kStateKey, Bytes{static_cast<std::uint8_t>(down_ ? 1 : 0),
                                        static_cast<std::uint8_t>(AmplifierDown() ? 1 : 0),
                                        static_cast<std::uint8_t>(settings_.level & 0xFF)});
}

PowerSettings ReadPowerSettings(MachineDb& db) {
    PowerSettings s;
    for (std::uint32_t item = 2; item <= 6; ++item) {
        Bytes value;
        if (db.GetItem("F", item, "", value))
            s = WithItem(s, item, value);
    }
    return s;
}

PowerSettings WithItem(PowerSettings s, std::uint32_t item, const Bytes& value) {
    // The value is read as a little-endian 32-bit word, with short values padded with zeros.
    const std::uint32_t v = ReadU32(value, 0);
    switch (item) {
    case 2:
        s.enabled = v != 0;
        break;
    case 3:
        s.waitSeconds = v & 0xFFFF;
        break;
    case 4:
        s.amplifierDown = v == 1;
        break;
    case 5:
        s.batteryOnly = v == 1;
        break;
    case 6:
        s.level = static_cast<std::uint16_t>(v & 0xFFFF);
        break;
    default:
        break;
    }
    return s;
}

bool OnBattery(MachineDb& db) {
    const auto supply = db.GetState(kSupplyKey);
    return supply && !supply->empty() && (*supply)[0] != 0;
}

bool SetOnBattery(MachineDb& db, bool battery) {
    return db.PutState(kSupplyKey, Bytes{static_cast<std::uint8_t>(battery ? 1 : 0)});
}

std::string DescribePower(MachineDb& db) {
    Bytes probe;
    // Without item 2 the driver is treated as having no power management at all.
    if (!db.GetItem("F", 2, "", probe))
        return "  codec power   always on (the driver has no power management)\n";
    const PowerSettings s = ReadPowerSettings(db);
    std::string out = "  management    ";
    if (!s.enabled) {
        out += "off";
    } else {
        out += "on, after " + std::to_string(s.waitSeconds) + " s idle, level " +
               LevelName(s.level) + (s.batteryOnly ? ", on battery only" : ", always") +
               (s.amplifierDown ? ", with the external amplifier" : "");
    }
    out += std::string("\n  supply        ") + (OnBattery(db) ? "battery" : "mains") + "\n";
    const auto state = db.GetState(kStateKey);
    const bool down = state && !state->empty() && (*state)[0] != 0;
    const bool amplifier = state && state->size() > 1 && (*state)[1] != 0;
    // A record shorter than three bytes falls back to the configured level.
    const std::uint16_t level = state && state->size() > 2 ? (*state)[2] : s.level;
    out += "  codec power   ";
    if (down)
        out += "powered down (level " + LevelName(level) + "), external amplifier " +
               (amplifier ? "off" : "on");
    else
        out += "on";
    return out + "\n";
}

} // namespace vhw
