/*
 * Reads RIFF data from disk files or caller memory blocks through one MMIOINFO buffer held by each
 * MmioFile handle. mmioOpen picks the source and records its size. mmioRead and mmioSeek move the
 * position inside that buffer, and a disk file's buffer is refilled from the current position when
 * it runs out. mmioDescend and mmioAscend walk chunk headers with those same reads and seeks.
 * mmioGetInfo, mmioSetInfo and mmioAdvance let a caller read the buffer itself, but only for
 * memory files and files opened with MMIO_ALLOCBUF.
 */
#include "platform/Mmio.h"

#include "platform/File.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

// Bytes a disk file's owned buffer holds; each refill reads at most this many.
constexpr LONG kDefaultBufferSize = 8192;
// Positions are LONG, so larger files are refused at open and seeks beyond this fail.
constexpr LONG kMaxPosition = std::numeric_limits<LONG>::max();

// Any backslash, slash or colon marks a path, which is opened as given without the folder search.
bool IsBareName(std::string_view name) {
    return name.find_first_of("\\/:") == std::string_view::npos;
}

// OpenFile's search order, kept inside the machine.
FileHandle OpenForReading(std::string_view name) {
    if (!IsBareName(name))
        return FileHandle::Open(name, Disposition::OpenExisting, false);
    // The first folder where the file opens wins.
    for (const std::string& folder : {GetProgramDirectory(), GetCurrentDirectory(),
                                      GetSystemDirectory(), GetWindowsDirectory()}) {
        FileHandle f =
            FileHandle::Open(folder + "\\" + std::string(name), Disposition::OpenExisting, false);
        if (f.IsValid())
            return f;
    }
    return FileHandle::Open("", Disposition::OpenExisting, false);
}

} // namespace

// Reading always goes through one buffer: the caller's memory block for memory files, an owned
// block for disk files. The position is lBufOffset + (pchNext - pchBuffer).
class MmioFile {
  public:
    // The whole block is the buffer and counts as already read, so Position is just pchNext -
    // block and reads never refill.
    MmioFile(char* block, LONG size) : memory_(true), size_(size) {
        info_.fccIOProc = FOURCC_MEM;
        info_.cchBuffer = size;
        info_.pchBuffer = info_.pchNext = block;
        info_.pchEndRead = block + size;
        info_.lDiskOffset = size;
    }
    // The owned buffer starts empty at offset 0, so the first Read fills it from the start of the
    // file.
    MmioFile(FileHandle file, LONG size, bool callerBuffered)
        : memory_(false), callerBuffered_(callerBuffered), file_(std::move(file)), size_(size),
          own_(static_cast<std::size_t>(kDefaultBufferSize)) {
        info_.fccIOProc = FOURCC_DOS;
        info_.cchBuffer = kDefaultBufferSize;
        info_.pchBuffer = info_.pchNext = info_.pchEndRead = own_.data();
        if (callerBuffered)
            info_.dwFlags |= MMIO_ALLOCBUF;
    }

    LONG Position() const {
        return info_.lBufOffset + static_cast<LONG>(info_.pchNext - info_.pchBuffer);
    }
    LONG Size() const { return size_; }

    LONG Read(char* out, LONG count) {
        if (count < 0)
            return -1;
        LONG done = 0;
        while (done < count) {
            // A memory file stops at the block's end; a disk file refills from the current
            // position and stops when nothing more is read. Example: 10000 bytes from offset 0 of
            // a file at least that long copy 8192, refill at 8192, then copy 1808.
            if (info_.pchNext >= info_.pchEndRead && (memory_ || !Fill(Position())))
                break;
            const LONG n =
                std::min<LONG>(count - done, static_cast<LONG>(info_.pchEndRead - info_.pchNext));
            std::memcpy(out + done, info_.pchNext, static_cast<std::size_t>(n));
            info_.pchNext += n;
            done += n;
        }
        return done;
    }

    LONG Seek(LONG offset, int origin) {
        // Computed in 64 bits so a LONG offset added to the base cannot overflow; an unknown
        // origin gives -1.
        const std::int64_t base = origin == MMIO_SEEK_SET   ? 0
                                  : origin == MMIO_SEEK_CUR ? Position()
                                  : origin == MMIO_SEEK_END ? size_
                                                            : -1;
        if (base < 0)
            return -1;
        const std::int64_t target = base + offset;
        // A disk file may be placed past its size, and later reads then return 0; a memory file
        // may not.
        if (target < 0 || target > kMaxPosition || (memory_ && target > size_))
            return -1;
        const LONG pos = static_cast<LONG>(target);
        const LONG bufferBytes = static_cast<LONG>(info_.pchEndRead - info_.pchBuffer);
        // A target inside the buffered bytes, their end included, only moves pchNext. Example: a
        // buffer at 8192 holding 8192 bytes and a seek to 10000 set pchNext to pchBuffer + 1808. A
        // memory file's buffer spans the whole block, so it always takes this branch.
        if (pos >= info_.lBufOffset && pos <= info_.lBufOffset + bufferBytes) {
            info_.pchNext = info_.pchBuffer + (pos - info_.lBufOffset);
        } else {
            // Outside the buffered bytes: start an empty buffer there.
            info_.lBufOffset = info_.lDiskOffset = pos;
            info_.pchNext = info_.pchEndRead = info_.pchBuffer;
        }
        return pos;
    }

