#pragma once
// The timing of the machine's playback and capture devices; the records they exchange with the
// platform come from the backend interface.
#include "backend/SoundTypes.h"

#include <cstddef>
#include <cstdint>

namespace vhw {

inline constexpr std::uint32_t kDeviceRate = 48000; // every endpoint runs at 48 kHz
// One clock period (10.7 ms). A capture buffer of 2048 frames wraps at the end of a period, so
// a stop asked for at its end-of-buffer notification lands on the wrap.
inline constexpr std::size_t kPeriodFrames = 512;
using backend::kNotifyOnStop;

using backend::Callbacks;
using backend::ListenerPosition;
using backend::Notification;
using backend::PcmFormat;
using backend::RoomReverb;
using backend::SoundPosition;
using backend::Vector3;

// Hundredths of a decibel to a linear gain.
float GainOfMillibels(std::int32_t mB);

} // namespace vhw
