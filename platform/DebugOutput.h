#pragma once
// Debug output: each text goes to the Qt logging category "corvane.debug" and, while a test
// captures it, into that capture.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program's debug lines end in "\n" as they would for a debugger; one trailing line break is
// dropped, so a capture holds one entry per call.
void OutputDebugString(std::string_view text);

// Collects every debug text written, from any thread, while it exists. Captures nest: the newest
// one collects.
class ScopedDebugCapture {
  public:
    ScopedDebugCapture();
    ~ScopedDebugCapture();
    ScopedDebugCapture(const ScopedDebugCapture&) = delete;
    ScopedDebugCapture& operator=(const ScopedDebugCapture&) = delete;

    std::vector<std::string> Lines() const;

  private:
    friend void OutputDebugString(std::string_view text);

    ScopedDebugCapture* previous_;
    std::vector<std::string> lines_; // guarded by the capture lock in DebugOutput.cpp
};

} // namespace platform
