// Any bytes as a RIFF/WAVE file: the chunk reader the test players use, over a memory block, and
// the wave file reader over a file of the machine. What they report must lie inside the bytes,
// and reading the data twice gives the same bytes.
#include "platform/File.h"
#include "platform/Mmio.h"
#include "platform/Paths.h"
#include "sound/WaveFile.h"
#include "sound/WaveSource.h"

#include "tests/fuzz/FuzzMachine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace platform;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void ReadChunksFromMemory(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return;
    std::vector<char> bytes(data, data + size);
    MMIOINFO memory;
    memory.fccIOProc = FOURCC_MEM;
    memory.pchBuffer = bytes.data();
    memory.cchBuffer = static_cast<LONG>(bytes.size());
    HMMIO file = mmioOpen(nullptr, &memory, MMIO_READ);
    if (!file)
        return;
    sound::WaveChunks chunks;
    WAVEFORMATEXTENSIBLE format;
    if (sound::ReadWaveChunks(file, chunks, format)) {
        Check(chunks.fileSize == size);
        Check(chunks.format.dwDataOffset <= size && chunks.data.dwDataOffset <= size);
    }
    // The players also walk the buffer directly.
    MMIOINFO info;
    if (mmioSeek(file, 0, MMIO_SEEK_SET) == 0 && mmioGetInfo(file, &info, 0) == 0) {
        std::size_t seen = 0;
        for (int turns = 0; turns < 4; ++turns) {
            Check(info.pchNext <= info.pchEndRead);
            seen += static_cast<std::size_t>(info.pchEndRead - info.pchNext);
            info.pchNext = info.pchEndRead;
            if (mmioAdvance(file, &info, MMIO_READ) != 0 || info.pchNext == info.pchEndRead)
                break;
        }
        Check(seen <= size);
        mmioSetInfo(file, &info, 0);
    }
    mmioClose(file);
}

std::vector<std::uint8_t> ReadAll(sound::CWaveFile& wave, std::uint32_t step) {
    std::vector<std::uint8_t> out, buffer(step);
    for (;;) {
        DWORD read = 0;
        if (wave.ReadData(buffer.data(), step, &read) != S_OK || read == 0)
            break;
        Check(read <= step);
        out.insert(out.end(), buffer.begin(), buffer.begin() + read);
    }
    return out;
}

void ReadWaveFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (!WriteWholeFile(path, data, size))
        std::abort();
    sound::CWaveFile wave;
    if (wave.OpenForRead(path.c_str()) != S_OK)
        return;
    const WAVEFORMATEX* format = wave.Format();
    Check(format != nullptr);
    // Every byte of the format, its extra bytes included, is there to read.
    const auto* raw = reinterpret_cast<const std::uint8_t*>(format);
    unsigned sum = 0;
    for (std::size_t i = 0; i < sizeof(WAVEFORMATEX) + format->cbSize; ++i)
        sum += raw[i];
    (void)sum;
    Check(wave.DataSize() <= size);
    const auto first = ReadAll(wave, 1 + static_cast<std::uint32_t>(size % 61));
    Check(first.size() == wave.DataSize());
    Check(wave.SeekToData() == S_OK);
    const auto again = ReadAll(wave, 4096);
    Check(again == first);
    wave.CloseFile();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (fuzzing::FuzzMachine("ac97-m12-ich5"), GetWindowsDirectory() + "\\FUZZ.WAV");
    ReadChunksFromMemory(data, size);
    ReadWaveFile(path, data, size);
    return 0;
}
