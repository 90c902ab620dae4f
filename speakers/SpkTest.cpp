#include "speakers/SpkTest.h"

#include "platform/Resources.h"

#include <algorithm>
#include <cstring>

namespace speakers {

using namespace platform;

namespace {

constexpr DWORD kTestMask = 0x63F;
constexpr DWORD kBufferFlags =
    DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_CTRLVOLUME;

struct SlotRow {
    DWORD mask;
    int slot;
};
constexpr SlotRow kSlots[] = {{0x1, 0},  {0x2, 1},  {0x4, 2},   {0x8, 3},
                              {0x10, 4}, {0x20, 5}, {0x200, 6}, {0x400, 7}};

} // namespace

int CSpkTest::SlotOfMask(DWORD mask) {
    for (const SlotRow& r : kSlots)
        if (r.mask == mask)
            return r.slot;
    return 0;
}

bool CSpkTest::MaskFitsChannels(DWORD mask, int channels) {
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

bool CSpkTest::ReadTestSound(HMMIO file, WAVEFORMATEXTENSIBLE& format, MMCKINFO& riff,
                             MMCKINFO& fmt, MMCKINFO& data) {
    riff = {};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    fmt = {};
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    data = {};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != 0 ||
        mmioDescend(file, &fmt, &riff, MMIO_FINDCHUNK) != 0 || mmioAscend(file, &fmt, 0) != 0 ||
        mmioDescend(file, &data, &riff, MMIO_FINDCHUNK) != 0 || mmioAscend(file, &data, 0) != 0)
        return false;
    // The format chunk, as far as the format record reaches.
    const auto size = static_cast<LONG>(std::min<DWORD>(fmt.cksize, sizeof format));
    format = {};
    if (size < static_cast<LONG>(kPcmFormatSize) ||
        mmioSeek(file, static_cast<LONG>(fmt.dwDataOffset), MMIO_SEEK_SET) < 0 ||
        mmioRead(file, reinterpret_cast<char*>(&format), size) != size)
        return false;
    // Only samples the file really holds are played.
    const LONG end = mmioSeek(file, 0, MMIO_SEEK_END);
    if (end < 0 || data.dwDataOffset > static_cast<DWORD>(end))
        return false;
    data.cksize = std::min<DWORD>(data.cksize, static_cast<DWORD>(end) - data.dwDataOffset) & ~1u;
    return format.Format.nChannels == 1 && format.Format.wBitsPerSample == 16 && data.cksize > 0;
}

bool CSpkTest::OpenSoundFile(const char* fileName, DWORD openFlags) {
    const unsigned id = context_.hdAudio ? kHdTestSound : kAc97TestSound;
    if (auto bytes = LoadResource("WAVE", id); bytes && !bytes->empty()) {
        soundBytes_.assign(bytes->begin(), bytes->end());
        MMIOINFO memory;
        memory.fccIOProc = FOURCC_MEM;
        memory.pchBuffer = soundBytes_.data();
        memory.cchBuffer = static_cast<LONG>(soundBytes_.size());
        soundFile_ = mmioOpen(nullptr, &memory, MMIO_READ);
    } else if (fileName) {
        soundFile_ = mmioOpen(fileName, nullptr, openFlags);
    }
    return soundFile_ != nullptr;
}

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
    DSBUFFERDESC primary;
    primary.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    if (FAILED(directSound_->CreateSoundBuffer(&primary, &primary_, nullptr)) ||
        FAILED(primary_->SetFormat(&format_.Format)) || FAILED(primary_->SetVolume(0)) ||
        FAILED(primary_->SetPan(0)))
        return false;

    const DWORD rate = format_.Format.nSamplesPerSec;
    format_ = {};
    format_.Format = {WAVE_FORMAT_EXTENSIBLE, kTestChannels, rate, 16 * rate, 16, 16,
                      kExtensibleExtraSize};
    format_.wValidBitsPerSample = 16;
    format_.dwChannelMask = kTestMask;
    format_.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    description_ = {};
    description_.dwFlags = kBufferFlags;
    description_.dwBufferBytes = dataChunk_.cksize * kTestChannels;
    description_.lpwfxFormat = &format_.Format;
    return SUCCEEDED(directSound_->CreateSoundBuffer(&description_, &testBuffer_, nullptr)) &&
           SUCCEEDED(testBuffer_->SetVolume(0)) && SUCCEEDED(testBuffer_->SetPan(0));
}

