// The machine's registry: Windows semantics for keys, values and caller buffers, and nothing
// lost when several processes write at once.
#include "platform/Registry.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

// Passed to posix_spawn below so each helper process inherits this process's environment.
extern char** environ;

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Each test gets its own TempMachine built from MinimalAc97Profile(); SetUp ends the test with the
// machine's error text if it did not come up.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(machine_.ok()) << machine_.error(); }
    testing_support::TempMachine machine_{testing_support::MinimalAc97Profile()};
};

TEST_F(RegistryTest, KeysAreCaseInsensitiveAndTrailingBackslashesDoNotMatter) {
    RegistryKey key;
    // Opened before anything exists, so not found; the Create below then uses different letter
    // case and a trailing backslash, and the Open after it spells the path in capitals.
    EXPECT_EQ(RegistryKey::Open(RootKey::CurrentUser, "Software\\Corvane\\InitAP", key),
              ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegistryKey::Create(RootKey::CurrentUser, "Software\\Corvane\\InitAp\\", key),
              ERROR_SUCCESS);
    ASSERT_EQ(key.SetDword("Flag", 7), ERROR_SUCCESS);

    RegistryKey same;
    ASSERT_EQ(RegistryKey::Open(RootKey::CurrentUser, "SOFTWARE\\corvane\\INITAP", same),
              ERROR_SUCCESS);
    // size is the byte capacity of v going in; type is filled with the stored value's type, and
    // querying as "flag" also checks that value names ignore case.
    DWORD v = 0, size = 4, type = 0;
    ASSERT_EQ(same.QueryValue("flag", &type, &v, &size), ERROR_SUCCESS);
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(type, REG_DWORD);
    // Parents exist; the other hive does not share keys.
    EXPECT_EQ(RegistryKey::Open(RootKey::CurrentUser, "Software\\Corvane", same), ERROR_SUCCESS);
    EXPECT_EQ(RegistryKey::Open(RootKey::LocalMachine, "Software\\Corvane\\InitAP", same),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, CallerBuffersMissingValuesAndDeletes) {
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio\\EQ", key),
              ERROR_SUCCESS);
    // 120 bytes, only the first three non-zero.
    const std::uint8_t record[120] = {1, 2, 3};
    ASSERT_EQ(key.SetValue("Rock", REG_BINARY, record, 120), ERROR_SUCCESS);

    std::uint8_t small[56];
    // Filling with 0xAA shows whether the failed query below copied any bytes.
    std::memset(small, 0xAA, sizeof small);
    // 56 is less than the stored 120, so the query reports ERROR_MORE_DATA.
    DWORD size = sizeof small;
    EXPECT_EQ(key.QueryValue("Rock", nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(small[0], 0xAA) << "a value longer than the buffer is not read";

    std::uint8_t big[200] = {};
    // size goes in as 200 and comes back as 120, the stored length.
    size = sizeof big;
    ASSERT_EQ(key.QueryValue("Rock", nullptr, big, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 120u);
    EXPECT_EQ(big[2], 3);

    DWORD def = 42;
    size = 4;
    EXPECT_EQ(key.QueryValue("Missing", nullptr, &def, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(def, 42u) << "a pre-loaded default stays";
    EXPECT_TRUE(key.ValueExists("rock"));
    // A REG_DWORD value given only 3 bytes is rejected.
    EXPECT_EQ(key.SetValue("Bad", REG_DWORD, record, 3), ERROR_INVALID_PARAMETER);
    // Deleting by another case succeeds; the second delete finds nothing.
    EXPECT_EQ(key.DeleteValue("ROCK"), ERROR_SUCCESS);
    EXPECT_EQ(key.DeleteValue("Rock"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.ValueExists("Rock"));
}

TEST_F(RegistryTest, EnumerationKeepsOrderAndHonoursTheNameBuffer) {
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RootKey::CurrentUser, "Software\\Enum", key), ERROR_SUCCESS);
    // 40 characters do not fit the 33-byte buffer (32 characters plus terminator), so index 1
    // reports ERROR_MORE_DATA.
    const std::string longName(40, 'n');
    for (const std::string& name : {std::string("First"), longName, std::string("Third")})
        ASSERT_EQ(key.SetDword(name, 1), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDword("First", 2), ERROR_SUCCESS); // rewriting keeps the position

    char name[33];
    // length carries the buffer size in and the name length without terminator out (5 for
    // "First"), so it is reset before each call.
    DWORD length = sizeof name;
    ASSERT_EQ(key.EnumValue(0, name, &length), ERROR_SUCCESS);
    EXPECT_STREQ(name, "First");
    EXPECT_EQ(length, 5u);
    length = sizeof name;
    EXPECT_EQ(key.EnumValue(1, name, &length), ERROR_MORE_DATA);
    length = sizeof name;
    ASSERT_EQ(key.EnumValue(2, name, &length), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Third");
    length = sizeof name;
    // Index 3 is past the three values.
    EXPECT_EQ(key.EnumValue(3, name, &length), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
    const std::string helper = (testing_support::BinaryFolder() / "corvane_test_helper").string();
    const std::string root = machine_.root().string();
    // Each helper is told to write 150 values, 300 in all; the checks below expect value prefix+i
    // to hold i under Software\Shared.
    constexpr int kEach = 150;
    pid_t pids[2] = {};
    const char* prefixes[2] = {"a", "b"};
    // Both helpers are spawned before either is waited for, so their writes overlap.
    for (int i = 0; i < 2; ++i) {
        const std::string count = std::to_string(kEach);
        char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>("reg-write"),
                        const_cast<char*>(root.c_str()),   const_cast<char*>(prefixes[i]),
                        const_cast<char*>(count.c_str()),  nullptr};
        ASSERT_EQ(posix_spawn(&pids[i], helper.c_str(), nullptr, nullptr, argv, environ), 0);
    }
    for (pid_t pid : pids) {
        int status = 0;
        // Each child must exit normally with status 0 before the registry is read.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Open(RootKey::CurrentUser, "Software\\Shared", key), ERROR_SUCCESS);
    for (const char* prefix : prefixes)
        for (int i = 0; i < kEach; ++i) {
            // 0xFFFF is none of the indexes 0 to 149, so a value left unread cannot pass the
            // equality check.
            DWORD v = 0xFFFF, size = 4;
            ASSERT_EQ(key.QueryValue(prefix + std::to_string(i), nullptr, &v, &size), ERROR_SUCCESS)
                << prefix << i;
            EXPECT_EQ(v, static_cast<DWORD>(i));
        }
}

} // namespace
