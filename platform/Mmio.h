#pragma once
// Multimedia file I/O: buffered reading of RIFF files (wave files) from files of the machine or
// from memory blocks, with chunk descent and ascent. Files are read only.
//
// A bare file name (no folder) is searched the way the platform's OpenFile searches: the
// program's folder, the current folder, the system folder, then the Windows folder, all inside
// the machine.
#include "platform/WinTypes.h"

#include <cstdint>

namespace platform {

using FOURCC = DWORD;
using MMRESULT = std::uint32_t;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
    return static_cast<FOURCC>(static_cast<std::uint8_t>(a)) |
           static_cast<FOURCC>(static_cast<std::uint8_t>(b)) << 8 |
           static_cast<FOURCC>(static_cast<std::uint8_t>(c)) << 16 |
           static_cast<FOURCC>(static_cast<std::uint8_t>(d)) << 24;
}

inline constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
inline constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');
inline constexpr FOURCC FOURCC_MEM = mmioFOURCC('M', 'E', 'M', ' ');
inline constexpr FOURCC FOURCC_DOS = mmioFOURCC('D', 'O', 'S', ' ');

// mmioOpen flags.
inline constexpr DWORD MMIO_READ = 0x00000000;
inline constexpr DWORD MMIO_WRITE = 0x00000001;
inline constexpr DWORD MMIO_READWRITE = 0x00000002;
inline constexpr DWORD MMIO_ALLOCBUF = 0x00010000;
// mmioDescend flags.
inline constexpr DWORD MMIO_FINDCHUNK = 0x0010;
inline constexpr DWORD MMIO_FINDRIFF = 0x0020;
inline constexpr DWORD MMIO_FINDLIST = 0x0040;

// Seek origins.
inline constexpr int MMIO_SEEK_SET = 0;
inline constexpr int MMIO_SEEK_CUR = 1;
inline constexpr int MMIO_SEEK_END = 2;

// Results: 0 is success.
inline constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
inline constexpr MMRESULT MMIOERR_OUTOFMEMORY = 258;
inline constexpr MMRESULT MMIOERR_CANNOTOPEN = 259;
inline constexpr MMRESULT MMIOERR_CANNOTREAD = 261;
inline constexpr MMRESULT MMIOERR_CANNOTWRITE = 262;
inline constexpr MMRESULT MMIOERR_CANNOTSEEK = 263;
inline constexpr MMRESULT MMIOERR_CANNOTEXPAND = 264;
inline constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;
inline constexpr MMRESULT MMIOERR_UNBUFFERED = 266;
inline constexpr MMRESULT MMIOERR_INVALIDFILE = 288;

// The I/O buffer state a caller may read and advance directly (mmioGetInfo / mmioSetInfo).
// For a memory file, fccIOProc is FOURCC_MEM and pchBuffer/cchBuffer name the block.
struct MMIOINFO {
    DWORD dwFlags = 0;
    FOURCC fccIOProc = 0;
    MMRESULT wErrorRet = 0;
    LONG cchBuffer = 0;
    char* pchBuffer = nullptr;
    char* pchNext = nullptr;    // next byte to read
    char* pchEndRead = nullptr; // one past the last valid byte
    char* pchEndWrite = nullptr;
    LONG lBufOffset = 0;  // file offset of pchBuffer
    LONG lDiskOffset = 0; // file offset just past the buffer's bytes
};

// One chunk: its identifier, data size, form type (RIFF and LIST only) and the file offset of
// its data (just after the 8-byte header).
struct MMCKINFO {
    FOURCC ckid = 0;
    DWORD cksize = 0;
    FOURCC fccType = 0;
    DWORD dwDataOffset = 0;
    DWORD dwFlags = 0;
};

class MmioFile;
using HMMIO = MmioFile*;

// Opens a file by name, or with info->fccIOProc == FOURCC_MEM the memory block
// info->pchBuffer of info->cchBuffer bytes (which must outlive the handle). Only reading is
// offered. Null on failure, with info->wErrorRet set when info is given.
HMMIO mmioOpen(const char* fileName, MMIOINFO* info, DWORD flags);
MMRESULT mmioClose(HMMIO file, DWORD flags = 0);
// Bytes read (0 at the end of the file), or -1.
LONG mmioRead(HMMIO file, char* buffer, LONG count);
// The new position from the start, or -1. A memory file cannot be positioned past its end.
LONG mmioSeek(HMMIO file, LONG offset, int origin);
// Descends into the chunk at the current position, or with a FIND flag into the first matching
// chunk from there on, never beyond the parent's data or the end of the file. Leaves the file
// at the chunk's data (after the form type for RIFF and LIST chunks).
MMRESULT mmioDescend(HMMIO file, MMCKINFO* ck, const MMCKINFO* parent, DWORD flags);
// Positions the file just past the chunk (and its pad byte).
MMRESULT mmioAscend(HMMIO file, MMCKINFO* ck, DWORD flags);
// Direct access to the I/O buffer (files opened with MMIO_ALLOCBUF, and memory files).
MMRESULT mmioGetInfo(HMMIO file, MMIOINFO* info, DWORD flags);
MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, DWORD flags);
// Refills the I/O buffer from the position info->pchNext stands for. At the end of the file
// the buffer comes back empty (pchNext == pchEndRead).
MMRESULT mmioAdvance(HMMIO file, MMIOINFO* info, DWORD flags);

} // namespace platform
