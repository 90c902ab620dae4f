#include "tools/cvmachine/PostCommand.h"

#include "platform/WindowMessages.h"

#include <QCoreApplication>

#include <charconv>
#include <cstdio>

namespace cvmachine {
namespace {

// Decimal or 0x-hexadecimal, optionally negative (for lParam).
bool ParseNumber(const std::string& text, long long& out) {
    std::string_view s = text;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        s.remove_prefix(1);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    unsigned long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || v > 0x7FFFFFFFFFFFFFFFull)
        return false;
    out = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}

} // namespace

int PostCommand(int argc, char** argv, const std::vector<std::string>& args) {
    if (args.size() != 4)
        return 2;
    long long message = 0, wParam = 0, lParam = 0;
    if (!ParseNumber(args[1], message))
        message = platform::RegisterWindowMessage(args[1]);
    if (message < 0 || message > platform::kLastMessage || !ParseNumber(args[2], wParam) ||
        wParam < 0 || !ParseNumber(args[3], lParam)) {
        std::fprintf(
            stderr,
            "cvmachine: MESSAGE is 0..65535 or a registered name; WPARAM and LPARAM are numbers\n");
        return 2;
    }
    // The session bus that carries messages needs an application object.
    QCoreApplication app(argc, argv);
    const platform::HWND window = platform::FindWindow(args[0]);
    if (!window) {
        std::fprintf(stderr, "cvmachine: no window of class \"%s\" on this machine\n",
                     args[0].c_str());
        return 1;
    }
    if (!platform::PostMessage(window, static_cast<platform::UINT>(message),
                               static_cast<platform::WPARAM>(wParam),
                               static_cast<platform::LPARAM>(lParam))) {
        std::fprintf(stderr, "cvmachine: the message was not delivered\n");
        return 1;
    }
    return 0;
}

} // namespace cvmachine
