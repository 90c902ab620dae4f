// Any bytes as the driver data file: the dual-output record is read and then saved (first byte
// of the input picks the flag). Saving changes at most the one 8-byte record it writes, grows
// the file by at most that record, and what was saved reads back unless a record the scan does
// not understand hides it.
#include "driver/DriverClient.h"
#include "platform/File.h"

#include "tests/fuzz/FuzzMachine.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// True when a scan from the start meets only our records up to the dual record.
bool ScanReachesDualRecord(const std::vector<std::uint8_t>& file) {
    for (std::size_t at = 0; at + 8 <= file.size(); at += 8) {
        const unsigned tag = file[at] | file[at + 1] << 8;
        const unsigned id = file[at + 2] | file[at + 3] << 8;
        if (tag != 0x0713)
            return false;
        if (id == 12)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static driver::DriverClient& client = [&]() -> driver::DriverClient& {
        fuzzing::FuzzMachine("hd-m16-intel-e204");
        return *new driver::DriverClient;
    }();
    const std::string path = driver::DriverDataFilePath();
    const std::uint8_t flag = size ? data[0] & 1 : 0;
    const std::vector<std::uint8_t> before(data + (size ? 1 : 0), data + size);
    Check(platform::WriteWholeFile(path, before.data(), before.size()));

    Check(client.ops.LoadDualStateFromFile(true) == 1);
    Check(client.ops.DualState()[0] <= 1);
    client.ops.DualState()[0] = flag;
    Check(client.ops.SaveDualStateToFile() == 1);

    const auto after = platform::ReadWholeFile(path);
    Check(after.has_value());
    Check(after->size() >= before.size() && after->size() <= before.size() + 8);
    // Whatever changed lies inside one 8-byte record.
    std::size_t first = after->size(), last = 0;
    for (std::size_t i = 0; i < after->size(); ++i)
        if (i >= before.size() || (*after)[i] != before[i]) {
            first = std::min(first, i);
            last = i;
        }
    if (first < after->size())
        Check(first / 8 == last / 8);

    client.ops.DualState()[0] = 7;
    Check(client.ops.LoadDualStateFromFile(true) == 1);
    if (ScanReachesDualRecord(*after))
        Check(client.ops.DualState()[0] == flag);
    else
        Check(client.ops.DualState()[0] == 1);
    return 0;
}
