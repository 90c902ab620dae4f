/*
 * Plays the codec driver for one machine. IoControl checks that the interface's device answers and
 * takes the model's lock. It then either routes a property request through Property to Get, Set or
 * the EAX block handlers, or answers a private control code from stored state. Every value lives
 * in the MachineDb, and a request is refused unless its buffer has exactly the catalog's size for
 * that item and direction. ReadItem and WriteItem let the machine's own tool read and replace
 * stored values without access bits or the hook's veto, and Seed fills a fresh store from the
 * profile.
 */
#include "vhw/DriverModel.h"

#include "vhw/Text.h"

#include "vhw/EaxEnvironments.h"
#include "vhw/ItemCatalog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vhw {
namespace {

constexpr std::uint32_t kEaxInitialFlags = 0x3F;

// Sample rate (Hz) → bit of the offered-rates mask.
int RateBit(std::uint32_t hz) {
    switch (hz) {
    case 44100:
        return 0;
    case 48000:
        return 1;
    case 96000:
        return 2;
    default:
        return -1;
    }
}

} // namespace

// Storage key of an item's interface: "" for sets stored once per machine and shared by both
// roles, "front" or "rear" only for per-interface sets.
std::string InterfaceKey(const std::string& set, InterfaceRole role) {
    if (!IsPerInterfaceSet(set))
        return {};
    return role == InterfaceRole::Front ? "front" : "rear";
}

const DeviceInterfaceSpec* DriverModel::FindInterface(std::string_view path,
                                                      const DeviceSpec** device) const {
    for (const auto& dev : profile_.devices)
        for (const auto& itf : dev.interfaces)
            if (EqualsIgnoreCase(itf.path, path)) {
                if (device)
                    *device = &dev;
                return &itf;
            }
    return nullptr;
}

const ItemSpec* DriverModel::SpecOf(const std::string& set, std::uint32_t item) const {
    for (const auto& it : profile_.items)
        if (it.set == set && it.item == item)
            return &it;
    return nullptr;
}

bool DriverModel::IoControl(const DeviceInterfaceSpec& itf, std::uint32_t code,
                            const std::uint8_t* in, std::uint32_t inSize, std::uint8_t* out,
                            std::uint32_t outSize, std::uint32_t* returned) {
    if (returned)
        *returned = 0;
    const DeviceSpec* device = nullptr;
    FindInterface(itf.path, &device);
    // Answered only when the interface belongs to a profile device whose answers flag is set.
    if (!device || !device->answers)
        return false;
    // One request at a time: the sequence positions and the read-then-write edits in Set and
    // EaxSet rely on this lock.
    std::lock_guard lock(mutex_);
    switch (code) {
    case kIoctlKsProperty: {
        // The input must be exactly the 24-byte header: 16 bytes of set identifier, the item at
        // offset 16 and the flags at 20. A zero output size may come with no buffer, and
        // Property's size checks decide the rest.
        if (!in || inSize != kKsPropertyHeaderSize || (outSize && !out))
            return false;
        Guid guid;
        std::memcpy(guid.bytes.data(), in, 16);
        std::uint32_t item, flags;
        std::memcpy(&item, in + 16, 4);
        std::memcpy(&flags, in + 20, 4);
        auto set = SetNameForGuid(guid);
        if (!set || !Property(itf, *set, item, flags, out, outSize))
            return false;
        // A SET returns no bytes. A GET or basic-support answer fills the whole buffer, whose size
        // was already matched.
        if (returned)
            *returned = flags == kKsSet ? 0 : outSize;
        return true;
    }
    case kIoctlPrivateStatus: {
        // Refused unless a 20-byte state is stored, no input is given and the output buffer is
        // exactly 20 bytes; the dual-state codes keep the same rule at 16.
        auto status = db_.GetState("private_status");
        if (!status || status->size() != 20 || inSize != 0 || outSize != 20 || !out)
            return false;
        std::memcpy(out, status->data(), 20);
        if (returned)
            *returned = 20;
        return true;
    }
    case kIoctlGetDualState: {
        auto dual = db_.GetState("dual_state");
        if (!dual || dual->size() != 16 || inSize != 0 || outSize != 16 || !out)
            return false;
        std::memcpy(out, dual->data(), 16);
        if (returned)
            *returned = 16;
        return true;
    }
    case kIoctlSetDualState: {
        auto dual = db_.GetState("dual_state");
        if (!dual || dual->size() != 16 || inSize != 16 || !in || outSize != 0)
            return false;
        return db_.PutState("dual_state", Bytes(in, in + 16));
    }
    default:
        return false;
    }
}

