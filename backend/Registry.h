#pragma once
// The machine's registry hives: "HKCU" and "HKLM", keys and their values, compared without regard
// to ASCII case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct RegistryValue {
    std::string name;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

// "Software\\A\\" and "Software\\\\A" name the same key.
inline std::string NormaliseKeyPath(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '\\' && (out.empty() || out.back() == '\\'))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

// Key paths are normalised by the caller.
class RegistryStore {
  public:
    virtual ~RegistryStore() = default;

    virtual bool KeyExists(const std::string& hive, const std::string& key) = 0;
    virtual bool CreateKey(const std::string& hive, const std::string& key) = 0;
    virtual bool SetValue(const std::string& hive, const std::string& key,
                          const RegistryValue& value) = 0;
    virtual std::optional<RegistryValue> GetValue(const std::string& hive, const std::string& key,
                                                  const std::string& name) = 0;
    // 1 deleted, 0 no such value, -1 failure.
    virtual int DeleteValue(const std::string& hive, const std::string& key,
                            const std::string& name) = 0;
    // The key's value names and types in the order they were first written; data left empty,
    // as enumeration reads no data and a key may hold large blocks.
    virtual std::vector<RegistryValue> ListValueNames(const std::string& hive,
                                                      const std::string& key) = 0;

  protected:
    RegistryStore() = default;
    RegistryStore(const RegistryStore&) = default;
    RegistryStore& operator=(const RegistryStore&) = default;
};

} // namespace backend
