/*
 * Reads a file into memory under a size cap, then parses it as JSON under a depth cap.
 * ReadJsonFile chains the two steps and stops at the first failure, and each step fills error with
 * the name and the reason. NestingDepth is a cheap scan that runs before the parser, so text
 * nested past kMaxJsonDepth never reaches it. DumpJson falls back to compact output when the
 * indented form would pass kMaxJsonBytes.
 */
#include "vhw/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vhw {
namespace {

// Deepest nesting of arrays and objects in the text, counted without parsing (strings skipped).
int NestingDepth(std::string_view text) {
    // Brackets inside strings are skipped. For example, {"a":[1,"]"]} gives 2, because the bracket
    // in "]" never counts.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

} // namespace

bool ReadBoundedFile(const std::filesystem::path& file, std::size_t limit, std::string& text,
                     std::string& error) {
    // Non-blocking, so that opening a pipe without a writer does not wait; only a plain file is
    // read at all.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = file.string() + ": not a plain file";
        return false;
    }
    text.clear();
    char chunk[65536];
    for (;;) {
        // A read interrupted by a signal is retried. Short reads are fine, because the loop runs
        // until read returns 0.
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = file.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        // A file that grows while it is read ends here too.
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            error = file.string() + ": larger than " + std::to_string(limit) + " bytes";
            return false;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool ParseBoundedJson(std::string_view text, const std::string& what, nlohmann::json& out,
                      std::string& error) {
    if (NestingDepth(text) > kMaxJsonDepth) {
        error = what + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    // With false as the third argument, a parse error yields a discarded value instead of an
    // exception.
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        error = what + ": not valid JSON";
        return false;
    }
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::string text;
    return ReadBoundedFile(file, kMaxJsonBytes, text, error) &&
           ParseBoundedJson(text, file.string(), out, error);
}

std::string DumpJson(const nlohmann::json& json) {
    std::string text = json.dump(2) + "\n";
    // For example, a dump that is small enough stays indented by two spaces. A large document
    // whose indentation pushes it past 1 MiB is written without whitespace.
    if (text.size() > kMaxJsonBytes)
        text = json.dump() + "\n";
    return text;
}

} // namespace vhw
