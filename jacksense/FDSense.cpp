/*
 * Runs one jack-sensing measurement over DirectSound. Open loads a six-channel 16-bit stimulus
 * wave from a resource and picks matching playback and capture devices. It then sets up a primary
 * buffer, an eight-channel stimulus buffer, a silent looping buffer and a two-half capture buffer
 * with position notifications. PlayAndCapture copies one channel pair of the stimulus into the
 * playback buffer, starts both streams and waits until the notification worker has counted three
 * capture wraps and stopped them. MeasureLevel then compares the captured stereo samples with the
 * first stimulus channel. Close, which also handles every failed Open step, stops the worker
 * before releasing the streams.
 */
#include "jacksense/FDSense.h"

#include "jacksense/SenseFilter.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace jacksense {

using namespace platform;

namespace {

// PlayAndCapture's wait for the stopped notification, in milliseconds; when it expires the call
// reports 0.
constexpr DWORD kDoneTimeout = 5000;
constexpr int kWrapsPerMeasurement = 3;
// Each played frame widens the file's six 16-bit samples to eight, so one frame grows from 12 to
// 16 bytes.
constexpr WORD kStimulusChannels = 6, kPlaybackChannels = 8;
constexpr DWORD kPlaybackMask = 0x63F;
// Caps each capture half. For 48 kHz stereo 16-bit, 192000 / 40 = 4800 bytes is cut to 4096.
constexpr DWORD kMaxNotifySize = 4096;

} // namespace

CFDSense::~CFDSense() {
    if (capture_)
        capture_->Stop();
    if (stimulus_)
        stimulus_->Stop();
    if (keepAlive_)
        keepAlive_->Stop();
    Close();
}

// A null type is passed on as an empty string. Only 16-bit data succeeds. On failure the resource
// may stay open until Open's Close shuts it.
bool CFDSense::LoadStimulus(unsigned resourceId, const char* resourceType) {
    if (!stimulusFile_.OpenResource(resourceType ? resourceType : "", resourceId) ||
        !sound::ReadWaveChunks(stimulusFile_.Handle(), chunks_, stimulusFormat_))
        return false;
    // The playback layout needs whole six-channel frames that the file really holds.
    if (chunks_.data.dwDataOffset + chunks_.data.cksize > chunks_.fileSize ||
        stimulusFormat_.Format.nChannels != kStimulusChannels)
        return false;
    return stimulusFormat_.Format.wBitsPerSample == 16;
}

// Returns the first entry, in list order, whose description passes the test; null when none does.
// With the alternate set, two names must both appear; otherwise any one of three is enough. It
// serves both lists, so playback and capture are chosen independently.
const CFDSense::DeviceEntry* CFDSense::Select(const DeviceList& list) const {
    for (const DeviceEntry& e : list) {
        const std::string& d = e.description;
        const bool match =
            context_.alternateGeneralSet
                ? sound::DescriptionHas(d, "Corvane") && sound::DescriptionHas(d, "rear")
                : sound::DescriptionHas(d, "Corvane") || sound::DescriptionHas(d, "Ostrel") ||
                      sound::DescriptionHas(d, "AC97 Audio");
        if (match)
            return &e;
    }
    return nullptr;
}

// On an already open engine this returns 1 without reloading anything. Every failure runs Close
// through fail, so no half-built stream or device list survives.
int CFDSense::Open(unsigned resourceId, const char* resourceType) {
    if (open_)
        return 1;
    const auto fail = [this] {
        Close();
        return 0;
    };
    if (!LoadStimulus(resourceId, resourceType))
        return fail();
    // Capture is fixed at 48 kHz, 2 channels and 16 bits, whatever the stimulus rate: 4 bytes a
    // frame, 192000 bytes a second.
    captureFormat_ = {WAVE_FORMAT_PCM, 2, 48000, 192000, 4, 16, 0};

    // The event is cleared and the worker started before any buffer exists. This way the positions
    // registered in SetUpCapture already have a handler.
    done_.Reset();
    notifications_.Start([this](std::size_t n) { OnNotification(n); });

    playbackDevices_ = sound::ListSoundDevices(DirectSoundEnumerate);
    if (playbackDevices_.empty()) {
        MessageBox("No DirectSound devices are available!", "Error", MessageBoxKind::Error);
        return fail();
    }
    captureDevices_ = sound::ListSoundDevices(DirectSoundCaptureEnumerate);
    if (captureDevices_.empty()) {
        MessageBox("No DirectSoundCapture devices are available!", "Error", MessageBoxKind::Error);
        return fail();
    }
    playbackDevice_ = Select(playbackDevices_);
    captureDevice_ = Select(captureDevices_);
    if (!playbackDevice_ || !captureDevice_ || !SetUpPlayback() || !SetUpCapture())
        return fail();
    open_ = 1;
    return 1;
}

