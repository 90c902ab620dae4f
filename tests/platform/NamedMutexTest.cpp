/*
 * Tests NamedMutex, a lock on a name kept as a file in a folder. CreateInFolder gives an object
 * that may hold the lock, and it sets existed when another holder already had the lock.
 * LockFileName maps names to file names. Some tests start the test helper as a second process on
 * the same name, so the lock is checked across processes, objects, moves and process exit.
 */
#include "platform/NamedMutex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr std::string_view kName = "Unique_09843307-0172-0019-0027-00000125";

class NamedMutexTest : public ::testing::Test {
  protected:
    // The folder is named by pid and test name, so tests do not share locks. folder_ is not
    // created here, so CreateInFolder has to make it.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("mutex-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        folder_ = root_ / "locks";
    }
    void TearDown() override { fs::remove_all(root_); }

    NamedMutex Take(std::string_view name, bool& existed) {
        return NamedMutex::CreateInFolder(folder_, name, existed);
    }

    // Starts the test helper beside this executable; 0 when it cannot start.
    static pid_t StartHelper(const char* mode, std::string_view name, const fs::path& folder,
                             const posix_spawn_file_actions_t* actions = nullptr) {
        // The helper is located through /proc/self/exe, so it is found beside this binary whatever
        // the working folder is.
        const fs::path helper =
            fs::read_symlink("/proc/self/exe").parent_path() / "corvane_test_helper";
        const std::string program = helper.string(), folderText = folder.string(), n(name);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(mode),
                        const_cast<char*>(folderText.c_str()), const_cast<char*>(n.c_str()),
                        nullptr};
        pid_t pid = 0;
        return ::posix_spawn(&pid, program.c_str(), actions, nullptr, argv, environ) == 0 ? pid : 0;
    }

    // Returns -1 when there is no child, the wait fails or the child died by a signal. A real exit
    // code is never negative, so -1 cannot clash with one.
    static int ExitCodeOf(pid_t pid) {
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int RunHelper(const char* mode, std::string_view name) {
        return ExitCodeOf(StartHelper(mode, name, folder_));
    }

    fs::path root_;
    fs::path folder_;
};

TEST_F(NamedMutexTest, AnotherProcessSeesItHeldUntilReleased) {
    bool existed = true;
    {
        NamedMutex held = Take(kName, existed);
        ASSERT_FALSE(existed);
        ASSERT_TRUE(held.IsHeld());
        EXPECT_EQ(RunHelper("mutex-try", kName), 1); // 1: already existed
    }
    EXPECT_EQ(RunHelper("mutex-try", kName), 0);
}

TEST_F(NamedMutexTest, ProcessEndReleasesIt) {
    // The helper leaves by _Exit without running destructors, so only the end of its process
    // releases the lock it took.
    ASSERT_EQ(RunHelper("mutex-take-and-exit", kName), 0);
    bool existed = true;
    NamedMutex after = Take(kName, existed);
    EXPECT_FALSE(existed);
    EXPECT_TRUE(after.IsHeld());
}

// A program started while we hold the lock (the monitor program, say) must not keep it after we let
// go of it.
TEST_F(NamedMutexTest, ProgramsWeStartDoNotInheritIt) {
    // The child closes the parent's pipe ends. If it kept input's write end, its getchar loop
    // would never see EOF and the wait below would hang.
    int input[2], output[2];
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    bool existed = true;
    std::optional<NamedMutex> held = Take(kName, existed);
    const pid_t lingering = StartHelper("linger", "", folder_, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    ASSERT_GT(lingering, 0);
    // The parent may run on while the kernel is still closing the child's close-on-exec files;
    // only the child's first words say that the start is over.
    char ready = 0;
    ASSERT_EQ(::read(output[0], &ready, 1), 1);
    ::close(output[0]);

    // Had the helper inherited the lock's descriptor, the lock would still be held after this
    // reset and existed would come back true.
    held.reset();
    NamedMutex again = Take(kName, existed);
    ::close(input[1]);
    // This wait returns only because input's write end was closed just above.
    EXPECT_EQ(ExitCodeOf(lingering), 0);
    EXPECT_FALSE(existed);
}

TEST_F(NamedMutexTest, SecondObjectOfThisProcessFindsItHeld) {
    bool existed = true;
    std::optional<NamedMutex> first = Take(kName, existed);
    ASSERT_FALSE(existed);

    NamedMutex second = Take(kName, existed);
    EXPECT_TRUE(existed);
    EXPECT_FALSE(second.IsHeld());

    // Moving keeps the lock with the object moved into.
    NamedMutex moved = std::move(*first);
    // Destroying the moved-from object must not release the lock, so the next Take still finds it
    // held.
    first.reset();
    EXPECT_FALSE(Take(kName, existed).IsHeld());
    EXPECT_TRUE(existed);

    // Assigning an empty object releases the lock that moved held, so third becomes the holder.
    moved = NamedMutex();
    NamedMutex third = Take(kName, existed);
    EXPECT_FALSE(existed);
    EXPECT_TRUE(third.IsHeld());
}

// The name ../escape gets an encoded file inside the folder. The walk therefore finds nothing
// outside folder_ or deeper than it.
TEST_F(NamedMutexTest, NamesAreCaseSensitiveAndStayInTheFolder) {
    bool existed = true;
    NamedMutex upper = Take("Guide", existed);
    NamedMutex lower = Take("guide", existed);
    EXPECT_FALSE(existed);
    NamedMutex escaping = Take("../escape", existed);
    EXPECT_FALSE(existed);
    EXPECT_TRUE(upper.IsHeld() && lower.IsHeld() && escaping.IsHeld());
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        EXPECT_TRUE(entry.path() == folder_ || entry.path().parent_path() == folder_)
            << entry.path();
}

// Bytes such as '/', '.', '\\', a blank, 0xFF and an embedded NUL become %XX in upper-case hex,
// and .lock is appended.
TEST(NamedMutexLockFileName, IsSafeAndDistinct) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string(kName), std::string(kName) + ".lock"},
        {"a/b", "a%2Fb.lock"},
        {"..", "%2E%2E.lock"},
        {"Local\\x y", "Local%5Cx%20y.lock"},
        {std::string("\xFF\0", 2), "%FF%00.lock"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(NamedMutex::LockFileName(name), file);

    // The two names differ only in their 300th byte, yet they must still differ after the 255-byte
    // cap. So the cap cannot simply cut off the tail.
    const std::string longA(300, 'x'), longB = std::string(299, 'x') + "y";
    EXPECT_LE(NamedMutex::LockFileName(longA).size(), 255u);
    EXPECT_NE(NamedMutex::LockFileName(longA), NamedMutex::LockFileName(longB));
}

// A folder under a regular file cannot be made. The result holds nothing and existed stays false,
// so the failure does not look like another holder.
TEST_F(NamedMutexTest, AFolderThatCannotBeMadeLocksNothing) {
    fs::create_directories(root_);
    std::ofstream(root_ / "file") << "x";
    bool existed = true;
    NamedMutex m = NamedMutex::CreateInFolder(root_ / "file" / "locks", kName, existed);
    EXPECT_FALSE(existed);
    EXPECT_FALSE(m.IsHeld());
}

} // namespace
