/*
 * CSpkTest loads a mono 16-bit test sound (a program resource first, then a file) and finds the
 * codec's playback device. It then builds an eight-channel 16-bit DirectSound buffer for it. Each
 * PlayChannel refills the whole buffer, copying every sample into the one interleaving slot of the
 * chosen speaker bit with silence in the others, sets three notification positions and plays the
 * buffer once. Notices arrive on the notification worker's thread, and only the stop notice posts
 * an end message to the owner window. Open must succeed before PlayChannel does anything, and
 * Close, which the destructor also runs, releases everything Open built.
 */
#include "speakers/SpkTest.h"

#include <algorithm>
#include <cstring>

namespace speakers {

using namespace platform;

namespace {

// The union of the eight speaker bits in kSlots (0x3F | 0x600), which is the buffer's channel
// mask.
constexpr DWORD kTestMask = 0x63F;
constexpr DWORD kBufferFlags =
    DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_CTRLVOLUME;

struct SlotRow {
    DWORD mask;
    int slot;
};
// In WAVEFORMATEXTENSIBLE, channels interleave in ascending order of their mask bits, so the side
// bits 0x200 and 0x400 take slots 6 and 7.
constexpr SlotRow kSlots[] = {{0x1, 0},  {0x2, 1},  {0x4, 2},   {0x8, 3},
                              {0x10, 4}, {0x20, 5}, {0x200, 6}, {0x400, 7}};

} // namespace

int CSpkTest::SlotOfMask(DWORD mask) {
    for (const SlotRow& r : kSlots)
        if (r.mask == mask)
            return r.slot;
    // A mask with several bits, such as 0x3 for two channels, passes MaskFitsChannels but ends up
    // here and plays only in slot 0.
    return 0;
}

bool CSpkTest::MaskFitsChannels(DWORD mask, int channels) {
    // The mask must stay within the channel count's bits: 0x1 to 0x3 for 2, 0x1, 0x2, 0x10 and
    // 0x20 for 4, up to 0x3F for 6, and kTestMask for 8. A mask of 0 passes every count.
    switch (channels) {
    case 2:
        return mask <= 3;
    case 4:
        return (mask & ~DWORD{0x33}) == 0;
    case 6:
        return mask <= 63;
    case 8:
        return (mask & ~kTestMask) == 0;
    default:
        return false;
    }
}

bool CSpkTest::ReadTestSound(HMMIO file, WAVEFORMATEXTENSIBLE& format, sound::WaveChunks& chunks) {
    if (!sound::ReadWaveChunks(file, chunks, format) || chunks.format.cksize < kPcmFormatSize)
        return false;
    // Only samples the file really holds are played.
    MMCKINFO& data = chunks.data;
    if (data.dwDataOffset > chunks.fileSize)
        return false;
    // The length is clamped to the bytes that follow the data offset, then rounded down to whole
    // 16-bit samples. For example, cksize 1001 with 899 bytes left gives 898.
    data.cksize = std::min<DWORD>(data.cksize, chunks.fileSize - data.dwDataOffset) & ~1u;
    // Only mono 16-bit sound is accepted, because PlayChannel reads exactly two bytes per frame.
    return format.Format.nChannels == 1 && format.Format.wBitsPerSample == 16 && data.cksize > 0;
}

bool CSpkTest::OpenSoundFile(const char* fileName, DWORD openFlags) {
    const unsigned id = context_.hdAudio ? kHdTestSound : kAc97TestSound;
    // The file is tried only when the resource is missing and a name was given.
    return soundFile_.OpenResource("WAVE", id) ||
           (fileName && soundFile_.OpenFile(fileName, openFlags));
}

// The first enumerated device that matches wins. HD audio needs "Corvane" together with the output
// word, while AC'97 accepts either vendor word alone.
const CSpkTest::DeviceEntry* CSpkTest::ChooseDevice() const {
    // Some boards' front and rear devices both call themselves "output".
    const char* second = context_.playbackDevicesNamedOutput ? "output"
                         : context_.frontOutput              ? "front"
                                                             : "rear";
    for (const DeviceEntry& e : devices_) {
        const std::string& d = e.description;
        const bool match =
            context_.hdAudio
                ? sound::DescriptionHas(d, "Corvane") && sound::DescriptionHas(d, second)
                : sound::DescriptionHas(d, "Corvane") || sound::DescriptionHas(d, "Ostrel");
        if (match)
            return &e;
    }
    return nullptr;
}

bool CSpkTest::SetUpDirectSound() {
    const GUID* guid = device_->hasGuid ? &device_->guid : nullptr;
    if (FAILED(DirectSoundCreate(guid, &directSound_, nullptr)) ||
        FAILED(directSound_->SetCooperativeLevel(owner_, DSSCL_PRIORITY)))
        return false;
    // The primary buffer takes the sound file's mono format, which is why format_ is rebuilt for
    // the eight-channel buffer only after this.
    DSBUFFERDESC primary;
    primary.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    if (FAILED(directSound_->CreateSoundBuffer(&primary, &primary_, nullptr)) ||
        FAILED(primary_->SetFormat(&format_.Format)) || FAILED(primary_->SetVolume(0)) ||
        FAILED(primary_->SetPan(0)))
        return false;

    // The rate is saved before format_ is cleared. Each frame is 16 bytes (8 channels × 2), so
    // 48000 Hz gives 768000 bytes per second.
    const DWORD rate = format_.Format.nSamplesPerSec;
    format_ = {};
    format_.Format = {WAVE_FORMAT_EXTENSIBLE, kTestChannels, rate, 16 * rate, 16, 16,
                      kExtensibleExtraSize};
    format_.wValidBitsPerSample = 16;
    format_.dwChannelMask = kTestMask;
    format_.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    description_ = {};
    description_.dwFlags = kBufferFlags;
    // Every 2-byte mono sample becomes a 16-byte frame, so the buffer is eight times the data
    // length.
    description_.dwBufferBytes = chunks_.data.cksize * kTestChannels;
    description_.lpwfxFormat = &format_.Format;
    return SUCCEEDED(directSound_->CreateSoundBuffer(&description_, &testBuffer_, nullptr)) &&
           SUCCEEDED(testBuffer_->SetVolume(0)) && SUCCEEDED(testBuffer_->SetPan(0));
}

int CSpkTest::Open(HWND window, const char* fileName, DWORD openFlags) {
    if (soundFile_.Handle()) {
        Stop();
        Close();
    }
    owner_ = window;
    playing_ = 0;
    if (!OpenSoundFile(fileName, openFlags))
        return 0;
    if (!ReadTestSound(soundFile_.Handle(), format_, chunks_)) {
        soundFile_.Close();
        return 0;
    }
    // device_ points into devices_, so the list must stay alive as long as device_ is used; Close
    // clears both together.
    devices_ = sound::ListSoundDevices(DirectSoundEnumerate);
    device_ = ChooseDevice();
    if (!device_ || !SetUpDirectSound()) {
        Close();
        return 0;
    }
    // The worker starts only once everything is built, and its callback runs OnNotification on the
    // worker's thread.
    notifications_.Start([this](std::size_t n) { OnNotification(n); });
    loaded_ = 1;
    return 1;
}

int CSpkTest::PlayChannel(DWORD mask, int channels) {
    if (!loaded_ || !testBuffer_)
        return 0;
    if (playing_)
        Stop();
    if (!MaskFitsChannels(mask, channels))
        return 0;
    // currentMask_ is atomic because OnNotification reads it from the worker's thread.
    currentMask_ = mask;
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    if (FAILED(testBuffer_->Lock(0, description_.dwBufferBytes, &p1, &n1, &p2, &n2,
                                 DSBLOCK_ENTIREBUFFER)))
        return 0;
    // The whole buffer is zeroed first, so frames that get no sample and channels that are not
    // written stay silent.
    std::memset(p1, 0, n1);
    if (p2)
        std::memset(p2, 0, n2);
    const int slot = SlotOfMask(mask);
    mmioSeek(soundFile_.Handle(), static_cast<LONG>(chunks_.data.dwDataOffset), MMIO_SEEK_SET);
    DWORD at = 0;
    // put writes two bytes at the running offset and spills into the second locked region once the
    // first is full; bytes past both regions are dropped.
    const auto put = [&](const std::uint8_t* bytes) {
        for (int b = 0; b < 2; ++b, ++at) {
            if (at < n1)
                static_cast<std::uint8_t*>(p1)[at] = bytes[b];
            else if (p2 && at - n1 < n2)
                static_cast<std::uint8_t*>(p2)[at - n1] = bytes[b];
        }
    };
    const std::uint8_t silence[2] = {0, 0};
    // For mask 0x4 the slot is 2, so bytes 4 and 5 of each 16-byte frame carry the sample and the
    // other 14 bytes are zero. A short read leaves that sample silent.
    for (DWORD frame = 0; frame < chunks_.data.cksize / 2; ++frame) {
        std::uint8_t sample[2] = {0, 0};
        mmioRead(soundFile_.Handle(), reinterpret_cast<char*>(sample), 2);
        for (int s = 0; s < kTestChannels; ++s)
            put(s == slot ? sample : silence);
    }
    testBuffer_->Unlock(p1, n1, p2, n2);

    IDirectSoundNotify* notify = nullptr;
    if (SUCCEEDED(testBuffer_->QueryInterface(IID_IDirectSoundNotify,
                                              reinterpret_cast<void**>(&notify)))) {
        const DWORD size = description_.dwBufferBytes;
        // The offsets mark the last byte of each half of the buffer, and DSBPN_OFFSETSTOP fires
        // when playback stops.
        const DSBPOSITIONNOTIFY positions[] = {
            {size / 2 - 1, notifications_.Notification(kHalfWay)},
            {size - 1, notifications_.Notification(kEnd)},
            {DSBPN_OFFSETSTOP, notifications_.Notification(kStopped)}};
        notify->SetNotificationPositions(3, positions);
        notify->Release();
    }
    testBuffer_->SetCurrentPosition(0);
    // With flags 0 the buffer plays once without looping, so reaching its end stops it and fires
    // the stop notice.
    if (FAILED(testBuffer_->Play(0, 0, 0)))
        return 0;
    playing_ = 1;
    return 1;
}

int CSpkTest::Stop() {
    if (!testBuffer_)
        return 0;
    // The stop notice still reaches OnNotification, so the owner gets the end message for a
    // stopped play as well as a finished one.
    if (playing_) {
        playing_ = 0;
        testBuffer_->Stop();
    }
    return 1;
}

void CSpkTest::OnNotification(std::size_t notification) {
    // The halfway and end notices are registered but ignored here.
    if (notification != kStopped)
        return;
    // Which page's notice it is depends on the flag at this moment.
    PostMessage(owner_, context_.frontOutput ? kFrontSpeakerTestEnded : kSpeakerTestEnded,
                reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(currentMask_.load()));
}

// The worker is quit before the buffers are released, and soundFile_ is closed last; loaded_ = 0
// then makes PlayChannel refuse until the next Open.
void CSpkTest::Close() {
    Stop();
    notifications_.Quit();
    sound::ReleaseAndClear(testBuffer_);
    sound::ReleaseAndClear(primary_);
    sound::ReleaseAndClear(directSound_);
    devices_.clear();
    device_ = nullptr;
    soundFile_.Close();
    loaded_ = 0;
}

} // namespace speakers