bool CFDSense::SetUpPlayback() {
    const auto fail = [this] {
        sound::ReleaseAndClear(keepAlive_);
        sound::ReleaseAndClear(stimulus_);
        sound::ReleaseAndClear(primary_);
        sound::ReleaseAndClear(directSound_);
        return false;
    };
    const GUID* device = playbackDevice_->hasGuid ? &playbackDevice_->guid : nullptr;
    if (FAILED(DirectSoundCreate(device, &directSound_, nullptr)) ||
        FAILED(directSound_->SetCooperativeLevel(context_.mainWindow, DSSCL_PRIORITY)))
        return fail();
    // The primary buffer takes the file's six-channel format before that format is rewritten below
    // for the secondary buffers.
    DSBUFFERDESC primaryDesc;
    primaryDesc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    if (FAILED(directSound_->CreateSoundBuffer(&primaryDesc, &primary_, nullptr)) ||
        FAILED(primary_->SetFormat(&stimulusFormat_.Format)) || FAILED(primary_->SetVolume(0)) ||
        FAILED(primary_->SetPan(0)))
        return fail();

    // From here stimulusFormat_ describes the eight-channel extensible layout and keeps the file's
    // sample rate: 8 × 2 bytes gives a 16-byte block and 16 × rate bytes a second.
    WAVEFORMATEX& f = stimulusFormat_.Format;
    f.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    f.nChannels = kPlaybackChannels;
    f.wBitsPerSample = 16;
    f.nBlockAlign = 16;
    f.nAvgBytesPerSec = 16 * f.nSamplesPerSec;
    f.cbSize = kExtensibleExtraSize;
    stimulusFormat_.wValidBitsPerSample = 16;
    stimulusFormat_.dwChannelMask = kPlaybackMask;
    stimulusFormat_.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    playbackDesc_ = {};
    playbackDesc_.dwFlags = DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME;
    // The buffer keeps the file's frame count at the wider layout. For example, 12000 bytes of
    // six-channel data become 12000 / 6 × 8 = 16000 bytes.
    playbackDesc_.dwBufferBytes = chunks_.data.cksize / kStimulusChannels * kPlaybackChannels;
    playbackDesc_.lpwfxFormat = &f;
    if (FAILED(directSound_->CreateSoundBuffer(&playbackDesc_, &stimulus_, nullptr)) ||
        FAILED(stimulus_->SetVolume(0)) || FAILED(stimulus_->SetPan(0)))
        return fail();

    // The reference: the first channel of the first stimulus frames.
    if (mmioSeek(stimulusFile_.Handle(), static_cast<LONG>(chunks_.data.dwDataOffset),
                 MMIO_SEEK_SET) < 0)
        return fail();
    // Reads 12 bytes per frame from the data start and keeps channel 0 as one of the 2048
    // reference samples.
    for (auto& r : reference_) {
        std::int16_t frame[kStimulusChannels] = {};
        mmioRead(stimulusFile_.Handle(), reinterpret_cast<char*>(frame), sizeof frame);
        r = frame[0];
    }

    // A second buffer with the same description is zeroed and looped until ReleaseDevices, so the
    // device plays silence between measurements.
    if (FAILED(directSound_->CreateSoundBuffer(&playbackDesc_, &keepAlive_, nullptr)) ||
        FAILED(keepAlive_->SetVolume(0)) || FAILED(keepAlive_->SetPan(0)))
        return fail();
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    if (FAILED(keepAlive_->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER)))
        return fail();
    std::memset(p1, 0, n1);
    if (p2)
        std::memset(p2, 0, n2);
    if (FAILED(keepAlive_->Unlock(p1, n1, p2, n2)) || FAILED(keepAlive_->SetCurrentPosition(0)) ||
        FAILED(keepAlive_->Play(0, 0, DSBPLAY_LOOPING)))
        return fail();
    return true;
}

