// The driver data file: 8-byte records {tag 0x0713, id, value}; record 12 holds the dual-output
// setting, 1 when dual output is on (the in-memory flag is the inverse).
#include "driver/Operations.h"

#include "platform/File.h"
#include "platform/Paths.h"

#include <cstring>

namespace driver {
namespace {

constexpr std::uint16_t kRecordTag = 0x0713;
constexpr std::uint16_t kDualRecordId = 12;

struct Record {
    std::uint16_t tag, id;
    std::uint32_t value;
};
static_assert(sizeof(Record) == 8);

// Reads records until the end, a short read, a foreign tag, or the dual record. True when the
// dual record was found (the file position is then just past it).
bool ScanForDualRecord(platform::FileHandle& file, Record& found) {
    for (;;) {
        Record r{};
        platform::DWORD read = 0;
        if (!file.Read(&r, sizeof r, &read) || read != sizeof r)
            return false;
        if (r.tag != kRecordTag)
            return false;
        if (r.id == kDualRecordId) {
            found = r;
            return true;
        }
    }
}

} // namespace

std::string DriverDataFilePath() {
    return platform::GetSystemDirectory() + "\\Drivers\\CVNHDAUD.DAT";
}

int Operations::LoadDualStateFromFile(bool advancePageEnabled) {
    if (!advancePageEnabled)
        return 0;
    auto file =
        platform::FileHandle::Open(DriverDataFilePath(), platform::Disposition::OpenExisting, true);
    Record r{};
    if (file.IsValid() && ScanForDualRecord(file, r))
        dualState_[0] = r.value == 0 ? 1 : 0;
    else
        dualState_[0] = 1;
    return 1;
}

int Operations::SaveDualStateToFile() {
    auto file =
        platform::FileHandle::Open(DriverDataFilePath(), platform::Disposition::OpenAlways, true);
    if (!file.IsValid())
        return 0;
    const std::uint32_t value = dualState_[0] == 0 ? 1 : 0;
    Record r{};
    if (ScanForDualRecord(file, r)) {
        if (!file.Seek(-4, platform::SeekOrigin::Current))
            return 0;
        platform::DWORD written = 0;
        return file.Write(&value, 4, &written) && written == 4;
    }
    // The new record goes where the scan stopped: after the last whole record, so that a
    // truncated record at the end is overwritten instead of misaligning the new one.
    auto pos = file.Seek(0, platform::SeekOrigin::Current);
    if (!pos)
        return 0;
    if (*pos % sizeof(Record) != 0 &&
        !file.Seek(static_cast<std::int64_t>(*pos - *pos % sizeof(Record)),
                   platform::SeekOrigin::Begin))
        return 0;
    const Record fresh{kRecordTag, kDualRecordId, value};
    platform::DWORD written = 0;
    return file.Write(&fresh, sizeof fresh, &written) && written == sizeof fresh;
}

} // namespace driver
