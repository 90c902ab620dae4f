/*
 * Reads a RIFF/WAVE sound through a WaveSource. OpenForRead opens the source, ParseHeader copies
 * the format chunk into format_, and SeekToData finds the data chunk and records its size in
 * size_. After that, each pass over the data is a SeekToData followed by ReadData calls.
 * dataChunk_.cksize counts down the bytes left, so a new pass needs a new SeekToData.
 */
#include "sound/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace sound {

using namespace platform;

CWaveFile::~CWaveFile() {
    CloseFile();
}

const WAVEFORMATEX* CWaveFile::Format() const {
    return format_.empty() ? nullptr : reinterpret_cast<const WAVEFORMATEX*>(format_.data());
}

HRESULT CWaveFile::OpenForRead(const char* fileName) {
    if (!fileName)
        return E_INVALIDARG;
    // State is cleared before opening, so a failed open leaves no format and a DataSize of 0.
    format_.clear();
    CloseFile();
    size_ = 0;

    if (!source_.OpenFile(fileName, MMIO_ALLOCBUF | MMIO_READ) &&
        !source_.OpenResource("WAVE", fileName) && !source_.OpenResource("WAV", fileName))
        return kCallFailed;
    // ParseHeader and SeekToData report failure with the positive kCallFailed, so the results are
    // compared with S_OK rather than tested with FAILED.
    if (ParseHeader() != S_OK || SeekToData() != S_OK) {
        CloseFile();
        return kCallFailed;
    }
    size_ = dataChunk_.cksize;
    return S_OK;
}

// Reads the fixed part of the "fmt " chunk, which ends just before the extra-size field. For
// non-PCM tags it also reads that field and the extra bytes it counts.
HRESULT CWaveFile::ParseHeader() {
    const auto fail = [this] {
        format_.clear();
        return kCallFailed;
    };
    if (mmioSeek(source_.Handle(), 0, MMIO_SEEK_SET) != 0 ||
        mmioDescend(source_.Handle(), &riffChunk_, nullptr, 0) != 0)
        return fail();
    if (riffChunk_.ckid != FOURCC_RIFF || riffChunk_.fccType != mmioFOURCC('W', 'A', 'V', 'E'))
        return fail();

    MMCKINFO fmt;
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(source_.Handle(), &fmt, &riffChunk_, MMIO_FINDCHUNK) != 0 ||
        fmt.cksize < kPcmFormatSize)
        return fail();
    std::uint8_t pcm[kPcmFormatSize];
    if (mmioRead(source_.Handle(), reinterpret_cast<char*>(pcm), kPcmFormatSize) != kPcmFormatSize)
        return fail();
    WORD tag;
    std::memcpy(&tag, pcm, 2);
    WORD extra = 0;
    // For PCM, or a chunk shorter than WAVEFORMATEX, extra stays 0. Example: a 50-byte chunk
    // allows up to 32 extra bytes, so a stated 40 fails.
    if (tag != WAVE_FORMAT_PCM && fmt.cksize >= sizeof(WAVEFORMATEX)) {
        // The extra bytes must lie inside the chunk, never in whatever follows it.
        if (mmioRead(source_.Handle(), reinterpret_cast<char*>(&extra), 2) != 2 ||
            sizeof(WAVEFORMATEX) + std::size_t{extra} > fmt.cksize)
            return fail();
    }
    format_.assign(sizeof(WAVEFORMATEX) + extra, 0);
    std::memcpy(format_.data(), pcm, kPcmFormatSize);
    std::memcpy(format_.data() + kPcmFormatSize, &extra, 2);
    if (extra &&
        mmioRead(source_.Handle(), reinterpret_cast<char*>(format_.data() + sizeof(WAVEFORMATEX)),
                 extra) != extra)
        return fail();
    // Ascending leaves the file just past the format chunk.
    if (mmioAscend(source_.Handle(), &fmt, 0) != 0)
        return fail();
    return S_OK;
}

HRESULT CWaveFile::SeekToData() {
    if (!source_.Handle())
        return CO_E_NOTINITIALIZED;
    // dwDataOffset points at the form type, so adding 4 starts the search at the first sub-chunk.
    if (mmioSeek(source_.Handle(), static_cast<LONG>(riffChunk_.dwDataOffset + 4), MMIO_SEEK_SET) <
        0)
        return kCallFailed;
    dataChunk_ = {};
    dataChunk_.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(source_.Handle(), &dataChunk_, &riffChunk_, MMIO_FINDCHUNK) != 0)
        return kCallFailed;
    // A data chunk that claims more than the file holds plays what is there.
    const LONG here = mmioSeek(source_.Handle(), 0, MMIO_SEEK_CUR);
    const LONG end = mmioSeek(source_.Handle(), 0, MMIO_SEEK_END);
    if (here < 0 || end < 0 || mmioSeek(source_.Handle(), here, MMIO_SEEK_SET) != here)
        return kCallFailed;
    // Example: a chunk that claims 10000 bytes with 6000 left in the file is cut to 6000.
    dataChunk_.cksize = std::min<DWORD>(dataChunk_.cksize, static_cast<DWORD>(end - here));
    return S_OK;
}

// Copies bytes straight from the mmio buffer. When pchNext reaches pchEndRead, mmioAdvance refills
// the buffer. If it is still empty afterwards, the file has ended and the read fails. Example:
// with 300 bytes left and a request for 1000, 300 are copied and the next call returns 0.
HRESULT CWaveFile::ReadData(std::uint8_t* destination, DWORD size, DWORD* read) {
    if (!source_.Handle())
        return CO_E_NOTINITIALIZED;
    if (!destination || !read)
        return E_INVALIDARG;
    *read = 0;
    if (mmioGetInfo(source_.Handle(), &readInfo_, 0) != 0)
        return kCallFailed;
    const DWORD count = std::min(size, dataChunk_.cksize);
    dataChunk_.cksize -= count;
    for (DWORD i = 0; i < count; ++i) {
        if (readInfo_.pchNext == readInfo_.pchEndRead) {
            if (mmioAdvance(source_.Handle(), &readInfo_, MMIO_READ) != 0 ||
                readInfo_.pchNext == readInfo_.pchEndRead)
                return kCallFailed;
        }
        destination[i] = static_cast<std::uint8_t>(*readInfo_.pchNext++);
    }
    // Handing the position back lets later mmio calls, such as a seek, continue from where the
    // copying stopped.
    if (mmioSetInfo(source_.Handle(), &readInfo_, 0) != 0)
        return kCallFailed;
    *read = count;
    return S_OK;
}

HRESULT CWaveFile::CloseFile() {
    source_.Close();
    return S_OK;
}

} // namespace sound