bool CFDSense::SetUpCapture() {
    const auto fail = [this] {
        sound::ReleaseAndClear(capture_);
        sound::ReleaseAndClear(captureObject_);
        return false;
    };
    const GUID* device = captureDevice_->hasGuid ? &captureDevice_->guid : nullptr;
    if (FAILED(DirectSoundCaptureCreate(device, &captureObject_, nullptr)))
        return fail();
    // The 4096 bytes are 1024 frames. The buffer holds two such halves, 8192 bytes or 2048 frames,
    // which matches kCaptureFrames in MeasureLevel.
    notifySize_ = std::min<DWORD>(captureFormat_.nAvgBytesPerSec / 40, kMaxNotifySize);
    notifySize_ -= notifySize_ % captureFormat_.nBlockAlign;
    DSCBUFFERDESC desc;
    desc.dwBufferBytes = 2 * notifySize_;
    desc.lpwfxFormat = &captureFormat_;
    if (FAILED(captureObject_->CreateCaptureBuffer(&desc, &capture_, nullptr))) {
        desc.dwSize = kCaptureBufferDesc1Size;
        if (FAILED(captureObject_->CreateCaptureBuffer(&desc, &capture_, nullptr)))
            return fail();
    }
    // Half-full fires at byte 4095, full at byte 8191 (the buffer's last), and stopped on Stop.
    positions_ = {{{notifySize_ - 1, notifications_.Notification(kHalfFull)},
                   {2 * notifySize_ - 1, notifications_.Notification(kFull)},
                   {DSBPN_OFFSETSTOP, notifications_.Notification(kStopped)}}};
    IDirectSoundNotify* notify = nullptr;
    if (FAILED(capture_->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify))))
        return fail();
    const HRESULT hr = notify->SetNotificationPositions(3, positions_.data());
    notify->Release();
    // On success this returns true. On failure fail releases the capture objects and yields false.
    return SUCCEEDED(hr) || fail();
}

// Called from the notification worker. Only the full notification counts down; half-full is
// ignored. Stopping the capture raises kStopped, which releases PlayAndCapture's wait.
void CFDSense::OnNotification(std::size_t notification) {
    if (notification == kStopped) {
        done_.Set();
    } else if (notification == kFull && --wrapsRemaining_ <= 0) {
        if (capture_)
            capture_->Stop();
        if (stimulus_)
            stimulus_->Stop();
    }
}

// Pair 1, 2 or 3 copies input channels 0–1, 2–3 or 4–5 into the same output slots. Pair 4 copies
// input channel 0 to outputs 6 and 7. Any other value plays silence. Returns 0 when not set up,
// when the lock fails or on timeout.
int CFDSense::PlayAndCapture(int pair) {
    if (!capture_ || !stimulus_)
        return 0;
    // After a run the counter sits at 0 or below. Without this reset, the first full notification
    // would stop the streams at once.
    wrapsRemaining_ = kWrapsPerMeasurement;
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    if (FAILED(stimulus_->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER)))
        return 0;
    std::memset(p1, 0, n1);
    if (p2)
        std::memset(p2, 0, n2);
    mmioSeek(stimulusFile_.Handle(), static_cast<LONG>(chunks_.data.dwDataOffset), MMIO_SEEK_SET);
    const DWORD frames = chunks_.data.cksize / (2 * kStimulusChannels);
    DWORD written = 0;
    for (DWORD f = 0; f < frames; ++f) {
        std::int16_t in[kStimulusChannels] = {};
        mmioRead(stimulusFile_.Handle(), reinterpret_cast<char*>(in), sizeof in);
        std::int16_t out[kPlaybackChannels] = {};
        if (pair >= 1 && pair <= 3) {
            const auto first = static_cast<std::size_t>(2 * (pair - 1));
            out[first] = in[first];
            out[first + 1] = in[first + 1];
        } else if (pair == 4) {
            out[6] = out[7] = in[0];
        }
        // One frame, across the end of the first region into the second.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(out);
        // written counts bytes across both lock regions. Bytes past n1 go to the second region,
        // and any beyond n1 + n2 are dropped.
        for (std::size_t b = 0; b < sizeof out; ++b, ++written) {
            if (written < n1)
                static_cast<std::uint8_t*>(p1)[written] = bytes[b];
            else if (p2 && written - n1 < n2)
                static_cast<std::uint8_t*>(p2)[written - n1] = bytes[b];
        }
    }
    stimulus_->Unlock(p1, n1, p2, n2);
    stimulus_->SetCurrentPosition(0);
    stimulus_->Play(0, 0, DSBPLAY_LOOPING);
    capture_->Start(DSCBSTART_LOOPING);
    return WaitForSingleObject(done_, kDoneTimeout) == WAIT_OBJECT_0 ? 1 : 0;
}

