#pragma once
// The window messages the main window receives from its own threads, the tray program and other
// programs, by what they mean. The page table routes each to the page that handles it.
#include "platform/WindowMessages.h"

namespace pagekit::messages {

using platform::UINT;
using platform::WM_USER;

// The S/PDIF status service: a window registers, asks, and is told when the program closes.
inline constexpr UINT kSpdifStatusRegister = WM_USER + 200;
inline constexpr UINT kSpdifStatusRequest = WM_USER + 210;
inline constexpr platform::WPARAM kSpdifStatusClosing = 0xF000;
// The HD connector page is set up again.
inline constexpr UINT kConnectorSetUp = WM_USER + 150;
inline constexpr UINT kConnectorCaptions = WM_USER + 100;
// Speaker test steps (the players post the step ends).
inline constexpr UINT kSpeakerTestStepEnd = WM_USER + 20;
inline constexpr UINT kSpeakerAutoNext1 = WM_USER + 21, kSpeakerAutoNext2 = WM_USER + 22;
inline constexpr UINT kFrontTestNext = WM_USER + 101, kFrontTestStepEnd = WM_USER + 102;
// The tray program's jack notices.
inline constexpr UINT kJackPlugged = WM_USER + 7;
inline constexpr UINT kUajRedetect = WM_USER + 8, kUajRefreshIf = WM_USER + 9,
                      kUajRefresh = WM_USER + 11;

// Messages registered by name, the same number in every program.
inline constexpr const char* kSyncMessage = "Corvane_SyncMsg";
inline constexpr const char* kWizardMessage = "CVWIZARD";
inline constexpr const char* kIntelChangeDevice = "Corvane_IntelChangeDevice";
inline constexpr const char* kCplMessage = "Corvane_CPL";

} // namespace pagekit::messages
