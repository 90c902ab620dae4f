/*
 * Reads the codec's pin configuration words and turns them into jack records and counts.
 * ReadJackInventory asks the driver for each pin word, or uses a fixed word for the last pin. It
 * passes the answers to BuildJackInventory, which decodes each usable non-zero word with
 * DecodePinConfig, counts front and rear jacks and lists the pins whose read failed. FindJack
 * later looks up one record in the result.
 */
#include "speakers/JackInventory.h"

#include "driver/Operations.h"

namespace speakers {
namespace {

std::uint8_t Bits(std::uint32_t word, int shift, int width) {
    // Masks `width` low bits after the shift. For example, word 0x12345678 with shift 4 and width
    // 4 gives 0x7.
    return static_cast<std::uint8_t>((word >> shift) & ((1u << width) - 1));
}

// Words at or beyond ±0x40000000 are not configurations the codec reports for a jack.
bool Usable(std::int32_t word) {
    return word < 0x40000000 && word > -0x40000000;
}

} // namespace

JackRecord DecodePinConfig(std::uint32_t pinItem, std::uint32_t word) {
    JackRecord r;
    r.pinItem = pinItem;
    r.sequence = Bits(word, 0, 4);
    r.association = Bits(word, 4, 4);
    r.misc = Bits(word, 8, 4);
    r.colour = Bits(word, 12, 4);
    r.connection = Bits(word, 16, 4);
    r.device = Bits(word, 20, 4);
    r.location = Bits(word, 24, 4);
    // The two 2-bit fields at the top and the seven 4-bit fields below them cover all 32 bits of
    // the word.
    r.grossLocation = Bits(word, 28, 2);
    r.connectivity = Bits(word, 30, 2);
    return r;
}

JackInventory BuildJackInventory(const std::vector<std::optional<std::int32_t>>& words) {
    JackInventory inv;
    // The loop stops at whichever ends first, the answers or the item range. Extra answers are
    // ignored, and items past the end of `words` appear neither in jacks nor in failedItems.
    for (std::size_t i = 0; i < words.size() && kFirstPinItem + i <= kLastPinItem; ++i) {
        const auto item = static_cast<std::uint32_t>(kFirstPinItem + i);
        if (!words[i]) {
            inv.failedItems.push_back(item);
            continue;
        }
        const std::int32_t word = *words[i];
        // A zero word is an empty pin: it is not recorded, not counted and not listed as failed.
        if (!Usable(word) || word == 0)
            continue;
        const JackRecord r = DecodePinConfig(item, static_cast<std::uint32_t>(word));
        // A location other than rear or front still goes into jacks but counts toward neither
        // total.
        if (r.location == kLocationFront) {
            ++inv.frontJacks;
            if (r.connectivity != 1)
                inv.frontPanelPresent = true;
        } else if (r.location == kLocationRear) {
            ++inv.rearJacks;
        }
        inv.jacks.push_back(r);
    }
    // Only a count of exactly three sets this; two or four rear jacks leave it false.
    inv.rearRetasking = inv.rearJacks == 3;
    return inv;
}

JackInventory ReadJackInventory(driver::Operations& driver, std::uint32_t fixedLastWord) {
    std::vector<std::optional<std::int32_t>> words;
    for (std::uint32_t n = 0; n < driver::item::kPinConfigCount; ++n) {
        // The fixed word is cast to a signed value, so it goes through the same Usable and zero
        // checks as a driver answer.
        if (fixedLastWord && n + 1 == driver::item::kPinConfigCount) {
            words.push_back(static_cast<std::int32_t>(fixedLastWord));
            continue;
        }
        std::int32_t word = 0;
        // A failed read is kept as an empty entry, which BuildJackInventory lists under
        // failedItems with the item number kFirstPinItem + n.
        words.push_back(driver.GetPinConfig(n, word) ? std::optional<std::int32_t>(word)
                                                     : std::nullopt);
    }
    return BuildJackInventory(words);
}

// Returns the first match as a pointer into `inventory.jacks`, valid only while that inventory
// lives unchanged.
const JackRecord* FindJack(const JackInventory& inventory, std::uint32_t pinItem) {
    for (const JackRecord& r : inventory.jacks)
        if (r.pinItem == pinItem)
            return &r;
    return nullptr;
}

} // namespace speakers
