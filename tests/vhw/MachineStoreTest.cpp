// machine.db under trouble: another process holding its write lock stalls no reader and no
// writer for long, and a damaged store is reported as damaged, never taken for an empty machine.
#include "vhw/Machine.h"

#include "tests/support/TempMachine.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Each test starts from a machine freshly made at folder_/machine from the profile named
// ac97-m12-ich5.
class MachineStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing_support::MakeTempFolder("store");
        root_ = folder_ / "machine";
        std::string error;
        ASSERT_TRUE(vhw::Machine::Create("ac97-m12-ich5", root_, error)) << error;
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_, root_;
};

// Another process's connection, holding the write lock as a stuck writer would.
class WriteLockHolder {
  public:
    // Opens a second SQLite connection and runs BEGIN IMMEDIATE, which takes the write lock at
    // once rather than at the first write. held_ records whether that worked, so tests can assert
    // it before relying on the lock.
    explicit WriteLockHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // ROLLBACK ends the transaction and releases the lock before the connection closes. Its result
    // is ignored.
    ~WriteLockHolder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // Copying is deleted so that no two holders ever close the same connection.
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;
    bool held() const { return held_; }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// Open and ReadItem must both succeed while another connection holds the write lock.
TEST_F(MachineStoreTest, AHeldWriteLockStallsNoReader) {
    WriteLockHolder holder(root_ / "machine.db");
    ASSERT_TRUE(holder.held());
    std::string error;
    auto machine = vhw::Machine::Open(root_, error);
    ASSERT_TRUE(machine) << "opening must not need the write lock: " << error;
    vhw::Bytes value;
    EXPECT_TRUE(machine->driver().ReadItem("I", 0, value, error)) << error;

    // Writes wait a bounded while, then say why they failed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Every one of the repeated writes must fail and report "busy" through Problem(), so the
        // same reason is seen on each attempt.
        EXPECT_FALSE(machine->db().PutState("probe", {1}));
        EXPECT_NE(machine->db().Problem().find("busy"), std::string::npos)
            << machine->db().Problem();
    }
    // The driver's item write goes through the same store and reports "busy" in its own error
    // string.
    EXPECT_FALSE(machine->driver().WriteItem("I", 1, vhw::Bytes(4, 0), error));
    EXPECT_NE(error.find("busy"), std::string::npos) << error;
}

// The lock lives only in the inner block. After the holder's destructor rolls back, the same
// Machine writes again and Problem() is empty, so an earlier busy failure is not left behind.
TEST_F(MachineStoreTest, WritesGoOnOnceTheLockIsLetGo) {
    std::string error;
    auto machine = vhw::Machine::Open(root_, error);
    ASSERT_TRUE(machine) << error;
    {
        WriteLockHolder holder(root_ / "machine.db");
        ASSERT_TRUE(holder.held());
        EXPECT_FALSE(machine->db().PutState("probe", {1}));
    }
    EXPECT_TRUE(machine->db().PutState("probe", {2}));
    EXPECT_EQ(machine->db().GetState("probe"), vhw::Bytes{2});
    EXPECT_EQ(machine->db().Problem(), "");
}

struct DamageCase {
    const char* what;
    std::function<void(const fs::path& db)> damage;
};

// Opens the file for reading and writing without truncation, so only count bytes from offset from
// change. The rest of the file stays as it was.
void Overwrite(const fs::path& file, std::uintmax_t from, std::uintmax_t count, char with) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(from));
    const std::string bytes(count, with);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each case remakes the machine over root_ (allowed without replace because root_ holds a machine)
// and damages machine.db in one way. Open must then fail with "damaged" and name cvmachine create.
TEST_F(MachineStoreTest, ADamagedStoreIsReportedAsDamaged) {
    const DamageCase cases[] = {
        {"emptied", [](const fs::path& db) { fs::resize_file(db, 0); }},
        {"gone", [](const fs::path& db) { fs::remove(db); }},
        {"not a database",
         [](const fs::path& db) { std::ofstream(db, std::ios::trunc) << std::string(8192, 'x'); }},
        {"cut short", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) - 100); }},
        {"pages overwritten",
         [](const fs::path& db) {
             // Everything after the first page (the schema) is garbage.
             Overwrite(db, 4096, fs::file_size(db) - 4096, '\x5A');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ASSERT_TRUE(vhw::Machine::Create("ac97-m12-ich5", root_, error)) << error;
        c.damage(root_ / "machine.db");
        EXPECT_FALSE(vhw::Machine::Open(root_, error));
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
        EXPECT_NE(error.find("cvmachine create"), std::string::npos) << error;
    }
}

} // namespace
