/*
 * Implements the capture buffers and the device that owns them. Each buffer is a byte ring that
 * Capture fills frame by frame from 48 kHz stereo input, converting to the buffer's 8- or 16-bit
 * PCM and firing position notifications as the cursor passes them. The endpoint keeps the buffers
 * it created, feeds each capturing one in CapturePeriod and reports Active while any captures.
 * Stop notifications fire on an explicit Stop and when a non-looping buffer reaches its end.
 */
#include "vhw/CaptureEndpoint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vhw {

// 8-bit PCM is unsigned, so its silence is 128; 16-bit silence is 0.
CaptureVoice::CaptureVoice(const PcmFormat& format, std::uint32_t bytes)
    : format_(format), data_(bytes, format.bits == 8 ? 128 : 0) {}

void CaptureVoice::Read(std::uint32_t offset, std::uint32_t count, std::uint8_t* out) const {
    const std::uint32_t size = Size();
    // Reads wrap at the end of the buffer, e.g. size 100, offset 90, count 20 copies bytes 90..99
    // then 0..9; an empty buffer copies nothing.
    for (std::uint32_t done = 0; done < count && size;) {
        const std::uint32_t at = (offset + done) % size;
        const std::uint32_t n = std::min(count - done, size - at);
        std::memcpy(out + done, data_.data() + at, n);
        done += n;
    }
}

void CaptureVoice::Start(bool looping) {
    looping_ = looping;
    capturing_ = true;
}

// A second Stop returns no callbacks, so stop notifications fire once per capture run.
Callbacks CaptureVoice::Stop() {
    if (!capturing_)
        return {};
    capturing_ = false;
    return StopCallbacks();
}

Callbacks CaptureVoice::StopCallbacks() const {
    Callbacks out;
    for (const auto& n : notifications)
        if (n.offset == kNotifyOnStop && n.fire)
            out.push_back(n.fire);
    return out;
}

void CaptureVoice::Capture(const float* stereo, std::size_t frames, Callbacks& fired) {
    const std::uint16_t align = format_.BlockAlign();
    // The size is rounded down to whole frames so the cursor, advancing by the block align, lands
    // exactly on the wrap; e.g. 1001 bytes of 4-byte frames wraps at 1000.
    const std::uint32_t size = Size() / align * align;
    for (std::size_t i = 0; i < frames && capturing_ && size; ++i) {
        for (std::uint16_t c = 0; c < format_.channels; ++c) {
            // A mono capture takes the left input.
            const float v = std::clamp(stereo[i * 2 + std::min<std::uint16_t>(c, 1)], -1.0f, 1.0f);
            std::uint8_t* at = data_.data() + cursor_ + c * (format_.bits / 8);
            if (format_.bits == 8) {
                *at = static_cast<std::uint8_t>(std::lround(v * 127.0f) + 128);
            } else {
                const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
                at[0] = static_cast<std::uint8_t>(s & 0xFF);
                at[1] = static_cast<std::uint8_t>((s >> 8) & 0xFF);
            }
        }
        const std::uint32_t from = cursor_;
        cursor_ += align;
        // A notification fires when its offset lies inside the frame just written, from <= offset
        // < cursor.
        for (const auto& n : notifications)
            if (n.offset != kNotifyOnStop && n.fire && n.offset >= from && n.offset < cursor_)
                fired.push_back(n.fire);
        if (cursor_ >= size) {
            cursor_ = 0;
            if (!looping_) {
                capturing_ = false;
                const Callbacks stop = StopCallbacks();
                fired.insert(fired.end(), stop.begin(), stop.end());
            }
        }
    }
}

std::shared_ptr<backend::CaptureBuffer> CaptureEndpoint::CreateBuffer(const PcmFormat& format,
                                                                      std::uint32_t bytes) {
    if (format.rate != kDeviceRate || (format.bits != 8 && format.bits != 16) ||
        format.channels < 1 || format.channels > 2 || bytes < format.BlockAlign())
        return nullptr;
    voices_.push_back(std::make_shared<CaptureVoice>(format, bytes));
    return voices_.back();
}

void CaptureEndpoint::RemoveBuffer(const backend::CaptureBuffer* buffer) {
    std::erase_if(voices_, [buffer](const auto& v) {
        return static_cast<const backend::CaptureBuffer*>(v.get()) == buffer;
    });
}

bool CaptureEndpoint::Active() const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [](const auto& v) { return v->Capturing(); });
}

void CaptureEndpoint::CapturePeriod(const float* stereo, std::size_t frames, Callbacks& fired) {
    for (auto& v : voices_)
        if (v->Capturing())
            v->Capture(stereo, frames, fired);
}

} // namespace vhw
