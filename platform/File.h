#pragma once
// Files of the simulated PC, named by Windows paths.
#include "platform/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum class Disposition { OpenExisting, OpenAlways, CreateAlways };
enum class SeekOrigin { Begin, Current, End };

// An open file. Closed when destroyed.
class FileHandle {
  public:
    static FileHandle Open(std::string_view windowsPath, Disposition disposition, bool writable);
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    ~FileHandle();

    bool IsValid() const { return fd_ >= 0; }
    // A read at the end of the file succeeds with *read == 0.
    bool Read(void* buffer, DWORD size, DWORD* read);
    bool Write(const void* buffer, DWORD size, DWORD* written);
    // New position from the start, or nothing (a position before the start fails).
    std::optional<std::uint64_t> Seek(std::int64_t distance, SeekOrigin origin);

  private:
    explicit FileHandle(int fd) : fd_(fd) {}
    int fd_ = -1;
};

std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view windowsPath);
bool WriteWholeFile(std::string_view windowsPath, const std::uint8_t* data, std::size_t size);
bool FileExists(std::string_view windowsPath);
bool DeleteFile(std::string_view windowsPath);

} // namespace platform
