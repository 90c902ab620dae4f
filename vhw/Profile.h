#pragma once
// A machine profile: one simulated PC with the maker's codec, as described by a JSON file.
// Sections that later subsystems read stay available through `raw`.
#include "backend/Drive.h"
#include "backend/SystemInfo.h"
#include "vhw/AudioSpec.h"
#include "vhw/Bytes.h"
#include "vhw/MixerSpec.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vhw {

using backend::Folders;
using backend::OsInfo;

enum class InterfaceRole { Rear, Front };

struct DeviceInterfaceSpec {
    std::string reference; // last path component, e.g. "wave", "rearlineoutwave"
    std::string path;      // full interface path, derived from the instance id
    InterfaceRole role = InterfaceRole::Rear;
};

struct DeviceSpec {
    std::string instanceId;
    bool answers = true; // false: a device whose driver is not ours
    std::vector<DeviceInterfaceSpec> interfaces;
};

enum Access : std::uint8_t { kAccessGet = 1, kAccessSet = 2 };

struct ItemSpec {
    std::string set;
    std::uint32_t item = 0;
    Bytes value; // initial value, stored size
    std::uint8_t access = kAccessGet | kAccessSet;
    std::vector<Bytes> sequence; // scripted GET answers, the last one repeating
};

struct RegistrySeed {
    std::string hive; // "HKCU" or "HKLM"
    std::string key, name;
    std::uint32_t type = 0;
    Bytes data;
};

struct FileSeed {
    std::string path; // Windows path
    Bytes content;
};

struct Profile {
    std::string name, description;
    OsInfo os;
    Folders folders;
    std::vector<DeviceSpec> devices;
    std::vector<ItemSpec> items;
    std::map<std::pair<std::string, std::uint32_t>, Bytes> basicSupport;
    std::optional<Bytes> privateStatus; // 20 bytes
    std::optional<Bytes> dualState;     // 16 bytes
    AudioSpec audio;
    std::vector<RegistrySeed> registry;
    std::vector<FileSeed> files;
    std::vector<MixerDeviceSpec> mixers;
    nlohmann::json raw;
};

// Parses and validates; on failure `error` names the offending field.
bool ParseProfile(const nlohmann::json& json, Profile& out, std::string& error);

// Loads a shipped profile by name or a JSON file by path, applying its "base" profile first.
bool LoadProfile(const std::string& nameOrPath, Profile& out, std::string& error);
bool LoadProfileJson(const std::string& nameOrPath, nlohmann::json& out, std::string& error);

std::vector<std::string> ShippedProfileNames();
std::string DefaultProfileName();

// Interface path of a device interface, as the device enumeration reports it.
std::string MakeInterfacePath(const std::string& instanceId, const std::string& reference);

} // namespace vhw
