/*
 * Sends each debug text, minus one trailing line break, to the corvane.debug category and appends
 * it to the newest live ScopedDebugCapture. Captures form a stack through previous_, and one mutex
 * guards the current pointer and each capture's lines.
 */
#include "platform/DebugOutput.h"

#include <QLoggingCategory>
#include <QString>

namespace platform {
namespace {

// Like a debugger's output: silent unless asked for (QT_LOGGING_RULES="corvane.debug.debug=true").
Q_LOGGING_CATEGORY(lcDebug, "corvane.debug", QtInfoMsg)

std::mutex& CaptureLock() {
    static std::mutex lock;
    return lock;
}

ScopedDebugCapture*& CurrentCapture() {
    static ScopedDebugCapture* current = nullptr;
    return current;
}

} // namespace

void OutputDebugString(std::string_view text) {
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n'))
        text.remove_suffix(1);

    qCDebug(lcDebug).noquote() << QString::fromUtf8(text.data(),
                                                    static_cast<qsizetype>(text.size()));

    // Held while appending, since Lines may copy the same vector from another thread.
    std::lock_guard guard(CaptureLock());
    if (ScopedDebugCapture* capture = CurrentCapture())
        capture->lines_.emplace_back(text);
}

ScopedDebugCapture::ScopedDebugCapture() {
    std::lock_guard guard(CaptureLock());
    previous_ = CurrentCapture();
    CurrentCapture() = this;
}

ScopedDebugCapture::~ScopedDebugCapture() {
    std::lock_guard guard(CaptureLock());
    // Restores the capture that was current when this one was made, so nesting works when captures
    // end in reverse order.
    CurrentCapture() = previous_;
}

std::vector<std::string> ScopedDebugCapture::Lines() const {
    std::lock_guard guard(CaptureLock());
    return lines_;
}

} // namespace platform