bool DriverModel::Property(const DeviceInterfaceSpec& itf, std::string_view setView,
                           std::uint32_t item, std::uint32_t flags, std::uint8_t* data,
                           std::uint32_t size) {
    const std::string set(setView);
    const std::string iface = InterfaceKey(set, itf.role);
    // Basic support is answered from the profile's table rather than the store, and only into a
    // buffer of exactly kBasicSupportSize bytes.
    if (flags == kKsBasicSupport) {
        auto it = profile_.basicSupport.find({set, item});
        if (it == profile_.basicSupport.end() || size != kBasicSupportSize)
            return false;
        std::memcpy(data, it->second.data(), kBasicSupportSize);
        return true;
    }
    if (flags == kKsGet)
        return Get(set, item, iface, data, size);
    if (flags == kKsSet)
        return Set(set, item, iface, data, size);
    return false;
}

bool DriverModel::Get(const std::string& set, std::uint32_t item, const std::string& iface,
                      std::uint8_t* data, std::uint32_t size) {
    auto shape = ShapeOf(set, item);
    // The buffer must be exactly the item's GET size, and an item without a GET shape is never
    // readable. Example: Q item 11 is read with 4 bytes though written with 2.
    if (!shape || !shape->get || *shape->get != size)
        return false;
    if (set == "EAX")
        return EaxGet(item, data, size);
    Bytes value;
    std::uint8_t access = 0;
    // Also refused when the stored value lacks the get access bit or has another size than
    // requested.
    if (!db_.GetItem(set, item, iface, value, &access) || !(access & kAccessGet) ||
        value.size() != size)
        return false;
    if (const ItemSpec* entry = SpecOf(set, item); entry && !entry->sequence.empty()) {
        // A scripted answer: each read takes the next value, the last one repeating.
        std::size_t& pos = sequencePos_[{set, item}];
        value = entry->sequence[std::min(pos, entry->sequence.size() - 1)];
        ++pos;
    }
    if (hook_)
        hook_->OnGet(set, item, iface, value);
    std::memcpy(data, value.data(), size);
    return true;
}