int CSpkTest::Open(HWND window, const char* fileName, DWORD openFlags) {
    if (soundFile_) {
        Stop();
        Close();
    }
    owner_ = window;
    playing_ = 0;
    if (!OpenSoundFile(fileName, openFlags))
        return 0;
    if (!ReadTestSound(soundFile_, format_, riffChunk_, formatChunk_, dataChunk_)) {
        mmioClose(soundFile_);
        soundFile_ = nullptr;
        return 0;
    }
    devices_ = sound::ListSoundDevices(DirectSoundEnumerate);
    device_ = ChooseDevice();
    if (!device_ || !SetUpDirectSound()) {
        Close();
        return 0;
    }
    for (auto& e : events_)
        e = std::make_unique<Event>(false, false);
    thread_ = std::thread([this] { NotificationThread(); });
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
    currentMask_ = mask;
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    if (FAILED(testBuffer_->Lock(0, description_.dwBufferBytes, &p1, &n1, &p2, &n2,
                                 DSBLOCK_ENTIREBUFFER)))
        return 0;
    std::memset(p1, 0, n1);
    if (p2)
        std::memset(p2, 0, n2);
    const int slot = SlotOfMask(mask);
    mmioSeek(soundFile_, static_cast<LONG>(dataChunk_.dwDataOffset), MMIO_SEEK_SET);
    DWORD at = 0;
    const auto put = [&](const std::uint8_t* bytes) {
        for (int b = 0; b < 2; ++b, ++at) {
            if (at < n1)
                static_cast<std::uint8_t*>(p1)[at] = bytes[b];
            else if (p2 && at - n1 < n2)
                static_cast<std::uint8_t*>(p2)[at - n1] = bytes[b];
        }
    };
    const std::uint8_t silence[2] = {0, 0};
    for (DWORD frame = 0; frame < dataChunk_.cksize / 2; ++frame) {
        std::uint8_t sample[2] = {0, 0};
        mmioRead(soundFile_, reinterpret_cast<char*>(sample), 2);
        for (int s = 0; s < kTestChannels; ++s)
            put(s == slot ? sample : silence);
    }
    testBuffer_->Unlock(p1, n1, p2, n2);

    IDirectSoundNotify* notify = nullptr;
    if (SUCCEEDED(testBuffer_->QueryInterface(IID_IDirectSoundNotify,
                                              reinterpret_cast<void**>(&notify)))) {
        const DWORD size = description_.dwBufferBytes;
        const DSBPOSITIONNOTIFY positions[] = {{size / 2 - 1, events_[0].get()},
                                               {size - 1, events_[1].get()},
                                               {DSBPN_OFFSETSTOP, events_[2].get()}};
        notify->SetNotificationPositions(3, positions);
        notify->Release();
    }
    testBuffer_->SetCurrentPosition(0);
    if (FAILED(testBuffer_->Play(0, 0, 0)))
        return 0;
    playing_ = 1;
    return 1;
}

int CSpkTest::Stop() {
    if (!testBuffer_)
        return 0;
    if (playing_) {
        playing_ = 0;
        testBuffer_->Stop();
    }
    return 1;
}

void CSpkTest::NotificationThread() {
    Event* const waits[] = {events_[0].get(), events_[1].get(), events_[2].get(), events_[3].get()};
    for (;;) {
        const DWORD which = WaitForMultipleObjects(waits, false, INFINITE);
        if (which == WAIT_OBJECT_0 + 2) {
            // Which page's notice it is depends on the flag at this moment.
            PostMessage(owner_, context_.frontOutput ? kFrontSpeakerTestEnded : kSpeakerTestEnded,
                        reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(currentMask_.load()));
        } else if (which == WAIT_OBJECT_0 + 3 || which == WAIT_FAILED) {
            return;
        }
    }
}

void CSpkTest::Close() {
    Stop();
    if (thread_.joinable()) {
        events_[3]->Set();
        thread_.join();
    }
    sound::ReleaseAndClear(testBuffer_);
    sound::ReleaseAndClear(primary_);
    sound::ReleaseAndClear(directSound_);
    devices_.clear();
    device_ = nullptr;
    for (auto& e : events_)
        e.reset();
    if (soundFile_)
        mmioClose(soundFile_);
    soundFile_ = nullptr;
    soundBytes_.clear();
    loaded_ = 0;
}

} // namespace speakers
