#include "vhw/MachineDb.h"

#include "vhw/SqlStatement.h"

#include <sqlite3.h>

#include <thread>

namespace vhw {
namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS items(
  set_name TEXT NOT NULL, item INTEGER NOT NULL, iface TEXT NOT NULL,
  value BLOB NOT NULL, access INTEGER NOT NULL,
  PRIMARY KEY(set_name, item, iface));
CREATE TABLE IF NOT EXISTS state(name TEXT PRIMARY KEY, value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS reg_keys(
  hive TEXT NOT NULL, path TEXT NOT NULL COLLATE NOCASE, PRIMARY KEY(hive, path));
CREATE TABLE IF NOT EXISTS reg_values(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  hive TEXT NOT NULL, path TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE,
  type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(hive, path, name));
)SQL";

} // namespace

std::unique_ptr<MachineDb> MachineDb::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 15000);
    std::unique_ptr<MachineDb> m(new MachineDb(db));
    // WAL lets readers go on while another process writes.
    if (!m->Exec("PRAGMA journal_mode=WAL") || !m->Exec("PRAGMA synchronous=NORMAL") ||
        !m->Write([&] { return m->Exec(kSchema); })) {
        error = "cannot prepare " + file.string() + ": " + sqlite3_errmsg(db);
        return nullptr;
    }
    return m;
}

MachineDb::~MachineDb() {
    sqlite3_close(db_);
}

bool MachineDb::Exec(const std::string& sql) {
    std::lock_guard lock(mutex_);
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool MachineDb::Write(const std::function<bool()>& body) {
    std::lock_guard lock(mutex_);
    // The busy timeout covers lock waits; retry the rare case where BEGIN itself reports BUSY.
    for (int attempt = 0;; ++attempt) {
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            break;
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || attempt > 50)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!body()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool MachineDb::Transaction(const std::function<bool(sqlite3*)>& body) {
    return Write([&] { return body(db_); });
}

bool MachineDb::Query(const std::function<bool(sqlite3*)>& body) {
    std::lock_guard lock(mutex_);
    return body(db_);
}

bool MachineDb::InsertItem(const std::string& set, std::uint32_t item, const std::string& iface,
                           const Bytes& value, std::uint8_t access) {
    return Write([&] {
        Statement s(db_, "INSERT OR REPLACE INTO items(set_name,item,iface,value,access) "
                         "VALUES(?,?,?,?,?)");
        return s.Bind(1, set)
            .Bind(2, std::int64_t{item})
            .Bind(3, iface)
            .Bind(4, value)
            .Bind(5, std::int64_t{access})
            .Run();
    });
}

bool MachineDb::GetItem(const std::string& set, std::uint32_t item, const std::string& iface,
                        Bytes& value, std::uint8_t* access) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT value, access FROM items WHERE set_name=? AND item=? AND iface=?");
    s.Bind(1, set).Bind(2, std::int64_t{item}).Bind(3, iface);
    if (s.Step() != SQLITE_ROW)
        return false;
    value = s.Blob(0);
    if (access)
        *access = static_cast<std::uint8_t>(s.Int(1));
    return true;
}

bool MachineDb::PutItem(const std::string& set, std::uint32_t item, const std::string& iface,
                        const Bytes& value) {
    return UpdateItem(set, item, iface, [&](Bytes& v) {
        v = value;
        return true;
    });
}

bool MachineDb::UpdateItem(const std::string& set, std::uint32_t item, const std::string& iface,
                           const std::function<bool(Bytes&)>& change) {
    return Write([&] {
        Bytes v;
        if (!GetItem(set, item, iface, v) || !change(v))
            return false;
        Statement s(db_, "UPDATE items SET value=? WHERE set_name=? AND item=? AND iface=?");
        return s.Bind(1, v).Bind(2, set).Bind(3, std::int64_t{item}).Bind(4, iface).Run() &&
               sqlite3_changes(db_) == 1;
    });
}

std::optional<Bytes> MachineDb::GetState(const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT value FROM state WHERE name=?");
    s.Bind(1, name);
    if (s.Step() != SQLITE_ROW)
        return std::nullopt;
    return s.Blob(0);
}

bool MachineDb::PutState(const std::string& name, const Bytes& value) {
    return Write([&] {
        Statement s(db_, "INSERT OR REPLACE INTO state(name,value) VALUES(?,?)");
        return s.Bind(1, name).Bind(2, value).Run();
    });
}

bool MachineDb::KeyExists(const std::string& hive, const std::string& key) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT 1 FROM reg_keys WHERE hive=? AND path=?");
    s.Bind(1, hive).Bind(2, key);
    return s.Step() == SQLITE_ROW;
}

