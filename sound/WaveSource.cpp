/*
 * Opens a wave for the multimedia file calls, either from disk or from a copy of a resource held
 * in memory. bytes_ backs a memory handle and must outlive it, so Close shuts the handle before
 * clearing the bytes. ReadWaveChunks locates the RIFF, "fmt " and "data" chunks on an open handle,
 * reads the format record and measures the file.
 */
#include "sound/WaveSource.h"

#include <algorithm>

namespace sound {

using namespace platform;

bool WaveSource::OpenFile(const char* fileName, DWORD flags) {
    Close();
    file_ = mmioOpen(fileName, nullptr, flags);
    return file_ != nullptr;
}

bool WaveSource::OpenResource(std::string_view type, unsigned id) {
    return OpenMemory(LoadResource(type, id));
}

bool WaveSource::OpenResource(std::string_view type, std::string_view name) {
    return OpenMemory(LoadResource(type, name));
}

// The resource is copied into bytes_, because a memory-backed mmio handle reads through pchBuffer
// for as long as it is open.
bool WaveSource::OpenMemory(const std::optional<ResourceBytes>& resource) {
    Close();
    if (!resource || resource->empty())
        return false;
    bytes_.assign(resource->begin(), resource->end());
    MMIOINFO memory;
    memory.fccIOProc = FOURCC_MEM;
    memory.pchBuffer = bytes_.data();
    memory.cchBuffer = static_cast<LONG>(bytes_.size());
    file_ = mmioOpen(nullptr, &memory, MMIO_READ);
    return file_ != nullptr;
}

void WaveSource::Close() {
    if (file_)
        mmioClose(file_);
    file_ = nullptr;
    bytes_.clear();
}

// Each chunk record is cleared and given the id to search for. Ascending after each chunk starts
// the next search after it.
bool ReadWaveChunks(HMMIO file, WaveChunks& chunks, WAVEFORMATEXTENSIBLE& format) {
    MMCKINFO& riff = chunks.riff;
    MMCKINFO& fmt = chunks.format;
    MMCKINFO& data = chunks.data;
    riff = {};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    fmt = {};
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    data = {};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    chunks.fileSize = 0;
    format = {};
    if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != 0 ||
        mmioDescend(file, &fmt, &riff, MMIO_FINDCHUNK) != 0 || mmioAscend(file, &fmt, 0) != 0 ||
        mmioDescend(file, &data, &riff, MMIO_FINDCHUNK) != 0 || mmioAscend(file, &data, 0) != 0)
        return false;
    // Reads at most sizeof format. Example: a 16-byte chunk fills 16 bytes and the rest stays
    // zero.
    const auto size = static_cast<LONG>(std::min<DWORD>(fmt.cksize, sizeof format));
    if (mmioSeek(file, static_cast<LONG>(fmt.dwDataOffset), MMIO_SEEK_SET) < 0 ||
        mmioRead(file, reinterpret_cast<char*>(&format), size) != size)
        return false;
    // The file size comes from seeking to the end, which leaves the position there.
    const LONG end = mmioSeek(file, 0, MMIO_SEEK_END);
    if (end < 0)
        return false;
    chunks.fileSize = static_cast<DWORD>(end);
    return true;
}

} // namespace sound
