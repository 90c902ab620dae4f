#pragma once
// Mixer values changed from outside a mixer handle (the machine's tools), and the change notices
// that every change raises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes a control of the current machine (one value per channel, or one flag per item of a list
// control) and raises its change notice. False, with `error` saying why, when refused.
bool ChangeMixerControl(std::uint32_t controlId, const std::vector<std::uint32_t>& values,
                        std::string& error);

// Posts MM_MIXM_CONTROL_CHANGE (lParam = controlId) once to every window of any process of the
// machine that has mixer device `device` open with CALLBACK_WINDOW, and forgets the windows that
// are gone. Returns the number of windows reached.
int NotifyMixerControlChange(std::size_t device, std::uint32_t controlId);

} // namespace platform
