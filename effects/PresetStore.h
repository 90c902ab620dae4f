#pragma once
// The user presets of the two equalizers in the registry: one binary value per preset under
// HKCU "Software\Ostrel\AC97 Audio\EQ" (the 120-byte equalizer block) or "...\LB" (the light
// band's ten 4-byte levels). Value names are kept as data, never as paths.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace effects {

// The dialogs' target flag: 0 the equalizer, 1 the light band.
enum class PresetTarget { Equalizer = 0, LightBand = 1 };

// Names are listed through a 33-byte buffer: longer names would never show, so none is stored.
inline constexpr std::size_t kMaxPresetNameBytes = 32;

std::string_view PresetKey(PresetTarget target);
std::size_t PresetRecordSize(PresetTarget target);

enum class PresetRead { Ok, Missing, Damaged };

class PresetStore {
  public:
    explicit PresetStore(PresetTarget target) : target_(target) {}

    // Every stored name that fits the listing buffer, in the registry's order.
    std::vector<std::string> Names() const;
    // False when the key cannot be made or the value not written.
    bool Write(const std::string& name, const std::vector<std::uint8_t>& record) const;
    // A binary value of exactly the record's size; anything else is damaged and not read.
    PresetRead Read(const std::string& name, std::vector<std::uint8_t>& record) const;
    bool Delete(const std::string& name) const;

  private:
    PresetTarget target_;
};

} // namespace effects
