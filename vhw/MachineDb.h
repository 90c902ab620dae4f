#pragma once
// machine.db: the simulated PC's persistent state (registry hives, driver item values, other
// machine state). Several processes share one file: WAL mode, a busy timeout, and every write
// inside BEGIN IMMEDIATE so that concurrent writers never lose each other's changes.
#include "backend/Registry.h"
#include "vhw/Bytes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace vhw {

using backend::NormaliseKeyPath;
using backend::RegistryValue;

class MachineDb final : public backend::RegistryStore {
  public:
    static std::unique_ptr<MachineDb> Open(const std::filesystem::path& file, std::string& error);
    ~MachineDb() override;
    MachineDb(const MachineDb&) = delete;
    MachineDb& operator=(const MachineDb&) = delete;

    // Driver items. `iface` is "" except for per-interface sets.
    bool InsertItem(const std::string& set, std::uint32_t item, const std::string& iface,
                    const Bytes& value, std::uint8_t access);
    bool GetItem(const std::string& set, std::uint32_t item, const std::string& iface, Bytes& value,
                 std::uint8_t* access = nullptr);
    // Replaces the value of an existing item; false when the machine has no such item.
    bool PutItem(const std::string& set, std::uint32_t item, const std::string& iface,
                 const Bytes& value);
    // Read-modify-write of one item in one transaction.
    bool UpdateItem(const std::string& set, std::uint32_t item, const std::string& iface,
                    const std::function<bool(Bytes&)>& change);

    std::optional<Bytes> GetState(const std::string& name);
    bool PutState(const std::string& name, const Bytes& value);

    // Registry hives: hive is "HKCU" or "HKLM"; key paths are normalised by the caller and
    // compared without regard to ASCII case, as are value names.
    bool KeyExists(const std::string& hive, const std::string& key) override;
    bool CreateKey(const std::string& hive, const std::string& key) override;
    bool SetValue(const std::string& hive, const std::string& key,
                  const RegistryValue& value) override;
    std::optional<RegistryValue> GetValue(const std::string& hive, const std::string& key,
                                          const std::string& name) override;
    // 1 deleted, 0 no such value, -1 failure.
    int DeleteValue(const std::string& hive, const std::string& key,
                    const std::string& name) override;
    std::vector<RegistryValue> ListValues(const std::string& hive, const std::string& key) override;

    bool Exec(const std::string& sql);

    // Other parts of the machine keep their own tables on this connection: Transaction runs
    // `body` inside BEGIN IMMEDIATE (rolled back when it returns false), Query under the lock.
    bool Transaction(const std::function<bool(sqlite3*)>& body);
    bool Query(const std::function<bool(sqlite3*)>& body);

  private:
    explicit MachineDb(sqlite3* db) : db_(db) {}
    bool Write(const std::function<bool()>& body);

    sqlite3* db_;
    std::recursive_mutex mutex_;
};

} // namespace vhw
