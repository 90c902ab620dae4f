// Window messages into the main window's procedure: each input is a run of messages, mostly the
// ones the window and its pages handle, with any wParam and lParam, each followed by a turn of
// the event loop. Message boxes and dialogs are answered. WM_CLOSE is left out: it ends the
// program, and every later input would meet a closed window.
#include "app/ControlCenterForm.h"
#include "app/PageTable.h"
#include "app/StartUp.h"
#include "pagekit/ProgramMessages.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"

#include "tests/fuzz/FuzzMachine.h"
#include "tests/support/EventLoop.h"

#include <QApplication>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

using platform::UINT;

struct Window {
    Window() {
        testing_support::EnsureApplication<QApplication>();
        fuzzing::FuzzMachine("hd-m16-intel-e204");
        if (app::DecideStart(state, {}) != app::StartDecision::ShowWindow)
            std::abort();
        form = std::make_unique<app::ControlCenterForm>(state);
        form->CreateDialogs();
        form->show();
        QApplication::processEvents();
    }
    platform::ScopedMessageBoxAnswerer boxes{platform::IDNO};
    platform::ScopedModalDialogAnswerer dialogs{0};
    app::ControlCenter state;
    std::unique_ptr<app::ControlCenterForm> form;
};

// Every message number the window or a page handles.
std::vector<UINT> KnownMessages() {
    namespace m = pagekit::messages;
    std::set<UINT> known = {platform::MM_MIXM_CONTROL_CHANGE, m::kJackPlugged, m::kUajRedetect,
                            m::kUajRefreshIf, m::kUajRefresh};
    for (const auto& row : app::kPages)
        for (const auto& routed : row.messages)
            known.insert(routed.registeredName
                             ? platform::RegisterWindowMessage(routed.registeredName)
                             : routed.number);
    known.erase(platform::WM_CLOSE);
    return {known.begin(), known.end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Destroyed at exit before the platform's wait objects its threads sleep on.
    static Window window;
    static const std::vector<UINT> known = KnownMessages();
    FuzzedDataProvider in(data, size);
    for (int k = 0; k < 8 && in.remaining_bytes() > 0; ++k) {
        // Mostly the messages something handles; now and then any number.
        const UINT message =
            in.ConsumeIntegralInRange(0, 3) == 0
                ? in.ConsumeIntegral<UINT>()
                : known[in.ConsumeIntegralInRange<std::size_t>(0, known.size() - 1)];
        if (message == platform::WM_CLOSE)
            continue;
        const auto wParam = in.ConsumeBool() ? in.ConsumeIntegralInRange<platform::WPARAM>(0, 16)
                                             : in.ConsumeIntegral<platform::WPARAM>();
        const auto lParam = in.ConsumeBool() ? in.ConsumeIntegralInRange<platform::LPARAM>(-2, 16)
                                             : in.ConsumeIntegral<platform::LPARAM>();
        window.form->WindowProc(message, wParam, lParam);
        QApplication::processEvents();
    }
    return 0;
}
