#include "platform/FileVersion.h"

#include "platform/Paths.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

// Values written into generated blocks: every flag bit defined, no flag set, a 32-bit NT file of
// unknown type. Readers here only look at the version words.
constexpr std::uint32_t kFlagsMask = 0x3F;
constexpr std::uint32_t kOsNtWindows32 = 0x00040004;

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} | (std::uint32_t{bytes[offset + 1]} << 8) |
           (std::uint32_t{bytes[offset + 2]} << 16) | (std::uint32_t{bytes[offset + 3]} << 24);
}

void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

} // namespace

bool FindFixedFileVersion(std::span<const std::uint8_t> bytes, FixedFileVersion& out) {
    for (std::size_t at = 0; at + 8 <= bytes.size(); ++at) {
        if (ReadLe32(bytes, at) != kFixedFileInfoSignature ||
            ReadLe32(bytes, at + 4) != kFixedFileInfoStrucVersion)
            continue;
        if (bytes.size() - at < kFixedFileInfoSize)
            return false;
        out.fileVersionMS = ReadLe32(bytes, at + 8);
        out.fileVersionLS = ReadLe32(bytes, at + 12);
        out.productVersionMS = ReadLe32(bytes, at + 16);
        out.productVersionLS = ReadLe32(bytes, at + 20);
        return true;
    }
    return false;
}

bool GetFileVersionFromHostPath(const std::filesystem::path& hostPath, FixedFileVersion& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(hostPath, ec))
        return false;
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return false;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return FindFixedFileVersion(bytes, out);
}

bool GetFileVersion(std::string_view windowsPath, FixedFileVersion& out) {
    const auto hostPath = ResolvePath(windowsPath);
    return hostPath && GetFileVersionFromHostPath(*hostPath, out);
}

std::vector<std::uint8_t> MakeVersionResourceImage(FixedFileVersion v, std::string_view filler) {
    std::vector<std::uint8_t> image(filler.begin(), filler.end());
    image.resize((image.size() + 3) / 4 * 4, 0);
    const std::array<std::uint32_t, 13> block = {kFixedFileInfoSignature,
                                                 kFixedFileInfoStrucVersion,
                                                 v.fileVersionMS,
                                                 v.fileVersionLS,
                                                 v.fileVersionMS,
                                                 v.fileVersionLS,
                                                 kFlagsMask,
                                                 0,
                                                 kOsNtWindows32,
                                                 0,
                                                 0,
                                                 0,
                                                 0};
    static_assert(block.size() * 4 == kFixedFileInfoSize);
    for (std::uint32_t word : block)
        AppendLe32(image, word);
    return image;
}

std::string FormatFileVersion(const FixedFileVersion& v) {
    return std::to_string(v.fileVersionMS >> 16) + '.' + std::to_string(v.fileVersionMS & 0xFFFF) +
           '.' + std::to_string(v.fileVersionLS >> 16) + '.' +
           std::to_string(v.fileVersionLS & 0xFFFF);
}

bool ParseFileVersion(std::string_view text, FixedFileVersion& out) {
    std::array<std::uint32_t, 4> parts{};
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (p == end || *p != '.')
                return false;
            ++p;
        }
        // from_chars alone would take a sign; a part is digits only.
        if (p == end || *p < '0' || *p > '9')
            return false;
        const auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc() || parts[i] > 0xFFFF)
            return false;
        p = next;
    }
    if (p != end)
        return false;
    out.fileVersionMS = out.productVersionMS = (parts[0] << 16) | parts[1];
    out.fileVersionLS = out.productVersionLS = (parts[2] << 16) | parts[3];
    return true;
}

} // namespace platform
