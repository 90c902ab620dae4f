#pragma once
// machine.db: the simulated PC's persistent state (registry hives, driver item values, other
// machine state). Several processes share one file: WAL mode, a busy timeout, and every write
// inside BEGIN IMMEDIATE so that concurrent writers never lose each other's changes. Reading never
// needs the write lock, and a write waits for it a few seconds at most (a fraction of a second
// after one such wait was in vain), so a process that holds it cannot stall the others.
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

class Statement;

using backend::NormaliseKeyPath;
using backend::RegistryValue;

class MachineDb final : public backend::RegistryStore {
  public:
    // Create makes a new store (or opens one); Existing opens only a file that looks like one, and
    // refuses an empty, cut-short or foreign file as damage.
    enum class OpenMode { Create, Existing };
    static std::unique_ptr<MachineDb> Open(const std::filesystem::path& file, std::string& error,
                                           OpenMode mode = OpenMode::Existing);
    ~MachineDb() override;
    MachineDb(const MachineDb&) = delete;
    MachineDb& operator=(const MachineDb&) = delete;

    // Driver items. `iface` is "" except for per-interface sets. A value of another size than the
    // item takes is neither stored nor read: GetItem answers false for it as for a missing item.
    bool InsertItem(const std::string& set, std::uint32_t item, const std::string& iface,
                    const Bytes& value, std::uint8_t access);
    bool GetItem(const std::string& set, std::uint32_t item, const std::string& iface, Bytes& value,
                 std::uint8_t* access = nullptr);
    // Replaces the value of an existing item; false when the machine has no such item.
    bool PutItem(const std::string& set, std::uint32_t item, const std::string& iface,
                 const Bytes& value);
    // The size of the stored value whatever it is, so that damage can be told from absence.
    std::optional<std::size_t> StoredItemSize(const std::string& set, std::uint32_t item,
                                              const std::string& iface);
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
    std::vector<RegistryValue> ListValueNames(const std::string& hive,
                                              const std::string& key) override;

    bool Exec(const std::string& sql);

    // SQLite's own check of every page; false with what it found.
    bool CheckIntegrity(std::string& error);
    // Why the last write or read failed when the store was at fault (damaged or held by another
    // process), in words; "" when it was not.
    std::string Problem();

    // Other parts of the machine keep their own tables on this connection: Transaction runs
    // `body` inside BEGIN IMMEDIATE (rolled back when it returns false), Query under the lock.
    bool Transaction(const std::function<bool(sqlite3*)>& body);
    bool Query(const std::function<bool(sqlite3*)>& body);

  private:
    MachineDb(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
    bool PrepareTables(OpenMode mode, std::string& error);
    // Writes nest: a write inside another's body joins its transaction.
    bool Write(const std::function<bool()>& body);
    // Remembers (and reports once) a result that says the store is damaged or busy.
    void Note(int result);
    bool Failed(int result) {
        Note(result);
        return false;
    }
    bool Done(Statement& s);

    sqlite3* db_;
    std::filesystem::path file_;
    std::recursive_mutex mutex_;
    bool inTransaction_ = false;
    bool stalled_ = false; // the last wait for the write lock was in vain
    bool damaged_ = false;
    bool damageReported_ = false;
    bool busyReported_ = false;
    bool quiet_ = false; // notes problems without telling standard error
    std::string problem_;
};

} // namespace vhw