// Splits up to 2048 stereo frames from the buffer start into little-endian left and right samples.
// Each channel is rated against the reference, and the average is stored in leftRatio_. It is
// returned in dB: 0.01 gives 10 × log10(0.01) = −20 dB. A zero average returns 0.0 rather than
// taking the log of zero.
double CFDSense::MeasureLevel() {
    if (!capture_ || !stimulus_)
        return 0.0;
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    if (FAILED(capture_->Lock(0, 0, &p1, &n1, &p2, &n2, DSCBLOCK_ENTIREBUFFER))) {
        // No capture to measure: a level that reads as an open jack.
        leftRatio_ = -1.0f;
        return 0.0;
    }
    // With the 8192-byte buffer, n is 8192 / 4 = 2048. Only the first lock region is read.
    const int n = static_cast<int>(std::min<DWORD>(n1 / 4, kCaptureFrames));
    const auto* bytes = static_cast<const std::uint8_t*>(p1);
    for (int i = 0; i < n; ++i) {
        capturedLeft_[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(bytes[4 * i] | bytes[4 * i + 1] << 8);
        capturedRight_[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(bytes[4 * i + 2] | bytes[4 * i + 3] << 8);
    }
    capture_->Unlock(p1, n1, p2, n2);
    leftRatio_ = BandPassRatio(reference_.data(), capturedLeft_.data(), n);
    rightRatio_ = BandPassRatio(reference_.data(), capturedRight_.data(), n);
    const float x = (leftRatio_ + rightRatio_) * 0.5f;
    leftRatio_ = x;
    if (x == 0.0f)
        return 0.0;
    return 10.0 * std::log10(x);
}

// Returns DSERR_UNINITIALIZED before Open. Otherwise the context's hook is preferred over the
// device's own setting.
HRESULT CFDSense::GetSpeakerConfig(DWORD* config) {
    if (!directSound_)
        return DSERR_UNINITIALIZED;
    if (context_.querySpeakerMode)
        return context_.querySpeakerMode(directSound_, config);
    return directSound_->GetSpeakerConfig(config);
}

HRESULT CFDSense::SetSpeakerConfig(DWORD config) {
    if (!directSound_)
        return DSERR_UNINITIALIZED;
    if (context_.applySpeakerMode) {
        const GUID* device =
            playbackDevice_ && playbackDevice_->hasGuid ? &playbackDevice_->guid : nullptr;
        return context_.applySpeakerMode(directSound_, device, config);
    }
    return directSound_->SetSpeakerConfig(config);
}

// Stops each stream before releasing it. The capture side goes first, then the playback buffers,
// then the device object they came from.
void CFDSense::ReleaseDevices() {
    if (capture_)
        capture_->Stop();
    if (stimulus_)
        stimulus_->Stop();
    if (keepAlive_)
        keepAlive_->Stop();
    sound::ReleaseAndClear(capture_);
    sound::ReleaseAndClear(captureObject_);
    sound::ReleaseAndClear(keepAlive_);
    sound::ReleaseAndClear(stimulus_);
    sound::ReleaseAndClear(primary_);
    sound::ReleaseAndClear(directSound_);
}

void CFDSense::Close() {
    // The thread touches the streams: it goes first.
    notifications_.Quit();
    ReleaseDevices();
    playbackDevices_.clear();
    captureDevices_.clear();
    playbackDevice_ = captureDevice_ = nullptr;
    stimulusFile_.Close();
    open_ = 0;
}

} // namespace jacksense
