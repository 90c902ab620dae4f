#pragma once
// Version information of files: the fixed-file-info block that carries a file's and a product's
// four-part versions. The block is found by its signature anywhere in a file, so any file the
// machine holds can carry one, not only executables.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FixedFileVersion {
    std::uint32_t fileVersionMS = 0; // high word: first part, low word: second part
    std::uint32_t fileVersionLS = 0; // high word: third part, low word: fourth part
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
};

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t kFixedFileInfoStrucVersion = 0x00010000;
// signature, strucVersion, four version words, flagsMask, flags, OS, type, subtype, two date words
inline constexpr std::size_t kFixedFileInfoSize = 13 * 4;

// The file version as one number, most significant part first, for ordering versions.
constexpr std::uint64_t FileVersion64(const FixedFileVersion& v) {
    return (std::uint64_t{v.fileVersionMS} << 32) | v.fileVersionLS;
}

// Finds the first complete block (signature followed by structure version 1.0) in the bytes.
// False when there is none or the block runs past the end.
bool FindFixedFileVersion(std::span<const std::uint8_t> bytes, FixedFileVersion& out);

// The version block of a file of the machine. False when the file cannot be read or has no block.
bool GetFileVersion(std::string_view windowsPath, FixedFileVersion& out);
bool GetFileVersionFromHostPath(const std::filesystem::path& hostPath, FixedFileVersion& out);

// A small file image carrying a version block: the filler bytes, zeros up to a 4-byte boundary,
// then the block with the product version equal to the file version of v. The filler must not
// itself contain the block's signature.
std::vector<std::uint8_t> MakeVersionResourceImage(FixedFileVersion v, std::string_view filler);

// "a.b.c.d" from the file version, each 16-bit part in decimal.
std::string FormatFileVersion(const FixedFileVersion& v);
// Reads exactly four decimal parts of at most 65535 joined by dots into both the file and the
// product version. False (and out untouched) for any other text.
bool ParseFileVersion(std::string_view text, FixedFileVersion& out);

} // namespace platform
