#pragma once
// The HD-audio codec's jacks as its pin configuration words describe them: where each jack is
// (rear or front), its colour and what it is, and how many of each the board has.
#include "driver/Items.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace driver {
class Operations;
}

namespace speakers {

inline constexpr std::uint32_t kFirstPinItem = driver::item::PinConfig(0).number;
inline constexpr std::uint32_t kLastPinItem =
    driver::item::PinConfig(driver::item::kPinConfigCount - 1).number;

// The fields of a pin configuration default word.
struct JackRecord {
    std::uint32_t pinItem = 0;
    std::uint8_t sequence = 0, association = 0, misc = 0, colour = 0, connection = 0, device = 0,
                 location = 0, grossLocation = 0, connectivity = 0;
};
JackRecord DecodePinConfig(std::uint32_t pinItem, std::uint32_t word);

constexpr std::uint8_t kLocationRear = 1, kLocationFront = 2;

struct JackInventory {
    std::vector<JackRecord> jacks; // every pin with a non-zero word, in item order
    int rearJacks = 0, frontJacks = 0;
    bool frontPanelPresent = false;
    bool rearRetasking = false; // exactly three rear jacks
    std::vector<std::uint32_t> failedItems;
};

// Words the driver answered (nothing: the read failed), items 32..39 in order.
JackInventory BuildJackInventory(const std::vector<std::optional<std::int32_t>>& words);
// `fixedLastWord`, when not 0, stands for item 39's word (a board whose last pin answers nothing
// useful).
JackInventory ReadJackInventory(driver::Operations& driver, std::uint32_t fixedLastWord = 0);
// The record of a pin item, if its word was usable.
const JackRecord* FindJack(const JackInventory& inventory, std::uint32_t pinItem);

} // namespace speakers