    bool CallerBuffered() const { return memory_ || callerBuffered_; }
    const MMIOINFO& Info() const { return info_; }

    // Clamped so a caller's pointer cannot put the position outside the buffered bytes.
    void TakeNext(char* next) {
        info_.pchNext = std::clamp(next, info_.pchBuffer, info_.pchEndRead);
    }

    // Reads the next buffer from the current position; false when nothing more is there.
    bool Advance() {
        // A memory file has nothing to refill; it only reports whether bytes remain.
        if (memory_)
            return info_.pchNext < info_.pchEndRead;
        return Fill(Position());
    }

  private:
    // The buffer is emptied at pos before reading, so after a failure Position still reads pos and
    // the next Read finds nothing. Example: pos 8192 in a 10000-byte file reads 1808 bytes and
    // sets lDiskOffset to 10000.
    bool Fill(LONG pos) {
        info_.lBufOffset = info_.lDiskOffset = pos;
        info_.pchNext = info_.pchEndRead = info_.pchBuffer;
        if (pos >= size_ || !file_.Seek(pos, SeekOrigin::Begin))
            return false;
        DWORD got = 0;
        if (!file_.Read(info_.pchBuffer, static_cast<DWORD>(info_.cchBuffer), &got) || got == 0)
            return false;
        info_.pchEndRead = info_.pchBuffer + got;
        info_.lDiskOffset = pos + static_cast<LONG>(got);
        return true;
    }

    const bool memory_;
    const bool callerBuffered_ = false;
    FileHandle file_ = FileHandle::Open("", Disposition::OpenExisting, false);
    const LONG size_;
    std::vector<char> own_;
    MMIOINFO info_;
};

HMMIO mmioOpen(const char* fileName, MMIOINFO* info, DWORD flags) {
    const auto fail = [info](MMRESULT code) -> HMMIO {
        if (info)
            info->wErrorRet = code;
        return nullptr;
    };
    // Write flags are refused before anything is opened.
    if (flags & (MMIO_WRITE | MMIO_READWRITE))
        return fail(MMIOERR_CANNOTWRITE);
    if (info && info->fccIOProc == FOURCC_MEM) {
        // A block of size 0 is accepted and reads as an empty file. MMIO_ALLOCBUF changes nothing
        // here, since memory files always count as caller-buffered.
        if (!info->pchBuffer || info->cchBuffer < 0)
            return fail(MMIOERR_CANNOTOPEN);
        return new MmioFile(info->pchBuffer, info->cchBuffer);
    }
    if (!fileName || !*fileName)
        return fail(MMIOERR_FILENOTFOUND);
    FileHandle file = OpenForReading(fileName);
    if (!file.IsValid())
        return fail(MMIOERR_FILENOTFOUND);
    // The size is taken once here. Fill seeks before each read, so leaving the handle at the end
    // does no harm.
    const auto end = file.Seek(0, SeekOrigin::End);
    if (!end || *end > static_cast<std::uint64_t>(kMaxPosition))
        return fail(MMIOERR_CANNOTSEEK);
    return new MmioFile(std::move(file), static_cast<LONG>(*end), (flags & MMIO_ALLOCBUF) != 0);
}

// Deleting a null handle does nothing; the result is always 0.
MMRESULT mmioClose(HMMIO file, DWORD) {
    delete file;
    return 0;
}

LONG mmioRead(HMMIO file, char* buffer, LONG count) {
    // A null buffer is allowed when nothing is to be copied.
    if (!file || (!buffer && count > 0))
        return -1;
    return file->Read(buffer, count);
}

LONG mmioSeek(HMMIO file, LONG offset, int origin) {
    return file ? file->Seek(offset, origin) : -1;
}

