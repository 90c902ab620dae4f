/*
 * Keeps the current value of each mixer control of the machine in machine.db and the windows that
 * listen for changes on each device. Until a control is first written, reads fall back to the
 * profile's initial value. Find walks the device specs to locate a control, and both Read and
 * Write start from it, so an id the profile lacks is refused before the database is touched. Write
 * validates the values with Check before storing them. Every writing method creates the tables
 * inside its own transaction, while reads never create them.
 */
#include "vhw/MixerModel.h"

#include "vhw/SqlStatement.h"

#include <algorithm>

namespace vhw {
namespace {

// Made by the first write, so that reading a machine never needs a write lock.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS mixer_values(control_id INTEGER PRIMARY KEY, value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS mixer_listeners(
  id INTEGER PRIMARY KEY AUTOINCREMENT, device INTEGER NOT NULL, window INTEGER NOT NULL,
  process INTEGER NOT NULL);
)SQL";

// IF NOT EXISTS lets this run at the start of every write transaction. A failure here makes the
// transaction body return false, so the write is rolled back.
bool MakeSchema(sqlite3* db) {
    return sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Each value takes 4 bytes at offset 4*i, so {3, 7} becomes 8 bytes with 7 at offset 4. Read
// decodes them with the same layout.
Bytes Pack(const std::vector<std::uint32_t>& values) {
    Bytes b;
    for (std::size_t i = 0; i < values.size(); ++i)
        WriteU32(b, 4 * i, values[i]);
    return b;
}

} // namespace

// Searches devices, then destinations, then a destination's own controls before its sources, and
// returns the first match. For a destination's own control the source index is empty and the line
// pointer is the destination itself. The pointers refer into devices_.
std::optional<MixerControlLocation> MixerModel::Find(std::uint32_t controlId) const {
    for (std::size_t d = 0; d < devices_.size(); ++d) {
        for (std::size_t t = 0; t < devices_[d].destinations.size(); ++t) {
            const MixerLineSpec& dst = devices_[d].destinations[t];
            for (const auto& c : dst.controls)
                if (c.id == controlId)
                    return MixerControlLocation{d, t, std::nullopt, &dst, &c};
            for (std::size_t s = 0; s < dst.sources.size(); ++s)
                for (const auto& c : dst.sources[s].controls)
                    if (c.id == controlId)
                        return MixerControlLocation{d, t, s, &dst.sources[s], &c};
        }
    }
    return std::nullopt;
}

bool MixerModel::Read(std::uint32_t controlId, std::vector<std::uint32_t>& values) {
    auto where = Find(controlId);
    if (!where)
        return false;
    const MixerControlSpec& c = *where->control;
    // The profile's initial value is the answer when nothing is stored or when the stored blob has
    // the wrong length.
    values = c.initial;
    db_.Query([&](sqlite3* db) {
        Statement s(db, "SELECT value FROM mixer_values WHERE control_id=?");
        s.Bind(1, std::int64_t{controlId});
        if (s.Step() == SQLITE_ROW) {
            const Bytes b = s.Blob(0);
            // A value stored for another shape of the control (an older profile) is ignored.
            if (b.size() == 4 * c.ValueCount())
                for (std::size_t i = 0; i < values.size(); ++i)
                    values[i] = ReadU32(b, 4 * i);
        }
        // The query always reports success, so Read answers true whenever the profile has the
        // control.
        return true;
    });
    return true;
}

bool MixerModel::Check(const MixerControlSpec& c, const std::vector<std::uint32_t>& values,
                       std::string& error) const {
    // The count must match the control's shape. For example, one value given to a two-channel
    // volume fails here.
    if (values.size() != c.ValueCount()) {
        error = "control " + std::to_string(c.id) + " takes " + std::to_string(c.ValueCount()) +
                (c.IsList() ? " item flags" : " channel values");
        return false;
    }
    for (std::uint32_t v : values) {
        if (v < c.minimum || v > c.maximum) {
            error = "control " + std::to_string(c.id) + " takes values " +
                    std::to_string(c.minimum) + ".." + std::to_string(c.maximum);
            return false;
        }
    }
    // For a list control each value is one item's flag. With minimum 0 and maximum 1, {0,1,0}
    // passes, while {1,1,0} and {0,0,0} fail.
    if (c.IsList() && std::count(values.begin(), values.end(), 1u) != 1) {
        error = "control " + std::to_string(c.id) + " selects exactly one item";
        return false;
    }
    return true;
}

bool MixerModel::Write(std::uint32_t controlId, const std::vector<std::uint32_t>& values,
                       std::string& error) {
    auto where = Find(controlId);
    if (!where) {
        error = "the machine has no mixer control " + std::to_string(controlId);
        return false;
    }
    if (!Check(*where->control, values, error))
        return false;
    // The table creation and the insert share one transaction. The control id is the primary key,
    // so INSERT OR REPLACE keeps one row per control.
    const bool stored = db_.Transaction([&](sqlite3* db) {
        return MakeSchema(db) &&
               Statement(db, "INSERT OR REPLACE INTO mixer_values(control_id, value) VALUES(?,?)")
                   .Bind(1, std::int64_t{controlId})
                   .Bind(2, Pack(values))
                   .Run();
    });
    if (!stored)
        error = "cannot store the value in machine.db";
    return stored;
}

std::int64_t MixerModel::AddListener(std::size_t device, std::uint64_t window,
                                     std::int64_t process) {
    // The id stays 0 when the transaction fails, which tells the caller nothing was added, since
    // AUTOINCREMENT ids start at 1.
    std::int64_t id = 0;
    db_.Transaction([&](sqlite3* db) {
        if (!MakeSchema(db) ||
            !Statement(db, "INSERT INTO mixer_listeners(device, window, process) VALUES(?,?,?)")
                 .Bind(1, static_cast<std::int64_t>(device))
                 .Bind(2, static_cast<std::int64_t>(window))
                 .Bind(3, process)
                 .Run())
            return false;
        // The id is read inside the body, right after this insert and before the transaction ends.
        id = sqlite3_last_insert_rowid(db);
        return true;
    });
    return id;
}

bool MixerModel::RemoveListener(std::int64_t id) {
    // Deleting an id that is not there still succeeds, because no rows are affected. Creating the
    // tables lets removal run even before any listener was added.
    return db_.Transaction([&](sqlite3* db) {
        return MakeSchema(db) &&
               Statement(db, "DELETE FROM mixer_listeners WHERE id=?").Bind(1, id).Run();
    });
}

std::vector<MixerListener> MixerModel::Listeners(std::size_t device) {
    std::vector<MixerListener> out;
    db_.Query([&](sqlite3* db) {
        Statement s(db,
                    "SELECT id, window, process FROM mixer_listeners WHERE device=? ORDER BY id");
        s.Bind(1, static_cast<std::int64_t>(device));
        // Rows come back in id order, which is the order of registration. The device field is
        // filled from the argument.
        while (s.Step() == SQLITE_ROW)
            out.push_back({s.Int(0), device, static_cast<std::uint64_t>(s.Int(1)), s.Int(2)});
        return true;
    });
    return out;
}

} // namespace vhw
