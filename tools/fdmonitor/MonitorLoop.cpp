/*
 * Loops the codec's recorded S/PDIF input back to playback. Start sets the recording-source
 * selector to the S/PDIF item alone, opens a looping capture ring and a looping playback ring of
 * equal size and format, and starts a 10 ms timer. On each tick Pump copies whatever was recorded
 * since the last tick into the playback ring, a fixed distance ahead, so the input is heard after
 * a constant delay. Stop halts the timer before the buffers, and Release frees the sound objects
 * and closes the mixers; Running follows the capture buffer, which Release clears.
 */
#include "tools/fdmonitor/MonitorLoop.h"

#include <algorithm>
#include <cstring>

namespace fdmonitor {
namespace {

using platform::DWORD;

constexpr DWORD kRate = 48000, kFrameBytes = 4;
// 48000 frames of 4 bytes is 192000 bytes; Pump's wrap arithmetic relies on both rings having this
// size.
constexpr DWORD kBufferBytes = kRate * kFrameBytes;       // one second, both ways
// 4800 frames of 4 bytes, so 19200 bytes.
constexpr DWORD kLatencyBytes = kRate / 10 * kFrameBytes; // played 100 ms after it arrives
constexpr int kPumpMs = 10;

// PCM, 2 channels, 16 bits, 4-byte frames; recording and playback share it, so bytes are copied
// without conversion.
const platform::WAVEFORMATEX kFormat{1, 2, kRate, kRate* kFrameBytes, kFrameBytes, 16, 0};

} // namespace

MonitorLoop::MonitorLoop() {
    pump_.setInterval(kPumpMs);
    connect(&pump_, &QTimer::timeout, this, &MonitorLoop::Pump);
}

MonitorLoop::~MonitorLoop() {
    Stop();
}

bool MonitorLoop::Start(platform::HWND window) {
    if (Running())
        return true;
    // The input is recorded only while the recording source chooses it.
    mixer_.OpenMixers(window, true);
    platform::LONG count = 0;
    if (mixer_.FindSpdifRecordingSource(selector_, spdifItem_, count) != 1) {
        mixer_.CloseMixers();
        return false;
    }
    // Every other item of the selector is cleared: for item 2 the flags are {0, 0, 1}.
    std::vector<DWORD> flags(spdifItem_ + 1, 0);
    flags[spdifItem_] = 1;
    platform::DSCBUFFERDESC recordDesc;
    recordDesc.dwBufferBytes = kBufferBytes;
    recordDesc.lpwfxFormat = &kFormat;
    platform::DSBUFFERDESC playDesc;
    playDesc.dwFlags = platform::DSBCAPS_GETCURRENTPOSITION2 | platform::DSBCAPS_GLOBALFOCUS;
    playDesc.dwBufferBytes = kBufferBytes;
    playDesc.lpwfxFormat = &kFormat;
    const bool ok =
        mixer_.SetSelection(selector_, flags) == 1 &&
        platform::DirectSoundCaptureCreate(nullptr, &captureDevice_, nullptr) == platform::DS_OK &&
        captureDevice_->CreateCaptureBuffer(&recordDesc, &capture_, nullptr) == platform::DS_OK &&
        platform::DirectSoundCreate(nullptr, &playbackDevice_, nullptr) == platform::DS_OK &&
        playbackDevice_->CreateSoundBuffer(&playDesc, &playback_, nullptr) == platform::DS_OK &&
        capture_->Start(platform::DSCBSTART_LOOPING) == platform::DS_OK &&
        playback_->Play(0, 0, platform::DSBPLAY_LOOPING) == platform::DS_OK;
    // Release also clears capture_, so a failed Start leaves Running false.
    if (!ok) {
        Release();
        return false;
    }
    readAt_ = 0;
    // Playback starts at 0, so bytes read at capture offset x land at x + 19200 and reach the play
    // cursor 100 ms later.
    writeAt_ = kLatencyBytes;
    pump_.start();
    return true;
}

void MonitorLoop::Stop() {
    // The timer stops first so Pump cannot run against buffers that are about to be released.
    pump_.stop();
    if (capture_)
        capture_->Stop();
    if (playback_)
        playback_->Stop();
    Release();
}

void MonitorLoop::Release() {
    if (capture_)
        capture_->Release();
    if (captureDevice_)
        captureDevice_->Release();
    if (playback_)
        playback_->Release();
    if (playbackDevice_)
        playbackDevice_->Release();
    capture_ = nullptr;
    captureDevice_ = nullptr;
    playback_ = nullptr;
    playbackDevice_ = nullptr;
    mixer_.CloseMixers();
}

bool MonitorLoop::InputStillRecorded() {
    std::vector<DWORD> flags;
    return Running() && mixer_.GetSelection(selector_, flags) == 1 && spdifItem_ < flags.size() &&
           flags[spdifItem_] != 0;
}

void MonitorLoop::Pump() {
    DWORD captured = 0, readable = 0;
    if (!capture_ || capture_->GetCurrentPosition(&captured, &readable) != platform::DS_OK)
        return;
    // Counts bytes recorded since readAt_ across the wrap: readAt_ 190000 and readable 2000 give
    // (2000 + 192000 - 190000) % 192000 = 4000.
    const DWORD available = (readable + kBufferBytes - readAt_) % kBufferBytes;
    if (available == 0)
        return;
    void *in1 = nullptr, *in2 = nullptr, *out1 = nullptr, *out2 = nullptr;
    DWORD inBytes1 = 0, inBytes2 = 0, outBytes1 = 0, outBytes2 = 0;
    if (capture_->Lock(readAt_, available, &in1, &inBytes1, &in2, &inBytes2, 0) != platform::DS_OK)
        return;
    if (playback_->Lock(writeAt_, available, &out1, &outBytes1, &out2, &outBytes2, 0) ==
        platform::DS_OK) {
        // Both rings are the same size, so the pieces are copied as one stream.
        std::vector<std::uint8_t> stream(available);
        // The capture pieces fill the vector in order, and the playback pieces then take it in
        // their own split.
        std::memcpy(stream.data(), in1, inBytes1);
        if (in2)
            std::memcpy(stream.data() + inBytes1, in2, inBytes2);
        std::memcpy(out1, stream.data(), outBytes1);
        if (out2)
            std::memcpy(out2, stream.data() + outBytes1, outBytes2);
        playback_->Unlock(out1, outBytes1, out2, outBytes2);
    }
    capture_->Unlock(in1, inBytes1, in2, inBytes2);
    readAt_ = (readAt_ + available) % kBufferBytes;
    writeAt_ = (writeAt_ + available) % kBufferBytes;
}

} // namespace fdmonitor
