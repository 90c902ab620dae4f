/*
 * Gets the DirectX version from the diagnostic provider, falling back to the system-file table,
 * and formats it both as a packed number and as text. GetDirectXVersion lowercases the letter
 * before packing, so Packed and Text see the same form. DirectXVersionText turns a packed 0 into
 * N/A.
 */
#include "sysinfo/DirectXVersion.h"

#include "platform/DirectXDiagnostics.h"

#include <cctype>
#include <cstdio>

namespace sysinfo {

std::uint32_t DirectXVersion::Packed() const {
    // Example: 9.0c gives index 3, and ((9 × 256 + 0) << 8) + 3 = 589827.
    const std::uint32_t index =
        letter >= 'a' && letter <= 'z' ? static_cast<std::uint32_t>(letter - 'a' + 1) : 0;
    return ((static_cast<std::uint32_t>(major) * 256 + static_cast<std::uint32_t>(minor)) << 8) +
           index;
}

std::string DirectXVersion::Text() const {
    char buffer[10] = {};
    if (letter == ' ')
        std::snprintf(buffer, sizeof buffer, "%d.%d", major, minor);
    else
        std::snprintf(buffer, sizeof buffer, "%d.%d%c", major, minor, letter);
    // Keeps the last byte a terminator whatever snprintf wrote.
    buffer[9] = 0;
    return buffer;
}

bool DirectXFromDiagnostics(DirectXVersion& out) {
    if (!platform::DirectXDiagnosticsAvailable())
        return false;
    platform::DiagnosticValue major, minor, letter;
    const char* container = "DxDiag_SystemInfo";
    // Each value's kind is checked as well, so a provider value of the wrong type fails the whole
    // read and the caller falls back to the files.
    if (!platform::QueryDirectXDiagnostic(container, "dwDirectXVersionMajor", major) ||
        major.kind != platform::DiagnosticValue::Kind::UInt32 ||
        !platform::QueryDirectXDiagnostic(container, "dwDirectXVersionMinor", minor) ||
        minor.kind != platform::DiagnosticValue::Kind::UInt32 ||
        !platform::QueryDirectXDiagnostic(container, "szDirectXVersionLetter", letter) ||
        letter.kind != platform::DiagnosticValue::Kind::Text)
        return false;
    out.major = static_cast<int>(major.number);
    out.minor = static_cast<int>(minor.number);
    // An empty letter converts to the terminating zero, which is no letter.
    out.letter = letter.text.empty() ? ' ' : letter.text[0];
    if (out.letter == '\0')
        out.letter = ' ';
    return true;
}

int GetDirectXVersion(std::uint32_t& packed, std::string& text) {
    packed = 0;
    text.clear();
    DirectXVersion v;
    if (!DirectXFromDiagnostics(v))
        v = DirectXFromSystemFiles();
    // Lowercasing here means an upper-case letter from the provider packs to 1..26 instead of 0.
    v.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(v.letter)));
    packed = v.Packed();
    text = v.Text();
    return 0;
}

std::string DirectXVersionText() {
    std::uint32_t packed = 0;
    std::string text;
    if (GetDirectXVersion(packed, text) != 0 || packed == 0)
        return "N/A";
    return "DirectX " + text;
}

} // namespace sysinfo
