// Property requests and private control codes into the driver model, the way the program sends
// them: through the platform's device calls on the machine's interfaces. Each input is a run of
// requests: mostly well-formed headers of the driver's sets and items with sizes near the
// item's, now and then anything. Buffers are exactly as large as the sizes given, so a read or
// write past them stops the run; the count of bytes returned never exceeds the buffer.
#include "platform/DeviceIo.h"
#include "platform/Guid.h"
#include "vhw/DriverModel.h"
#include "vhw/ItemCatalog.h"

#include "tests/fuzz/FuzzMachine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::DWORD;

// Aborting makes the fuzzer record the input as a crash; every property the run asserts goes
// through here.
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Collects the device path of each interface of each present device in the audio interface class,
// in enumeration order.
std::vector<std::string> InterfacePaths() {
    std::vector<std::string> paths;
    const auto list = platform::DeviceInfoList::ForClass(
        platform::KSCATEGORY_AUDIO, platform::DIGCF_PRESENT | platform::DIGCF_DEVICEINTERFACE);
    platform::DeviceInfo device;
    for (DWORD d = 0; list.EnumDevice(d, device); ++d) {
        platform::DeviceInterfaceData itf;
        for (DWORD k = 0; list.EnumInterface(device, k, itf); ++k) {
            DWORD required = 0;
            // The first call, with no buffer, only learns the size. The path text starts 4 bytes
            // into the detail, so a detail of 4 bytes or fewer adds no path.
            list.GetInterfaceDetail(itf, nullptr, 0, &required);
            std::vector<std::uint8_t> detail(required);
            if (required > 4 && list.GetInterfaceDetail(itf, detail.data(), required, nullptr))
                paths.emplace_back(reinterpret_cast<const char*>(detail.data() + 4));
        }
    }
    return paths;
}

// A heap block of exactly `size` bytes (none for 0), so that the sanitizer sees any byte past it.
std::unique_ptr<std::uint8_t[]> Block(DWORD size) {
    return size ? std::make_unique<std::uint8_t[]>(size) : nullptr;
}

constexpr const char* kSets[] = {"EAX", "A", "B", "C", "E", "F", "G", "H", "I",
                                 "J",   "K", "L", "M", "N", "O", "P", "Q", "R"};

void PropertyRequest(platform::DeviceHandle& device, FuzzedDataProvider& in) {
    // One request in eight sends 0 to 40 arbitrary header bytes. The set, item and flags are still
    // drawn, because the output size below follows them.
    const bool anyHeader = in.ConsumeIntegralInRange(0, 7) == 0;
    const std::string set = in.PickValueInArray(kSets);
    const std::uint32_t item = in.ConsumeIntegralInRange(0, 4) == 0
                                   ? in.ConsumeIntegral<std::uint32_t>()
                                   : in.ConsumeIntegralInRange<std::uint32_t>(0, 70);
    static constexpr std::uint32_t kFlags[] = {vhw::kKsGet, vhw::kKsSet, vhw::kKsBasicSupport};
    const std::uint32_t flags = in.ConsumeIntegralInRange(0, 9) == 0
                                    ? in.ConsumeIntegral<std::uint32_t>()
                                    : in.PickValueInArray(kFlags);

    const DWORD inSize =
        anyHeader ? in.ConsumeIntegralInRange<DWORD>(0, 40) : DWORD{vhw::kKsPropertyHeaderSize};
    auto header = Block(inSize);
    // Block zero-fills its bytes, so if the input runs out before inSize bytes, the rest of the
    // header stays zero.
    if (anyHeader) {
        const auto bytes = in.ConsumeBytes<std::uint8_t>(inSize);
        std::copy(bytes.begin(), bytes.end(), header.get());
    } else {
        // The well-formed header is the set's 16 GUID bytes, then the item at offset 16 and the
        // flags at offset 20.
        const auto guid = vhw::GuidForSetName(set);
        std::memcpy(header.get(), guid->bytes.data(), 16);
        std::memcpy(header.get() + 16, &item, 4);
        std::memcpy(header.get() + 20, &flags, 4);
    }

    // The item's own size most of the time, else one near it or any.
    DWORD outSize = 0;
    const auto shape = vhw::ShapeOf(set, item);
    // A set request takes the item's set size, and any other flags value takes its get size. With
    // an unknown item or no such size, own is empty and 4 stands in.
    const auto own = !shape ? std::nullopt : flags == vhw::kKsSet ? shape->set : shape->get;
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
    case 1:
        outSize = flags == vhw::kKsBasicSupport ? vhw::kBasicSupportSize : own.value_or(4);
        break;
    case 2:
        // DWORD arithmetic wraps. An own of 8 gives 6 to 10, but an own of 0 with a draw of 0
        // gives 0xFFFFFFFE, which the cap below turns into 0.
        outSize = own.value_or(4) + in.ConsumeIntegralInRange<DWORD>(0, 4) - 2;
        break;
    default:
        outSize = in.ConsumeIntegralInRange<DWORD>(0, 300);
        break;
    }
    if (outSize > 4096)
        outSize = 0;
    auto out = Block(outSize);
    // The output block starts with input bytes, so a set request carries a value to write.
    const auto value = in.ConsumeBytes<std::uint8_t>(outSize);
    if (out)
        std::copy(value.begin(), value.end(), out.get());
    // This start value is above any outSize (at most 4096), so a call that never writes the count
    // fails the check.
    DWORD returned = 0xFFFFFFFF;
    const bool ok = device.IoControl(platform::IOCTL_KS_PROPERTY, header.get(), inSize, out.get(),
                                     outSize, &returned);
    Check(returned <= outSize);
    if (!ok)
        Check(returned == 0);
}

