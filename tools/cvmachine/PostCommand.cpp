#include "tools/cvmachine/PostCommand.h"

#include "platform/WindowMessages.h"
#include "vhw/NumberText.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>

namespace cvmachine {
namespace {

// Decimal or 0x-hexadecimal, optionally negative (for lParam).
bool ParseNumber(const std::string& text, long long& out) {
    std::string_view s = text;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        s.remove_prefix(1);
    std::uint64_t v = 0;
    if (!vhw::ParseUnsignedText(s, v) || v > 0x7FFFFFFFFFFFFFFFull)
        return false;
    out = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}

struct Post {
    std::string windowClass;
    platform::UINT message = 0;
    platform::WPARAM wParam = 0;
    platform::LPARAM lParam = 0;
};

// The words are 32 bits wide where the program reads them: a wider number would arrive cut, so it
// is refused, as a negative wParam is. An lParam may be written signed or as its unsigned word.
bool ParsePost(const std::string* group, Post& out) {
    long long message = 0, wParam = 0, lParam = 0;
    if (!ParseNumber(group[1], message))
        message = platform::RegisterWindowMessage(group[1]);
    if (message < 0 || message > platform::kLastMessage || !ParseNumber(group[2], wParam) ||
        wParam < 0 || wParam > 0xFFFFFFFFll || !ParseNumber(group[3], lParam) ||
        lParam < INT32_MIN || lParam > 0xFFFFFFFFll)
        return false;
    out = {group[0], static_cast<platform::UINT>(message), static_cast<platform::WPARAM>(wParam),
           static_cast<platform::LPARAM>(lParam)};
    return true;
}

} // namespace

int PostCommand(int argc, char** argv, const std::vector<std::string>& args) {
    if (args.empty() || args.size() % 4 != 0)
        return 2;
    std::vector<Post> posts(args.size() / 4);
    for (std::size_t i = 0; i < posts.size(); ++i) {
        if (!ParsePost(&args[4 * i], posts[i])) {
            std::fprintf(stderr, "cvmachine: MESSAGE is 0..65535 or a registered name; WPARAM is "
                                 "0..0xFFFFFFFF and LPARAM -2147483648..0xFFFFFFFF\n");
            return 2;
        }
    }
    // The session bus that carries messages needs an application object.
    QCoreApplication app(argc, argv);
    // One after the other from this one sender, so they arrive in this order.
    for (const Post& post : posts) {
        const platform::HWND window = platform::FindWindow(post.windowClass);
        if (!window) {
            std::fprintf(stderr, "cvmachine: no window of class \"%s\" on this machine\n",
                         post.windowClass.c_str());
            return 1;
        }
        if (!platform::PostMessage(window, post.message, post.wParam, post.lParam)) {
            std::fprintf(stderr, "cvmachine: the message was not delivered\n");
            return 1;
        }
    }
    return 0;
}

} // namespace cvmachine
