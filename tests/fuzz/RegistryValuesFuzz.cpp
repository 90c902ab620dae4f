// Registry values of every type and size through the registry stand-in, as a sequence of writes,
// reads with buffers of every size, enumerations and deletions. A value written reads back
// whole with its type; a buffer too small is refused and left untouched; names enumerate within
// the caller's buffer.
#include "platform/Registry.h"

#include "tests/fuzz/FuzzMachine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Every byte of a buffer starts as this value, so any byte a call writes shows up.
constexpr std::uint8_t kGuard = 0xA5;

// A caller's buffer of exactly `size` bytes behind guard bytes that must stay as they are.
struct GuardedBuffer {
    // There are 8 guard bytes on each side. Size 5 gives 21 bytes, with the caller's bytes at 8 to
    // 12, and Untouched checks those too.
    explicit GuardedBuffer(std::size_t size) : bytes(size + 16, kGuard), size(size) {}
    std::uint8_t* data() { return bytes.data() + 8; }
    bool GuardsIntact() const {
        return std::all_of(bytes.begin(), bytes.begin() + 8, [](auto b) { return b == kGuard; }) &&
               std::all_of(bytes.end() - 8, bytes.end(), [](auto b) { return b == kGuard; });
    }
    bool Untouched() const {
        return std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == kGuard; });
    }
    std::vector<std::uint8_t> bytes;
    std::size_t size;
};

// Value names as a program passes them: C strings.
std::string Name(FuzzedDataProvider& in) {
    std::string name = in.ConsumeRandomLengthString(40);
    // NULs are removed so the std::string matches the C string the key receives.
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    return name;
}

DWORD Type(FuzzedDataProvider& in) {
    // Half the time the type is any 32-bit number, not just a listed one.
    static constexpr DWORD kTypes[] = {REG_NONE, REG_SZ, 2, REG_BINARY, REG_DWORD, 5, 7, 11};
    return in.ConsumeBool() ? in.PickValueInArray(kTypes) : in.ConsumeIntegral<DWORD>();
}

void WriteAndReadBack(RegistryKey& key, FuzzedDataProvider& in, std::set<std::string>& written) {
    const std::string name = Name(in);
    const DWORD type = Type(in);
    // Mostly the sizes programs store, now and then a large block.
    const auto size = in.ConsumeIntegralInRange(0, 15) == 0
                          ? in.ConsumeIntegralInRange<std::size_t>(0, 1 << 17)
                          : in.ConsumeIntegralInRange<std::size_t>(0, 600);
    std::vector<std::uint8_t> value = in.ConsumeBytes<std::uint8_t>(size);
    // ConsumeBytes returns fewer bytes once input runs out. Padding keeps the value exactly size
    // bytes, which the read-back checks compare against.
    value.resize(size, 0x5A);
    const LONG set = key.SetValue(name, type, value.empty() ? nullptr : value.data(),
                                  static_cast<DWORD>(value.size()));
    // A REG_DWORD of any size other than 4 must be refused and is not recorded in written.
    if (type == REG_DWORD && size != 4) {
        Check(set == ERROR_INVALID_PARAMETER);
        return;
    }
    Check(set == ERROR_SUCCESS);
    written.insert(name);

    DWORD gotType = 0xFFFFFFFF, gotSize = 0;
    // A query with no data buffer reports only the type and the size.
    Check(key.QueryValue(name, &gotType, nullptr, &gotSize) == ERROR_SUCCESS);
    Check(gotType == type && gotSize == size);
    Check(key.ValueExists(name));

    GuardedBuffer exact(size);
    DWORD exactSize = static_cast<DWORD>(size);
    Check(key.QueryValue(name, &gotType, exact.data(), &exactSize) == ERROR_SUCCESS);
    Check(exactSize == size && exact.GuardsIntact());
    Check(std::equal(value.begin(), value.end(), exact.data()));

    // A buffer at least one byte short must get ERROR_MORE_DATA and the needed size, with not one
    // byte written.
    if (size > 0) {
        const auto smaller = in.ConsumeIntegralInRange<std::size_t>(0, size - 1);
        GuardedBuffer shortBuffer(smaller);
        DWORD shortSize = static_cast<DWORD>(smaller);
        Check(key.QueryValue(name, nullptr, shortBuffer.data(), &shortSize) == ERROR_MORE_DATA);
        Check(shortSize == size && shortBuffer.Untouched());
    }
}

void Enumerate(const RegistryKey& key, FuzzedDataProvider& in,
               const std::set<std::string>& written) {
    std::size_t found = 0;
    // Indexes stop at ERROR_NO_MORE_ITEMS or after 256, each with a fresh capacity of 0 to 48
    // bytes.
    for (DWORD index = 0; index < 256; ++index) {
        const auto capacity = in.ConsumeIntegralInRange<std::size_t>(0, 48);
        GuardedBuffer name(capacity);
        DWORD nameSize = static_cast<DWORD>(capacity);
        DWORD type = 0;
        const LONG r = key.EnumValue(index, reinterpret_cast<char*>(name.data()), &nameSize, &type);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        Check(name.GuardsIntact());
        if (r == ERROR_MORE_DATA) {
            Check(name.Untouched() || capacity == 0);
            continue;
        }
        Check(r == ERROR_SUCCESS);
        // The reported size excludes the terminating NUL, so a capacity of 6 holds at most a
        // 5-character name.
        Check(nameSize < capacity && name.data()[nameSize] == 0);
        found += written.count(std::string(reinterpret_cast<char*>(name.data()), nameSize));
    }
    (void)found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzMachine("ac97-m12-ich5");
    FuzzedDataProvider in(data, size);
    // Two roots times four key names give eight keys that are shared across inputs.
    const RootKey root = in.ConsumeBool() ? RootKey::CurrentUser : RootKey::LocalMachine;
    const std::string path =
        "Software\\Fuzz\\Key" + std::to_string(in.ConsumeIntegralInRange(0, 3));
    RegistryKey key;
    Check(RegistryKey::Create(root, path, key) == ERROR_SUCCESS);

    std::set<std::string> written;
    // Each input takes up to 12 steps; half of them write and read back, a quarter enumerate and a
    // quarter delete.
    for (int step = 0; step < 12 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
        case 1:
            WriteAndReadBack(key, in, written);
            break;
        case 2:
            Enumerate(key, in, written);
            break;
        case 3: {
            const std::string name = Name(in);
            const bool existed = key.ValueExists(name);
            // A delete succeeds exactly when the value existed, and afterwards the value is gone
            // either way.
            Check((key.DeleteValue(name) == ERROR_SUCCESS) == existed);
            Check(!key.ValueExists(name));
            written.erase(name);
            break;
        }
        }
    }
    // The hive stays small however long the run.
    for (const std::string& name : written)
        key.DeleteValue(name);
    return 0;
}