bool DriverModel::Set(const std::string& set, std::uint32_t item, const std::string& iface,
                      const std::uint8_t* data, std::uint32_t size) {
    auto shape = ShapeOf(set, item);
    // The SET must match the item's SET size exactly; a zero-size SET needs no data pointer.
    if (!shape || !shape->set || *shape->set != size || (size && !data))
        return false;
    const Bytes written(data, data + size);
    if (set == "EAX")
        return EaxSet(item, written);
    Bytes stored;
    std::uint8_t access = 0;
    if (!db_.GetItem(set, item, iface, stored, &access) || !(access & kAccessSet))
        return false;
    // The hook is consulted before the rate check and storage; its false leaves the stored value
    // unchanged.
    if (hook_ && !hook_->OnSet(set, item, iface, written))
        return false;
    if (set == "P" && item == 1) {
        // Only a rate the codec offers can be chosen.
        Bytes offered;
        // Example: 48000 gives bit 1, and with an offered mask of 5 (bits 0 and 2) the write is
        // refused. A rate outside the three gives -1 and is refused whenever P item 0 is stored;
        // without it any rate passes.
        const int bit = RateBit(ReadU32(written, 0));
        if (db_.GetItem("P", 0, "", offered) && (bit < 0 || !(ReadU32(offered, 0) >> bit & 1)))
            return false;
    }
    // Narrower writes (2-byte SET of a 4-byte setting) land zero-extended.
    Bytes value = written;
    // Example: a 2-byte SET of Q item 11, stored as 4 bytes, keeps its two bytes and gains two
    // zero bytes.
    value.resize(stored.size(), 0);
    if (set == "H" && item >= 16 && item <= 31 && value.size() == 20) {
        // A jack's function record: whether the jack exists and may be marked is the board's,
        // not the program's to change.
        std::copy(stored.begin() + 4, stored.begin() + 8, value.begin() + 4);
        std::copy(stored.begin() + 12, stored.begin() + 16, value.begin() + 12);
    }
    if (!db_.PutItem(set, item, iface, value))
        return false;
    if (set == "E" && (item == 1 || (item % 4 == 0 && item >= 4 && item <= 36))) {
        // Single band gains show in the whole equalizer block too.
        const std::size_t index = item == 1 ? 1 : 3 * (item / 4);
        db_.UpdateItem("E", 39, "", [&](Bytes& block) {
            WriteU32(block, 4 * index, ReadU32(written, 0));
            return true;
        });
    }
    return true;
}

bool DriverModel::EaxGet(std::uint32_t item, std::uint8_t* data, std::uint32_t size) {
    Bytes block;
    if (!db_.GetItem("EAX", 1, "", block, nullptr) || block.size() != kEaxBlockSize)
        return false;
    if (item == 1) {
        std::memcpy(data, block.data(), kEaxBlockSize);
        return true;
    }
    // Items 2..15 are the block's 4-byte words from offset 4*(item-2): item 2 at 0, item 11 at 36
    // (the environment number) and item 15 at 52 (the flags word).
    if (item < 2 || item > 15 || size != 4)
        return false;
    std::memcpy(data, block.data() + 4 * (item - 2), 4);
    return true;
}

bool DriverModel::EaxSet(std::uint32_t item, const Bytes& value) {
    return db_.UpdateItem("EAX", 1, "", [&](Bytes& block) {
        if (item == 1) {
            block = value;
            return true;
        }
        if (item == 11) {
            // Choosing an environment loads its parameters and discards earlier edits.
            const std::uint32_t env = ReadU32(value, 0);
            if (env >= kEaxEnvironmentCount)
                return false;
            // The new block keeps only the current flags word; all other words come from the
            // environment's row. Example: writing 3 yields row 3's parameters, 3 at offset 36 and
            // the old flags at 52.
            block = EaxEnvironmentBlock(env, ReadU32(block, kEaxFlagsOffset));
            return true;
        }
        if (item < 2 || item > 15)
            return false;
        std::memcpy(block.data() + 4 * (item - 2), value.data(), 4);
        return true;
    });
}

std::string DriverModel::DamageOf(const std::string& set, std::uint32_t item,
                                  const std::string& iface) {
    // Empty when the item is missing from the store or the catalog; only a stored item of the
    // wrong size counts as damage.
    const auto stored = db_.StoredItemSize(set, item, iface);
    const auto shape = ShapeOf(set, item);
    if (!stored || !shape || *stored == StoredSize(*shape))
        return {};
    return "the machine's store is damaged: " + set + " item " + std::to_string(item) + " holds " +
           std::to_string(*stored) + " bytes where the driver keeps " +
           std::to_string(StoredSize(*shape)) + " (remake the machine with cvmachine create)";
}

