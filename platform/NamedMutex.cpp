#include "platform/NamedMutex.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

constexpr std::size_t kMaxReadableName = 180;

bool IsNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

} // namespace

std::string NamedMutex::LockFileName(std::string_view name) {
    std::string out;
    for (unsigned char c : name) {
        if (IsNameByte(c)) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    if (out.size() > kMaxReadableName) {
        char hash[20];
        std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(Fnv1a(name)));
        out.resize(kMaxReadableName);
        out += hash;
    }
    return out + ".lock";
}

NamedMutex NamedMutex::CreateInFolder(const std::filesystem::path& lockFolder,
                                      std::string_view name, bool& alreadyExisted) {
    alreadyExisted = false;
    if (name.empty())
        return {};
    std::error_code ec;
    std::filesystem::create_directories(lockFolder, ec);
    const std::filesystem::path file = lockFolder / LockFileName(name);
    // Programs we start must not inherit the lock and keep it after we end.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return {};
    // flock belongs to the open file, not the process, so a second object of this process is
    // refused just as another process is.
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        alreadyExisted = errno == EWOULDBLOCK;
        ::close(fd);
        return {};
    }
    return NamedMutex(fd);
}

NamedMutex NamedMutex::Create(std::string_view name, bool& alreadyExisted) {
    return CreateInFolder(MachineRootPath() / "locks", name, alreadyExisted);
}

NamedMutex::NamedMutex(NamedMutex&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

NamedMutex::~NamedMutex() {
    Release();
}

// The file stays: removing it could let a process that opened it just before lock a file nobody
// else can see any more.
void NamedMutex::Release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace platform
