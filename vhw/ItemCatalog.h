#pragma once
// The codec driver's property items: which set names exist, their wire identifiers and the
// exact byte size the driver accepts for each item and direction.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vhw {

struct Guid {
    std::array<std::uint8_t, 16> bytes{};
    bool operator==(const Guid&) const = default;
};

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" into the in-memory (mixed-endian) layout.
std::optional<Guid> ParseGuid(std::string_view text);

// Short set names: "EAX", "A".."R" (no "D").
std::optional<std::string_view> SetNameForGuid(const Guid& guid);
std::optional<Guid> GuidForSetName(std::string_view name);
bool IsSetName(std::string_view name);

// Accepted data sizes; nullopt when the driver never takes that direction for the item.
struct ItemShape {
    std::optional<std::uint32_t> get;
    std::optional<std::uint32_t> set;
};
std::optional<ItemShape> ShapeOf(std::string_view setName, std::uint32_t item);

// Size of the value the machine stores for an item (the GET size, else the SET size).
std::uint32_t StoredSize(const ItemShape& shape);

// Set L is kept per device interface (rear line out, front headphone).
inline bool IsPerInterfaceSet(std::string_view setName) {
    return setName == "L";
}

constexpr std::uint32_t kBasicSupportSize = 40;

} // namespace vhw
