// Any text as a machine profile: parsed and validated in memory, loaded from a file (its "base"
// applied), and opened as the machine.json of an existing machine. A profile that passes gives
// every item a value of the item's exact size, and a machine opened on it answers requests of
// each item without reading past anything.
#include "vhw/DriverModel.h"
#include "vhw/ItemCatalog.h"
#include "vhw/Machine.h"
#include "vhw/Profile.h"

#include "tests/fuzz/FuzzMachine.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckItemSizes(const vhw::Profile& profile) {
    for (const auto& it : profile.items) {
        const auto shape = vhw::ShapeOf(it.set, it.item);
        Check(shape.has_value());
        if (it.set == "EAX" && it.value.empty())
            continue; // the listener starts at environment 0
        Check(it.value.size() == vhw::StoredSize(*shape));
        for (const auto& answer : it.sequence)
            Check(answer.size() == it.value.size());
    }
    if (profile.privateStatus)
        Check(profile.privateStatus->size() == 20);
    if (profile.dualState)
        Check(profile.dualState->size() == 16);
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Check(static_cast<bool>(out));
}

// Every item of the profile asked for with its own sizes, on every interface.
void AskEveryItem(vhw::Machine& machine) {
    for (const auto& device : machine.profile().devices)
        for (const auto& itf : device.interfaces)
            for (const auto& it : machine.profile().items) {
                const auto guid = vhw::GuidForSetName(it.set);
                const auto shape = vhw::ShapeOf(it.set, it.item);
                if (!guid || !shape || !shape->get)
                    continue;
                std::uint8_t header[vhw::kKsPropertyHeaderSize];
                std::memcpy(header, guid->bytes.data(), 16);
                std::memcpy(header + 16, &it.item, 4);
                std::memcpy(header + 20, &vhw::kKsGet, 4);
                std::vector<std::uint8_t> out(*shape->get);
                std::uint32_t returned = 0;
                if (machine.driver().IoControl(itf, vhw::kIoctlKsProperty, header, sizeof header,
                                               out.data(), *shape->get, &returned))
                    Check(returned <= *shape->get);
            }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path root = fuzzing::FuzzMachine("hd-m16-intel-e204").root();
    static const fs::path file = root.string() + ".fuzz-profile.json";
    static const std::string original = [] {
        std::ifstream in(root / "machine.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();

    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    vhw::Profile parsed;
    std::string error;
    const bool valid = !json.is_discarded() && vhw::ParseProfile(json, parsed, error);
    if (valid)
        CheckItemSizes(parsed);
    else
        Check(!error.empty() || json.is_discarded());

    Write(file, data, size);
    vhw::Profile loaded;
    std::string loadError;
    const bool loadedOk = vhw::LoadProfile(file.string(), loaded, loadError);
    if (loadedOk)
        CheckItemSizes(loaded);
    // Without a base, loading a file is parsing its text.
    if (!json.is_discarded() && json.is_object() && !json.contains("base"))
        Check(loadedOk == valid);

    if (valid) {
        Write(root / "machine.json", data, size);
        std::string openError;
        if (auto machine = vhw::Machine::Open(root, openError))
            AskEveryItem(*machine);
        Write(root / "machine.json", reinterpret_cast<const std::uint8_t*>(original.data()),
              original.size());
    }
    return 0;
}
