#pragma once
// WaveSource: a RIFF/WAVE sound opened for the multimedia file calls, from a file of the machine
// or from a resource of the program read into memory. ReadWaveChunks finds a wave's chunks and
// its format record the way the test players want them.
#include "platform/Mmio.h"
#include "platform/Resources.h"
#include "platform/WaveFormat.h"

#include <optional>
#include <string_view>
#include <vector>

namespace sound {

class WaveSource {
  public:
    WaveSource() = default;
    ~WaveSource() { Close(); }
    WaveSource(const WaveSource&) = delete;
    WaveSource& operator=(const WaveSource&) = delete;

    // False when the file cannot be opened. Any earlier file is closed first.
    bool OpenFile(const char* fileName, platform::DWORD flags);
    // False when there is no such resource or it is empty. Any earlier file is closed first.
    bool OpenResource(std::string_view type, unsigned id);
    bool OpenResource(std::string_view type, std::string_view name);
    void Close();

    // Null when nothing is open.
    platform::HMMIO Handle() const { return file_; }

  private:
    bool OpenMemory(const std::optional<platform::ResourceBytes>& resource);

    platform::HMMIO file_ = nullptr;
    std::vector<char> bytes_; // the memory behind a resource's handle
};

// The three chunks of a wave, and how long the whole file really is.
struct WaveChunks {
    platform::MMCKINFO riff, format, data;
    platform::DWORD fileSize = 0;
};

// Finds the first RIFF/WAVE form with its "fmt " and "data" chunks, reads as much of the format
// chunk as `format` holds (the rest left zero) and measures the file. Claimed chunk sizes are
// left as the file states them. False when any step fails.
bool ReadWaveChunks(platform::HMMIO file, WaveChunks& chunks,
                    platform::WAVEFORMATEXTENSIBLE& format);

} // namespace sound