MMRESULT mmioDescend(HMMIO file, MMCKINFO* ck, const MMCKINFO* parent, DWORD flags) {
    if (!file || !ck)
        return MMIOERR_CHUNKNOTFOUND;
    // The search stops at the file's end or at the end of the parent's data, whichever comes
    // first.
    std::int64_t limit = file->Size();
    if (parent)
        limit = std::min<std::int64_t>(limit, std::int64_t{parent->dwDataOffset} + parent->cksize);
    // FINDRIFF and FINDLIST look for that chunk id with ck->fccType as its form type, and
    // FINDCHUNK looks for ck->ckid. With no FIND flag, the chunk at the position is taken whatever
    // it is.
    const FOURCC wantedId = (flags & MMIO_FINDRIFF)   ? FOURCC_RIFF
                            : (flags & MMIO_FINDLIST) ? FOURCC_LIST
                                                      : ck->ckid;
    const bool find = (flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
    const bool wantType = (flags & (MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
    for (;;) {
        const std::int64_t start = file->Position();
        // A failure leaves the position wherever the last header read or skip put it; it is not
        // restored.
        if (start + 8 > limit)
            return MMIOERR_CHUNKNOTFOUND;
        std::uint8_t header[12];
        if (file->Read(reinterpret_cast<char*>(header), 8) != 8)
            return MMIOERR_CHUNKNOTFOUND;
        MMCKINFO found;
        std::memcpy(&found.ckid, header, 4);
        std::memcpy(&found.cksize, header + 4, 4);
        found.dwDataOffset = static_cast<DWORD>(start + 8);
        // RIFF and LIST carry a 4-byte form type after the header. dwDataOffset still points
        // before it, so cksize counts it, and a match leaves the file after it.
        const bool hasType = found.ckid == FOURCC_RIFF || found.ckid == FOURCC_LIST;
        if (hasType) {
            if (start + 12 > limit || file->Read(reinterpret_cast<char*>(header + 8), 4) != 4)
                return MMIOERR_CHUNKNOTFOUND;
            std::memcpy(&found.fccType, header + 8, 4);
        }
        if (!find || (found.ckid == wantedId && (!wantType || found.fccType == ck->fccType))) {
            *ck = found;
            return 0;
        }
        // Skips the data and its pad byte to reach the next header. Example: a header at 12 with
        // cksize 5 has data at 20, and the next header is at 20 + 5 + 1 = 26.
        const std::int64_t next =
            std::int64_t{found.dwDataOffset} + found.cksize + (found.cksize & 1);
        if (next > limit || file->Seek(static_cast<LONG>(next), MMIO_SEEK_SET) < 0)
            return MMIOERR_CHUNKNOTFOUND;
    }
}

MMRESULT mmioAscend(HMMIO file, MMCKINFO* ck, DWORD) {
    if (!file || !ck)
        return MMIOERR_CANNOTSEEK;
    // Measured from the chunk's data offset, so it works from anywhere inside the chunk:
    // dwDataOffset 20 and cksize 5 give 26.
    const std::int64_t end = std::int64_t{ck->dwDataOffset} + ck->cksize + (ck->cksize & 1);
    if (end > kMaxPosition || file->Seek(static_cast<LONG>(end), MMIO_SEEK_SET) < 0)
        return MMIOERR_CANNOTSEEK;
    return 0;
}

MMRESULT mmioGetInfo(HMMIO file, MMIOINFO* info, DWORD) {
    if (!file || !info)
        return MMIOERR_CANNOTREAD;
    *info = file->Info();
    // Without caller buffering, the buffer pointers and size are zeroed, so the caller gets the
    // offsets and flags but no access to the owned buffer.
    if (!file->CallerBuffered()) {
        info->cchBuffer = 0;
        info->pchBuffer = info->pchNext = info->pchEndRead = info->pchEndWrite = nullptr;
    }
    return 0;
}

MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, DWORD) {
    if (!file || !info)
        return MMIOERR_CANNOTREAD;
    // Only caller-buffered files take pchNext; for the others the call changes nothing but still
    // returns 0.
    if (file->CallerBuffered())
        file->TakeNext(info->pchNext);
    return 0;
}

MMRESULT mmioAdvance(HMMIO file, MMIOINFO* info, DWORD flags) {
    if (!file)
        return MMIOERR_CANNOTREAD;
    if (!file->CallerBuffered())
        return MMIOERR_UNBUFFERED;
    if (flags & (MMIO_WRITE | MMIO_READWRITE))
        return MMIOERR_CANNOTWRITE;
    // The caller's pchNext is taken first, so the refill starts where the caller stopped reading.
    // After it consumes a full 8192-byte buffer at offset 0, Advance fills from 8192.
    if (info)
        file->TakeNext(info->pchNext);
    // The result is ignored: at the end the buffer comes back empty and the call still returns 0.
    file->Advance();
    if (info)
        *info = file->Info();
    return 0;
}

} // namespace platform
