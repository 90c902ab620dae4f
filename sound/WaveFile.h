#pragma once
// CWaveFile: one RIFF/WAVE file opened for reading, from a file of the machine or, failing
// that, from a "WAVE" (or "WAV") resource of the program with that name.
#include "platform/ComResult.h"
#include "platform/Mmio.h"
#include "platform/WaveFormat.h"
#include "sound/WaveSource.h"

#include <cstdint>
#include <vector>

namespace sound {

using platform::HRESULT;

// The positive result of a failed multimedia or DirectSound call. Callers that only test for
// negative results take it for success; the next call then fails instead.
inline constexpr HRESULT kCallFailed = 4;

class CWaveFile {
  public:
    CWaveFile() = default;
    ~CWaveFile();
    CWaveFile(const CWaveFile&) = delete;
    CWaveFile& operator=(const CWaveFile&) = delete;

    HRESULT OpenForRead(const char* fileName);
    // Reads min(size, bytes left in the data chunk) bytes; *read is that count.
    HRESULT ReadData(std::uint8_t* destination, platform::DWORD size, platform::DWORD* read);
    // Back to the first byte of the data chunk.
    HRESULT SeekToData();
    platform::DWORD DataSize() const { return size_; }
    HRESULT CloseFile();

    // The file's format (18 bytes plus its extra bytes), or null before a header was parsed.
    const platform::WAVEFORMATEX* Format() const;

  private:
    HRESULT ParseHeader();

    std::vector<std::uint8_t> format_; // empty: none
    WaveSource source_;
    platform::MMCKINFO dataChunk_{}; // its size counts down the bytes still to be read
    platform::MMCKINFO riffChunk_{};
    platform::DWORD size_ = 0;
    platform::MMIOINFO readInfo_{};
};

} // namespace sound
