/*
 * Tracks the universal jack's pending detections in a 12-byte machine.db record: one bit per
 * connector, plus a 64-bit start time split into two words. Start marks a connector pending and
 * clears the done item. Plugged does the same, but only while automatic mode is on. Advance runs
 * later with the devices plugged at that moment; once the wait is over, it writes each pending
 * connector's function, empties the record and sets the done item.
 */
#include "vhw/UajDetection.h"

namespace vhw {
namespace {

constexpr const char* kPendingState = "uaj.detect";

Bytes Word(std::uint16_t v) {
    return LittleEndian(v, 2);
}

} // namespace

UajDetection::Pending UajDetection::Load(MachineDb& db) {
    Pending p;
    // A record of any other size reads as nothing pending.
    if (const auto s = db.GetState(kPendingState); s && s->size() == 12) {
        p.connectors = ReadU32(*s, 0);
        p.since = ReadU32(*s, 4) | std::uint64_t{ReadU32(*s, 8)} << 32;
    }
    return p;
}

void UajDetection::Save(MachineDb& db, const Pending& p) {
    Bytes b;
    WriteU32(b, 0, p.connectors);
    WriteU32(b, 4, static_cast<std::uint32_t>(p.since));
    WriteU32(b, 8, static_cast<std::uint32_t>(p.since >> 32));
    db.PutState(kPendingState, b);
}

void UajDetection::Start(MachineDb& db, std::size_t connector, std::uint64_t nowMs) {
    if (connector > 1)
        return;
    Pending p = Load(db);
    p.connectors |= 1u << connector;
    // Both connectors share one start time, so a second request also restarts the wait of a
    // connector already pending.
    p.since = nowMs; // a new request takes its whole time again
    Save(db, p);
    db.PutItem("G", kUajDoneItem, "", Word(0));
}

void UajDetection::Plugged(MachineDb& db, std::size_t connector, std::uint64_t nowMs) {
    Bytes mode;
    // Automatic mode counts as on when either of the item's first two bytes is nonzero.
    if (db.GetItem("G", kUajAutoModeItem, "", mode) && mode.size() >= 2 && (mode[0] | mode[1]))
        Start(db, connector, nowMs);
}

bool UajDetection::Advance(MachineDb& db, const std::array<DeviceKind, 2>& plugged,
                           std::uint64_t nowMs) {
    Pending p = Load(db);
    // A clock behind the start (the host started again) means the time has long passed.
    if (p.connectors == 0 || (nowMs >= p.since && nowMs - p.since < detectMs_))
        return false;
    for (std::size_t c = 0; c < 2; ++c)
        if (p.connectors & (1u << c))
            if (const auto function = UajFunctionOf(plugged[c]))
                db.PutItem("G", kUajFunctionFirstItem + static_cast<std::uint32_t>(c), "",
                           Word(*function));
    Save(db, {});
    db.PutItem("G", kUajDoneItem, "", Word(1));
    return true;
}

} // namespace vhw