// Sends a listed private code, or any code one time in eight. Half the time each buffer has the
// size that code expects, otherwise 0 to 40 bytes.
void PrivateCode(platform::DeviceHandle& device, FuzzedDataProvider& in) {
    static constexpr DWORD kCodes[] = {vhw::kIoctlPrivateStatus, vhw::kIoctlGetDualState,
                                       vhw::kIoctlSetDualState, 0x1DDC9C};
    const DWORD code = in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeIntegral<DWORD>()
                                                            : in.PickValueInArray(kCodes);
    // Only the set-dual-state code gets its expected input of 16 bytes. The status code gets 20
    // output bytes, get-dual-state 16, and the rest none.
    const DWORD inSize = in.ConsumeBool() ? (code == vhw::kIoctlSetDualState ? 16 : 0)
                                          : in.ConsumeIntegralInRange<DWORD>(0, 40);
    const DWORD outSize = in.ConsumeBool() ? (code == vhw::kIoctlPrivateStatus  ? 20
                                              : code == vhw::kIoctlGetDualState ? 16
                                                                                : 0)
                                           : in.ConsumeIntegralInRange<DWORD>(0, 40);
    auto input = Block(inSize);
    const auto bytes = in.ConsumeBytes<std::uint8_t>(inSize);
    if (input)
        std::copy(bytes.begin(), bytes.end(), input.get());
    auto out = Block(outSize);
    DWORD returned = 0xFFFFFFFF;
    const bool ok = device.IoControl(code, input.get(), inSize, out.get(), outSize, &returned);
    Check(returned <= outSize);
    if (!ok)
        Check(returned == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma operator makes the machine before its interfaces are listed. Being static, both
    // happen once per process, and an empty list aborts every input.
    static const std::vector<std::string> paths =
        (fuzzing::FuzzMachine("hd-m16-intel-e204"), InterfacePaths());
    if (paths.empty())
        std::abort();
    FuzzedDataProvider in(data, size);
    // Each input sends up to 16 requests, each on a freshly opened handle to an interface the
    // input picks; one in six is a private code.
    for (int k = 0; k < 16 && in.remaining_bytes() > 0; ++k) {
        const std::string& path =
            paths[in.ConsumeIntegralInRange<std::size_t>(0, paths.size() - 1)];
        platform::DeviceHandle device = platform::DeviceHandle::Open(path.c_str());
        Check(device.IsValid());
        if (in.ConsumeIntegralInRange(0, 5) == 0)
            PrivateCode(device, in);
        else
            PropertyRequest(device, in);
    }
    return 0;
}
