/*
 * Works on files of the simulated machine by mapping a Windows path to a host path with
 * ResolvePath and then using POSIX calls on that host path. FileHandle owns one descriptor. It
 * closes that descriptor on destruction or move-assignment, and a moved-from handle holds -1 so it
 * closes nothing. Read and Write loop until the full count has moved, retrying on EINTR. The
 * whole-file helpers are built from Open and those loops. Opening, the existence test and deletion
 * each accept only regular files.
 */
#include "platform/File.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

FileHandle FileHandle::Open(std::string_view windowsPath, Disposition disposition, bool writable) {
    auto host = ResolvePath(windowsPath);
    // A path that does not resolve gives an invalid handle, not an error code, so callers must
    // test IsValid.
    if (!host)
        return FileHandle(-1);
    // The resolver refuses links in the drive; a link put there after it looked is not followed
    // either.
    int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW;
    // OpenExisting adds no flag, so open fails on a missing file. OpenAlways creates a missing
    // file but keeps existing content. CreateAlways also truncates an existing file to zero
    // length.
    if (disposition == Disposition::OpenAlways)
        flags |= O_CREAT;
    else if (disposition == Disposition::CreateAlways)
        flags |= O_CREAT | O_TRUNC;
    // A create or truncate request made on a read-only handle is turned into a read-write open.
    if (flags & O_CREAT && !writable)
        flags = (flags & ~O_RDONLY) | O_RDWR;
    // The 0644 mode matters only when O_CREAT makes a new file, and the process umask still
    // applies.
    const int fd = ::open(host->c_str(), flags, 0644);
    if (fd >= 0) {
        // Only plain files are files of the machine.
        struct stat st {};
        // A directory or device at the path can still open successfully, so fstat filters it out
        // here. The descriptor is closed so it does not leak.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return FileHandle(-1);
        }
    }
    return FileHandle(fd);
}

// The self-assignment check stops the handle from closing its own descriptor before taking it
// over.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Keeps reading after short reads and stops early with success at end of file. For example, size
// 100 with 30 bytes left returns true with *read set to 30.
bool FileHandle::Read(void* buffer, DWORD size, DWORD* read) {
    if (read)
        *read = 0;
    if (fd_ < 0)
        return false;
    DWORD total = 0;
    while (total < size) {
        const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + total, size - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        total += static_cast<DWORD>(n);
    }
    // *read is set only here, so a read that fails after some bytes arrived still reports 0.
    if (read)
        *read = total;
    return true;
}

bool FileHandle::Write(const void* buffer, DWORD size, DWORD* written) {
    if (written)
        *written = 0;
    if (fd_ < 0)
        return false;
    DWORD total = 0;
    while (total < size) {
        const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + total, size - total);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure so the loop cannot spin forever. On any failure
        // *written stays 0.
        if (n <= 0)
            return false;
        total += static_cast<DWORD>(n);
    }
    if (written)
        *written = total;
    return true;
}

std::optional<std::uint64_t> FileHandle::Seek(std::int64_t distance, SeekOrigin origin) {
    if (fd_ < 0)
        return std::nullopt;
    const int whence = origin == SeekOrigin::Begin     ? SEEK_SET
                       : origin == SeekOrigin::Current ? SEEK_CUR
                                                       : SEEK_END;
    // lseek fails when the resulting offset would be negative, and that failure becomes nothing
    // here.
    const off_t pos = ::lseek(fd_, static_cast<off_t>(distance), whence);
    if (pos < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(pos);
}

// Reads in 64 KiB chunks until a read returns zero bytes. A read error discards everything read so
// far. An empty file gives an empty vector, not nothing.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view windowsPath) {
    FileHandle f = FileHandle::Open(windowsPath, Disposition::OpenExisting, false);
    if (!f.IsValid())
        return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[65536];
    for (;;) {
        DWORD n = 0;
        if (!f.Read(chunk, sizeof chunk, &n))
            return std::nullopt;
        if (n == 0)
            return out;
        out.insert(out.end(), chunk, chunk + n);
    }
}

bool WriteWholeFile(std::string_view windowsPath, const std::uint8_t* data, std::size_t size) {
    FileHandle f = FileHandle::Open(windowsPath, Disposition::CreateAlways, true);
    DWORD written = 0;
    // The open truncates the file, so success means the file now holds exactly the new bytes.
    return f.IsValid() && f.Write(data, static_cast<DWORD>(size), &written) && written == size;
}

bool FileExists(std::string_view windowsPath) {
    auto host = ResolvePath(windowsPath);
    std::error_code ec;
    // The error_code overload keeps is_regular_file from throwing, and an error counts as the file
    // not existing.
    return host && std::filesystem::is_regular_file(*host, ec);
}

bool DeleteFile(std::string_view windowsPath) {
    auto host = ResolvePath(windowsPath);
    std::error_code ec;
    // Only a regular file is removed. A directory at the path is left in place and the result is
    // false.
    return host && std::filesystem::is_regular_file(*host, ec) &&
           std::filesystem::remove(*host, ec);
}

} // namespace platform
