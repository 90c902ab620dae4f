/*
 * Finds, builds, formats and parses the fixed-file-info version block. A lookup resolves a Windows
 * path to a host path, loads the whole file and scans it byte by byte for the block's header.
 * Building an image and parsing the text form are handed to backend helpers. Formatting splits
 * each 32-bit version word into two 16-bit parts.
 */
#include "platform/FileVersion.h"

#include "backend/VersionImage.h"
#include "platform/Paths.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

// Fails the build if this signature and the backend's constant ever differ.
static_assert(kFixedFileInfoSignature == backend::kFixedFileInfoSignature);

// Assembles a little-endian 32-bit word. The caller must ensure offset + 4 does not exceed the
// size.
std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} | (std::uint32_t{bytes[offset + 1]} << 8) |
           (std::uint32_t{bytes[offset + 2]} << 16) | (std::uint32_t{bytes[offset + 3]} << 24);
}

} // namespace

bool FindFixedFileVersion(std::span<const std::uint8_t> bytes, FixedFileVersion& out) {
    // Every byte offset is tried, not only aligned ones. A signature not followed by structure
    // version 1.0 is skipped and the scan continues.
    for (std::size_t at = 0; at + 8 <= bytes.size(); ++at) {
        if (ReadLe32(bytes, at) != kFixedFileInfoSignature ||
            ReadLe32(bytes, at + 4) != kFixedFileInfoStrucVersion)
            continue;
        // The first full header match decides the result. If the 52-byte block does not fit after
        // it, the search ends with false instead of looking further.
        if (bytes.size() - at < kFixedFileInfoSize)
            return false;
        // The four version words follow the two header words, at offsets 8 to 23 from the
        // signature.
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
    // The whole file is loaded into memory before the scan.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return FindFixedFileVersion(bytes, out);
}

bool GetFileVersion(std::string_view windowsPath, FixedFileVersion& out) {
    const auto hostPath = ResolvePath(windowsPath);
    return hostPath && GetFileVersionFromHostPath(*hostPath, out);
}

std::vector<std::uint8_t> MakeVersionResourceImage(FixedFileVersion v, std::string_view filler) {
    return backend::MakeVersionImage(v.fileVersionMS, v.fileVersionLS, filler);
}

std::string FormatFileVersion(const FixedFileVersion& v) {
    // For example, fileVersionMS 0x00050001 and fileVersionLS 0x0A280000 give "5.1.2600.0".
    return std::to_string(v.fileVersionMS >> 16) + '.' + std::to_string(v.fileVersionMS & 0xFFFF) +
           '.' + std::to_string(v.fileVersionLS >> 16) + '.' +
           std::to_string(v.fileVersionLS & 0xFFFF);
}

bool ParseFileVersion(std::string_view text, FixedFileVersion& out) {
    std::uint32_t ms = 0, ls = 0;
    if (!backend::ParseVersionQuad(text, ms, ls))
        return false;
    // The file version and the product version both receive the same parsed value.
    out.fileVersionMS = out.productVersionMS = ms;
    out.fileVersionLS = out.productVersionLS = ls;
    return true;
}

} // namespace platform
