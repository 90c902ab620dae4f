/*
 * Keeps a machine's state in one SQLite file: driver items keyed by set, item and interface, named
 * state blobs, and registry keys and values. Open connects and sets WAL mode. It then either
 * creates the tables or checks an existing file's size, page alignment and table count. Writes go
 * through Write, which runs its body inside a BEGIN IMMEDIATE transaction under the object's
 * mutex; nested writes join the outer transaction. Reads take the mutex directly. Result codes
 * reach Note, which turns damage or lock contention into a problem text that Problem returns;
 * unless quiet_ is set, it also prints that text once to standard error.
 */
#include "vhw/MachineDb.h"

#include "vhw/ItemCatalog.h"
#include "vhw/SqlStatement.h"

#include <sqlite3.h>

#include <cstdio>
#include <utility>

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
// This must match the four tables in kSchema. PrepareTables compares the count found in an
// existing file against it.
constexpr int kTableCount = 4;

// How long a write waits for another process's write lock: long enough for any write of the
// machine to end, short enough that a stuck holder is noticed; once a wait was in vain, later
// writes only look.
constexpr int kLockWaitMs = 3000;
// After a BEGIN that timed out on a busy lock, the next write waits only this long. Each later
// write then costs a tenth of a second rather than three seconds while the holder stays stuck.
constexpr int kStalledLockWaitMs = 100;

constexpr const char* kRemake = "remake the machine with: cvmachine create PROFILE --root DIR";

// Every stored value has the size its item takes; anything else is damage, refused like a request
// of the wrong size.
bool FitsItem(const std::string& set, std::uint32_t item, std::size_t size) {
    // A set and item with no shape fit no size, so unknown items can be neither stored nor read.
    const auto shape = ShapeOf(set, item);
    return shape && size == StoredSize(*shape);
}

