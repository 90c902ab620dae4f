#pragma once
// Named mutexes shared by every process of the machine, used to keep a program (or a dialog) to a
// single instance. The name is a lock on a file in the machine's "locks" folder; the lock is let go
// when the object holding it is destroyed or its process ends, however it ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class NamedMutex {
  public:
    NamedMutex() = default;
    NamedMutex(NamedMutex&& other) noexcept;
    NamedMutex& operator=(NamedMutex&& other) noexcept;
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;
    ~NamedMutex();

    // Takes the mutex of that name. alreadyExisted is true when another process, or another
    // object of this process, holds it; the returned object then holds nothing. A lock that cannot
    // be made at all (no folder, no name) also holds nothing but reports false, so a program still
    // starts on a machine that cannot lock.
    [[nodiscard]] static NamedMutex Create(std::string_view name, bool& alreadyExisted);
    // The same with the lock files kept in lockFolder (created when missing).
    [[nodiscard]] static NamedMutex CreateInFolder(const std::filesystem::path& lockFolder,
                                                   std::string_view name, bool& alreadyExisted);

    bool IsHeld() const { return fd_ >= 0; }

    // The lock file's name for a mutex name: names are case-sensitive, so letters keep their case;
    // bytes that are not letters, digits, '_' or '-' become "%XX", and very long names end in a
    // hash so the file name stays within the host's limit.
    static std::string LockFileName(std::string_view name);

  private:
    explicit NamedMutex(int fd) : fd_(fd) {}
    void Release();

    int fd_ = -1;
};

} // namespace platform
