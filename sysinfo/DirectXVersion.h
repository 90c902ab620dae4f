#pragma once
// The installed DirectX version: from the diagnostic provider, else from the versions of
// DirectX's system files.
#include <cstdint>
#include <string>

namespace sysinfo {

struct DirectXVersion {
    int major = 0, minor = 0;
    char letter = ' '; // lower case, or a space for none

    // ((major × 256 + minor) << 8) + letter index (1..26 for a..z, else 0).
    std::uint32_t Packed() const;
    // "9.0", "9.0c"; at most 9 characters, as the caller's 10-byte buffer holds.
    std::string Text() const;
};

bool DirectXFromDiagnostics(DirectXVersion& out);
DirectXVersion DirectXFromSystemFiles();
// Tries the provider, then the files; 0 (success) always, as the file table never fails.
int GetDirectXVersion(std::uint32_t& packed, std::string& text);
// "DirectX <text>" or "N/A" for version 0.
std::string DirectXVersionText();

} // namespace sysinfo