bool IsDamage(int result) {
    // The low byte is the primary code. Extended codes such as SQLITE_CORRUPT_VTAB or
    // SQLITE_BUSY_SNAPSHOT share it with their primary code.
    const int primary = result & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int result) {
    const int primary = result & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// An existing store must be there and hold something: SQLite takes an empty file for a new
// database, and would answer every question about it with "nothing". (Only looked at, never
// opened here: closing another descriptor of the file would drop the locks SQLite holds on it in
// this process.)
bool LooksLikeStore(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    const std::string name = file.filename().string();
    if (status.type() == std::filesystem::file_type::not_found) {
        error = "the machine is damaged: it has no " + name + " (" + kRemake + ")";
        return false;
    }
    if (ec || !std::filesystem::is_regular_file(status)) {
        error = "cannot use " + file.string() + (ec ? ": " + ec.message() : ": not a file");
        return false;
    }
    // A zero-byte file and a size that cannot be read both end the open here.
    if (std::filesystem::file_size(file, ec) == 0 || ec) {
        error = "the machine is damaged: " + name + " is empty (" + kRemake + ")";
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<MachineDb> MachineDb::Open(const std::filesystem::path& file, std::string& error,
                                           OpenMode mode) {
    // Only an existing store is checked beforehand. Create mode lets SQLite make the file.
    if (mode == OpenMode::Existing && !LooksLikeStore(file, error))
        return nullptr;
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX |
                      (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even on failure, so it is closed here. A null
        // handle means allocation failed, and closing null does nothing.
        error = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // This is also the wait that Write restores after each BEGIN.
    sqlite3_busy_timeout(db, kLockWaitMs);
    std::unique_ptr<MachineDb> m(new MachineDb(db, file));
    // What goes wrong while opening is the caller's to report.
    m->quiet_ = true;
    // On failure m goes out of scope, and its destructor closes the connection.
    if (!m->PrepareTables(mode, error))
        return nullptr;
    m->quiet_ = false;
    return m;
}

bool MachineDb::PrepareTables(OpenMode mode, std::string& error) {
    // Note records damage or busy as the problem. For other codes, SQLite's last message describes
    // the failure instead.
    const auto fail = [&](int result) {
        Note(result);
        error = Problem();
        if (error.empty())
            error = "cannot prepare " + file_.string() + ": " + sqlite3_errmsg(db_);
        return false;
    };
    // WAL lets readers go on while another process writes. Asking which mode the file is in only
    // reads; a store of ours is in WAL mode from the start.
    std::string journalMode;
    {
        Statement journal(db_, "PRAGMA journal_mode");
        const int rc = journal.Step();
        if (rc != SQLITE_ROW)
            return fail(rc);
        journalMode = journal.Text(0);
    }
    // Switching to WAL needs a write, so it is skipped when the file is already in WAL mode. That
    // way, opening an existing store takes no write lock.
    if (journalMode != "wal" && !Exec("PRAGMA journal_mode=WAL"))
        return fail(sqlite3_errcode(db_));
    // The synchronous setting belongs to the connection, so it is applied on every open.
    if (!Exec("PRAGMA synchronous=NORMAL"))
        return fail(sqlite3_errcode(db_));
    if (mode == OpenMode::Existing) {
        // A store of whole pages, with the tables every store has from its making: nothing to
        // write, so no write lock is needed.
        std::int64_t pageSize = 0, tableCount = 0;
        {
            Statement page(db_, "PRAGMA page_size");
            const int rc = page.Step();
            if (rc != SQLITE_ROW)
                return fail(rc);
            pageSize = page.Int(0);
        }
        {
            Statement tables(db_, "SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                  "name IN ('items','state','reg_keys','reg_values')");
            const int rc = tables.Step();
            if (rc != SQLITE_ROW)
                return fail(rc);
            tableCount = tables.Int(0);
        }
        std::error_code ec;
        const auto size = std::filesystem::file_size(file_, ec);
        // The check is on whole pages. For example, with 4096-byte pages, a 12288-byte file passes
        // and a 12000-byte one is reported as cut short.
        if (pageSize <= 0 || ec || size % static_cast<std::uintmax_t>(pageSize) != 0) {
            error = "the machine is damaged: " + file_.filename().string() + " is cut short (" +
                    kRemake + ")";
            return false;
        }
        if (tableCount != kTableCount) {
            error = "the machine is damaged: " + file_.filename().string() + " lacks its tables (" +
                    kRemake + ")";
            return false;
        }
        return true;
    }
    // Create mode makes the tables inside a write transaction. IF NOT EXISTS lets this run on a
    // file that already has them.
    if (!Write([&] { return Exec(kSchema); }))
        return fail(sqlite3_errcode(db_));
    return true;
}

MachineDb::~MachineDb() {
    sqlite3_close(db_);
}

void MachineDb::Note(int result) {
    // CheckIntegrity and the read methods call Note while they already hold mutex_, so this lock
    // has to allow re-entry from the same thread.
    std::lock_guard lock(mutex_);
    bool* reported = nullptr;
    // Damage overwrites the problem and stays marked in damaged_. Other codes, SQLITE_DONE and
    // SQLITE_OK included, leave problem_ as it was.
    if (IsDamage(result)) {
        problem_ = "the machine is damaged: " + file_.filename().string() + " is corrupt (" +
                   sqlite3_errstr(result) + "; " + kRemake + ")";
        damaged_ = true;
        reported = &damageReported_;
    } else if (IsBusy(result)) {
        problem_ = "the machine is busy: another program holds the write lock of " +
                   file_.string() + " and has not let go of it";
        reported = &busyReported_;
    }
    // Said once on standard error, so that a program that cannot show it still leaves it there.
    if (reported && !*reported && !quiet_) {
        std::fprintf(stderr, "virtual machine: %s\n", problem_.c_str());
        *reported = true;
    }
}

std::string MachineDb::Problem() {
    std::lock_guard lock(mutex_);
    return problem_;
}

bool MachineDb::Done(Statement& s) {
    const int rc = s.Step();
    // SQLITE_ROW also counts as success, so a statement whose first step yields a row is accepted.
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    return Failed(rc);
}

bool MachineDb::CheckIntegrity(std::string& error) {
    std::lock_guard lock(mutex_);
    // Quiet while checking: a failure here goes back to the caller instead of being printed.
    const bool wasQuiet = std::exchange(quiet_, true);
    // quick_check(1) stops at the first problem, so the first row is either "ok" or a description
    // of it.
    Statement s(db_, "PRAGMA quick_check(1)");
    const int rc = s.Step();
    const bool ok = rc == SQLITE_ROW && s.Text(0) == "ok";
    if (!ok)
        Note(rc == SQLITE_ROW ? SQLITE_CORRUPT : rc);
    quiet_ = wasQuiet;
    if (ok)
        return true;
    error = Problem();
    if (error.empty())
        error = "cannot check " + file_.string() + ": " + sqlite3_errmsg(db_);
    return false;
}

bool MachineDb::Exec(const std::string& sql) {
    std::lock_guard lock(mutex_);
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Failed(rc);
}

bool MachineDb::Write(const std::function<bool()>& body) {
    std::lock_guard lock(mutex_);
    // A nested call, such as CreateKey inside Build's Transaction, runs in the enclosing
    // transaction without its own BEGIN or COMMIT. Its result goes to the enclosing body.
    if (inTransaction_)
        return body();
    // Each write says afresh what stood in its way; damage stays said.
    if (!damaged_)
        problem_.clear();
    sqlite3_busy_timeout(db_, stalled_ ? kStalledLockWaitMs : kLockWaitMs);
    // IMMEDIATE takes the write lock up front. A busy lock is therefore met here, under the
    // timeout, and never partway through the body.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Back to the full wait for the body's statements and for reads.
    sqlite3_busy_timeout(db_, kLockWaitMs);
    if (rc != SQLITE_OK) {
        // Remembered so that the next write waits only kStalledLockWaitMs.
        stalled_ = IsBusy(rc);
        return Failed(rc);
    }
    // A BEGIN that succeeds ends the stall, so the next write waits the full time again.
    stalled_ = false;
    inTransaction_ = true;
    const bool ok = body();
    inTransaction_ = false;
    if (!ok) {
        // The body may have stopped on a SQLite error, so its last code is noted before rolling
        // back.
        Note(sqlite3_errcode(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Note(rc);
        // A failed COMMIT is rolled back so that the connection does not stay inside a
        // transaction.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool MachineDb::Transaction(const std::function<bool(sqlite3*)>& body) {
    // The body gets the raw handle and runs under Write's locking and transaction, joining an
    // outer one if there is one.
    return Write([&] { return body(db_); });
}

bool MachineDb::Query(const std::function<bool(sqlite3*)>& body) {
    std::lock_guard lock(mutex_);
    // The body runs under the mutex only, with no transaction around it.
    return body(db_);
}

bool MachineDb::InsertItem(const std::string& set, std::uint32_t item, const std::string& iface,
                           const Bytes& value, std::uint8_t access) {
    // A value of the wrong size is rejected before any lock or transaction is taken.
    if (!FitsItem(set, item, value.size()))
        return false;
    return Write([&] {
        Statement s(db_, "INSERT OR REPLACE INTO items(set_name,item,iface,value,access) "
                         "VALUES(?,?,?,?,?)");
        return Done(s.Bind(1, set)
                        .Bind(2, std::int64_t{item})
                        .Bind(3, iface)
                        .Bind(4, value)
                        .Bind(5, std::int64_t{access}));
    });
}

bool MachineDb::GetItem(const std::string& set, std::uint32_t item, const std::string& iface,
                        Bytes& value, std::uint8_t* access) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT value, access FROM items WHERE set_name=? AND item=? AND iface=?");
    s.Bind(1, set).Bind(2, std::int64_t{item}).Bind(3, iface);
    const int rc = s.Step();
    // A missing item steps to SQLITE_DONE, which goes to Failed like any other result other than a
    // row.
    if (rc != SQLITE_ROW)
        return Failed(rc);
    Bytes stored = s.Blob(0);
    // A stored value of the wrong size is refused, and value is left untouched.
    if (!FitsItem(set, item, stored.size()))
        return false;
    value = std::move(stored);
    if (access)
        *access = static_cast<std::uint8_t>(s.Int(1));
    return true;
}

std::optional<std::size_t> MachineDb::StoredItemSize(const std::string& set, std::uint32_t item,
                                                     const std::string& iface) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT length(value) FROM items WHERE set_name=? AND item=? AND iface=?");
    s.Bind(1, set).Bind(2, std::int64_t{item}).Bind(3, iface);
    const int rc = s.Step();
    if (rc != SQLITE_ROW) {
        Note(rc);
        return std::nullopt;
    }
    // length() gives the blob's byte count, so the size is known without reading the value.
    return static_cast<std::size_t>(s.Int(0));
}

bool MachineDb::PutItem(const std::string& set, std::uint32_t item, const std::string& iface,
                        const Bytes& value) {
    // A plain overwrite through UpdateItem. The item must already exist and the new value must fit
    // its shape.
    return UpdateItem(set, item, iface, [&](Bytes& v) {
        v = value;
        return true;
    });
}

bool MachineDb::UpdateItem(const std::string& set, std::uint32_t item, const std::string& iface,
                           const std::function<bool(Bytes&)>& change) {
    return Write([&] {
        Bytes v;
        // The read runs inside the same transaction, so change sees the current value. A missing
        // item, a refusal from change or a new value of the wrong size rolls everything back.
        if (!GetItem(set, item, iface, v) || !change(v) || !FitsItem(set, item, v.size()))
            return false;
        Statement s(db_, "UPDATE items SET value=? WHERE set_name=? AND item=? AND iface=?");
        return Done(s.Bind(1, v).Bind(2, set).Bind(3, std::int64_t{item}).Bind(4, iface)) &&
               sqlite3_changes(db_) == 1;
    });
}

std::optional<Bytes> MachineDb::GetState(const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT value FROM state WHERE name=?");
    s.Bind(1, name);
    const int rc = s.Step();
    // A missing entry yields SQLITE_DONE, which Note leaves unrecorded, and the caller sees
    // nullopt.
    if (rc != SQLITE_ROW) {
        Note(rc);
        return std::nullopt;
    }
    return s.Blob(0);
}

bool MachineDb::PutState(const std::string& name, const Bytes& value) {
    return Write([&] {
        Statement s(db_, "INSERT OR REPLACE INTO state(name,value) VALUES(?,?)");
        return Done(s.Bind(1, name).Bind(2, value));
    });
}

bool MachineDb::KeyExists(const std::string& hive, const std::string& key) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT 1 FROM reg_keys WHERE hive=? AND path=?");
    s.Bind(1, hive).Bind(2, key);
    const int rc = s.Step();
    return rc == SQLITE_ROW || Failed(rc);
}

bool MachineDb::CreateKey(const std::string& hive, const std::string& key) {
    return Write([&] {
        // Every ancestor exists too, as on the real registry.
        std::string path;
        std::size_t pos = 0;
        // For example, the key A\B\C inserts A, then A\B, then A\B\C. Because pos may equal the
        // size, the last segment is always reached, and an empty key inserts the empty path.
        while (pos <= key.size()) {
            std::size_t end = key.find('\\', pos);
            if (end == std::string::npos)
                end = key.size();
            path = key.substr(0, end);
            // OR IGNORE makes an ancestor that already exists no error. Paths compare without
            // case, so a and A are one key.
            Statement s(db_, "INSERT OR IGNORE INTO reg_keys(hive,path) VALUES(?,?)");
            if (!Done(s.Bind(1, hive).Bind(2, path)))
                return false;
            pos = end + 1;
        }
        return true;
    });
}

bool MachineDb::SetValue(const std::string& hive, const std::string& key,
                         const RegistryValue& value) {
    return Write([&] {
        // KeyExists takes the mutex again from inside Write's lock.
        if (!KeyExists(hive, key))
            return false;
        // Keep the row (and so the enumeration position) of a value that is overwritten.
        Statement upd(db_,
                      "UPDATE reg_values SET type=?, data=? WHERE hive=? AND path=? AND name=?");
        if (!Done(upd.Bind(1, std::int64_t{value.type})
                      .Bind(2, value.data)
                      .Bind(3, hive)
                      .Bind(4, key)
                      .Bind(5, value.name)))
            return false;
        // One updated row means the value already existed. Otherwise the insert gives the new row
        // the next id, which places it last in ListValueNames.
        if (sqlite3_changes(db_) == 1)
            return true;
        Statement ins(db_, "INSERT INTO reg_values(hive,path,name,type,data) VALUES(?,?,?,?,?)");
        return Done(ins.Bind(1, hive)
                        .Bind(2, key)
                        .Bind(3, value.name)
                        .Bind(4, std::int64_t{value.type})
                        .Bind(5, value.data));
    });
}

std::optional<RegistryValue> MachineDb::GetValue(const std::string& hive, const std::string& key,
                                                 const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT name, type, data FROM reg_values WHERE hive=? AND path=? AND name=?");
    s.Bind(1, hive).Bind(2, key).Bind(3, name);
    const int rc = s.Step();
    if (rc != SQLITE_ROW) {
        Note(rc);
        return std::nullopt;
    }
    return RegistryValue{s.Text(0), static_cast<std::uint32_t>(s.Int(1)), s.Blob(2)};
}

int MachineDb::DeleteValue(const std::string& hive, const std::string& key,
                           const std::string& name) {
    // The result stays -1 when the write fails. It becomes 1 when a value was deleted and 0 when
    // there was none.
    int result = -1;
    Write([&] {
        Statement s(db_, "DELETE FROM reg_values WHERE hive=? AND path=? AND name=?");
        if (!Done(s.Bind(1, hive).Bind(2, key).Bind(3, name)))
            return false;
        result = sqlite3_changes(db_) > 0 ? 1 : 0;
        return true;
    });
    return result;
}

std::vector<RegistryValue> MachineDb::ListValueNames(const std::string& hive,
                                                     const std::string& key) {
    std::lock_guard lock(mutex_);
    std::vector<RegistryValue> out;
    // Ordering by id lists values in the order they were first set, since an overwrite keeps its
    // row.
    Statement s(db_, "SELECT name, type FROM reg_values WHERE hive=? AND path=? ORDER BY id");
    s.Bind(1, hive).Bind(2, key);
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW)
        out.push_back({s.Text(0), static_cast<std::uint32_t>(s.Int(1)), {}});
    // After the last row the code is SQLITE_DONE, which Note ignores. A damage or busy code ends
    // the list early and is recorded.
    Note(rc);
    return out;
}

} // namespace vhw
