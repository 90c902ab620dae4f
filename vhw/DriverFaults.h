#pragma once
// Faults laid on the driver for a while, so tests can watch the program meet a driver that
// refuses an item or answers it with fewer bytes than it was asked for. Nothing is stored: the
// faults live in the driver model of one process and end with it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vhw {

enum class DriverFault {
    Fail,        // every request of the item (or control code) is refused
    ShortAnswer, // a read succeeds but fills, and reports, only half of the caller's bytes
};

struct DriverFaults {
    std::map<std::pair<std::string, std::uint32_t>, DriverFault> items; // by set name and item
    std::map<std::uint32_t, DriverFault> codes;                         // the private control codes

    std::optional<DriverFault> ForItem(const std::string& set, std::uint32_t item) const {
        const auto it = items.find({set, item});
        return it == items.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<DriverFault> ForCode(std::uint32_t code) const {
        const auto it = codes.find(code);
        return it == codes.end() ? std::nullopt : std::optional(it->second);
    }
};

// Bytes a short answer gives of a read of `size` bytes.
constexpr std::uint32_t ShortAnswerSize(std::uint32_t size) {
    return size / 2;
}

} // namespace vhw