bool MachineDb::CreateKey(const std::string& hive, const std::string& key) {
    return Write([&] {
        // Every ancestor exists too, as on the real registry.
        std::string path;
        std::size_t pos = 0;
        while (pos <= key.size()) {
            std::size_t end = key.find('\\', pos);
            if (end == std::string::npos)
                end = key.size();
            path = key.substr(0, end);
            Statement s(db_, "INSERT OR IGNORE INTO reg_keys(hive,path) VALUES(?,?)");
            if (!s.Bind(1, hive).Bind(2, path).Run())
                return false;
            pos = end + 1;
        }
        return true;
    });
}

bool MachineDb::SetValue(const std::string& hive, const std::string& key,
                         const RegistryValue& value) {
    return Write([&] {
        if (!KeyExists(hive, key))
            return false;
        // Keep the row (and so the enumeration position) of a value that is overwritten.
        Statement upd(db_,
                      "UPDATE reg_values SET type=?, data=? WHERE hive=? AND path=? AND name=?");
        if (!upd.Bind(1, std::int64_t{value.type})
                 .Bind(2, value.data)
                 .Bind(3, hive)
                 .Bind(4, key)
                 .Bind(5, value.name)
                 .Run())
            return false;
        if (sqlite3_changes(db_) == 1)
            return true;
        Statement ins(db_, "INSERT INTO reg_values(hive,path,name,type,data) VALUES(?,?,?,?,?)");
        return ins.Bind(1, hive)
            .Bind(2, key)
            .Bind(3, value.name)
            .Bind(4, std::int64_t{value.type})
            .Bind(5, value.data)
            .Run();
    });
}

std::optional<RegistryValue> MachineDb::GetValue(const std::string& hive, const std::string& key,
                                                 const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT name, type, data FROM reg_values WHERE hive=? AND path=? AND name=?");
    s.Bind(1, hive).Bind(2, key).Bind(3, name);
    if (s.Step() != SQLITE_ROW)
        return std::nullopt;
    return RegistryValue{s.Text(0), static_cast<std::uint32_t>(s.Int(1)), s.Blob(2)};
}

int MachineDb::DeleteValue(const std::string& hive, const std::string& key,
                           const std::string& name) {
    int result = -1;
    Write([&] {
        Statement s(db_, "DELETE FROM reg_values WHERE hive=? AND path=? AND name=?");
        if (!s.Bind(1, hive).Bind(2, key).Bind(3, name).Run())
            return false;
        result = sqlite3_changes(db_) > 0 ? 1 : 0;
        return true;
    });
    return result;
}

std::vector<RegistryValue> MachineDb::ListValues(const std::string& hive, const std::string& key) {
    std::lock_guard lock(mutex_);
    std::vector<RegistryValue> out;
    Statement s(db_, "SELECT name, type, data FROM reg_values WHERE hive=? AND path=? ORDER BY id");
    s.Bind(1, hive).Bind(2, key);
    while (s.Step() == SQLITE_ROW)
        out.push_back({s.Text(0), static_cast<std::uint32_t>(s.Int(1)), s.Blob(2)});
    return out;
}

} // namespace vhw