bool DriverModel::ReadItem(const std::string& set, std::uint32_t item, Bytes& value,
                           std::string& error) {
    if (!IsSetName(set)) {
        error = "unknown property set \"" + set + "\"";
        return false;
    }
    // The tool sees the rear copy of a per-interface set, while every other set uses the shared ""
    // key.
    std::string iface = InterfaceKey(set, InterfaceRole::Rear);
    if (set == "EAX") {
        Bytes block;
        // EAX items are slices of the one block: item 1 is all of it and item n the 4 bytes from
        // 4*(n-2), so item 3 is bytes 4..7.
        if (!db_.GetItem("EAX", 1, "", block) || item < 1 || item > 15) {
            error = DamageOf("EAX", 1, "");
            if (error.empty())
                error = "the machine's driver does not offer EAX item " + std::to_string(item);
            return false;
        }
        value = item == 1 ? block
                          : Bytes(block.begin() + 4 * (item - 2), block.begin() + 4 * (item - 1));
        return true;
    }
    if (!db_.GetItem(set, item, iface, value)) {
        error = DamageOf(set, item, iface);
        if (error.empty())
            error = "the machine's driver does not offer " + set + " item " + std::to_string(item);
        return false;
    }
    if (hook_) // what the hardware reports, as a request would see it
        hook_->OnGet(set, item, iface, value);
    return true;
}

bool DriverModel::WriteItem(const std::string& set, std::uint32_t item, const Bytes& value,
                            std::string& error) {
    Bytes old;
    // Reading first proves the item exists and gives the size the new value must keep; shapes and
    // access bits are not consulted.
    if (!ReadItem(set, item, old, error))
        return false;
    if (value.size() != old.size()) {
        error = set + " item " + std::to_string(item) + " holds " + std::to_string(old.size()) +
                " bytes, not " + std::to_string(value.size());
        return false;
    }
    const auto failed = [&](const std::string& what) {
        const std::string problem = db_.Problem();
        error = "cannot write " + what + (problem.empty() ? "" : ": " + problem);
        return false;
    };
    if (set == "EAX") {
        std::lock_guard lock(mutex_);
        return EaxSet(item, value) || failed("the listener");
    }
    bool ok = true;
    // A per-interface item is changed on every interface.
    const std::vector<std::string> ifaces = IsPerInterfaceSet(set)
                                                ? std::vector<std::string>{"rear", "front"}
                                                : std::vector<std::string>{""};
    for (const auto& iface : ifaces) {
        Bytes existing;
        // Only copies already stored are written, so no front copy appears on a machine seeded
        // without one. PutItem runs before `&& ok`, so one failure does not skip the other
        // interface.
        if (db_.GetItem(set, item, iface, existing))
            ok = db_.PutItem(set, item, iface, value) && ok;
    }
    return ok || failed(set + " item " + std::to_string(item));
}

bool DriverModel::Seed(const Profile& profile, MachineDb& db, std::string& error) {
    // Front copies of per-interface items are stored only when some device offers a front
    // interface.
    bool hasFront = false;
    for (const auto& dev : profile.devices)
        for (const auto& itf : dev.interfaces)
            hasFront = hasFront || itf.role == InterfaceRole::Front;
    for (const auto& it : profile.items) {
        Bytes value = it.value;
        // An EAX item without a profile value starts as environment 0 with kEaxInitialFlags.
        if (it.set == "EAX" && value.empty())
            value = EaxEnvironmentBlock(0, kEaxInitialFlags);
        std::vector<std::string> ifaces{InterfaceKey(it.set, InterfaceRole::Rear)};
        if (IsPerInterfaceSet(it.set) && hasFront)
            ifaces.push_back(InterfaceKey(it.set, InterfaceRole::Front));
        for (const auto& iface : ifaces)
            if (!db.InsertItem(it.set, it.item, iface, value, it.access)) {
                error = "cannot store driver item " + it.set + " " + std::to_string(it.item);
                return false;
            }
    }
    // Private states are stored only if the profile has them; without them the matching control
    // codes refuse every request.
    if (profile.privateStatus && !db.PutState("private_status", *profile.privateStatus))
        return false;
    if (profile.dualState && !db.PutState("dual_state", *profile.dualState))
        return false;
    return true;
}

} // namespace vhw
