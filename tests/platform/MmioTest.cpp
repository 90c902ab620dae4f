// Chunk descent and buffered reads over memory blocks and machine files.
#include "platform/Mmio.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "tests/support/RiffBytes.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;
using namespace testing_support;

// Wraps a byte block in a read-only mmio handle over FOURCC_MEM. The handle's buffer is bytes_, a
// copy the object owns, and the destructor body closes the handle before bytes_ is destroyed.
class MemoryFile {
  public:
    explicit MemoryFile(ByteVector bytes) : bytes_(bytes.begin(), bytes.end()) {
        MMIOINFO info;
        info.fccIOProc = FOURCC_MEM;
        info.pchBuffer = bytes_.data();
        info.cchBuffer = static_cast<LONG>(bytes_.size());
        handle_ = mmioOpen(nullptr, &info, MMIO_READ);
    }
    ~MemoryFile() { mmioClose(handle_); }
    HMMIO get() const { return handle_; }

  private:
    std::vector<char> bytes_;
    HMMIO handle_;
};

TEST(Mmio, FindsChunksInsideTheirParentOnly) {
    // "data" exists only after the RIFF form ends; the search must not walk out of the form.
    ByteVector file =
        Riff("WAVE", {Chunk("junk", {1, 2, 3}), Chunk("fmt ", PcmFormat(1, 8000, 8))});
    const ByteVector tail = Chunk("data", {9, 9});
    file.insert(file.end(), tail.begin(), tail.end());
    MemoryFile f(file);
    ASSERT_TRUE(f.get());

    MMCKINFO riff;
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(f.get(), &riff, nullptr, MMIO_FINDRIFF), 0u);
    // An offset of 8 is just past the RIFF id and size; the read position then sits at 12, after
    // the form type.
    EXPECT_EQ(riff.dwDataOffset, 8u);
    EXPECT_EQ(mmioSeek(f.get(), 0, MMIO_SEEK_CUR), 12) << "after the form type";

    MMCKINFO fmt;
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ASSERT_EQ(mmioDescend(f.get(), &fmt, &riff, MMIO_FINDCHUNK), 0u) << "skips the odd-sized chunk";
    // A 16-byte PCM format body; ascending from it moves past the fmt chunk while staying inside
    // the form.
    EXPECT_EQ(fmt.cksize, 16u);
    ASSERT_EQ(mmioAscend(f.get(), &fmt, 0), 0u);

    MMCKINFO data;
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    // The search stops at the end of the form, before the appended data chunk.
    EXPECT_EQ(mmioDescend(f.get(), &data, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
}

TEST(Mmio, HugeChunkSizesEndTheSearchInsteadOfWrapping) {
    // The LIST chunk is given the size 0xFFFFFFF0; stepping over it must end the search rather
    // than wrap around onto fmt.
    const ByteVector file = Riff(
        "WAVE", {Chunk("LIST", {0, 0, 0, 0}, 0xFFFFFFF0LL), Chunk("fmt ", PcmFormat(1, 8000, 8))});
    MemoryFile f(file);
    MMCKINFO riff;
    // With no flags the descent takes the chunk at the current position, here the RIFF form at
    // offset 0.
    ASSERT_EQ(mmioDescend(f.get(), &riff, nullptr, 0), 0u);
    MMCKINFO fmt;
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    EXPECT_EQ(mmioDescend(f.get(), &fmt, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    // Back at 12, the first chunk after the form type is the LIST one.
    ASSERT_EQ(mmioSeek(f.get(), 12, MMIO_SEEK_SET), 12);
    MMCKINFO list;
    ASSERT_EQ(mmioDescend(f.get(), &list, &riff, 0), 0u);
    EXPECT_EQ(mmioAscend(f.get(), &list, 0), MMIOERR_CANNOTSEEK)
        << "a memory file cannot be positioned past its end";
}

TEST(Mmio, MemoryFilesStayInsideTheirBlock) {
    MemoryFile f({1, 2, 3, 4});
    char out[8] = {};
    // Offsets past the four-byte block or before it fail with -1; one before the end lands on 3.
    EXPECT_EQ(mmioSeek(f.get(), 5, MMIO_SEEK_SET), -1);
    EXPECT_EQ(mmioSeek(f.get(), -1, MMIO_SEEK_SET), -1);
    EXPECT_EQ(mmioSeek(f.get(), -1, MMIO_SEEK_END), 3);
    // Only one byte, the 4, remains, so an eight-byte read returns 1 and the next returns 0.
    EXPECT_EQ(mmioRead(f.get(), out, 8), 1);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(mmioRead(f.get(), out, 8), 0);

    MMIOINFO info;
    ASSERT_EQ(mmioGetInfo(f.get(), &info, 0), 0u);
    // The buffer is exhausted, and advancing cannot refill it from anywhere.
    EXPECT_EQ(info.pchNext, info.pchEndRead);
    ASSERT_EQ(mmioAdvance(f.get(), &info, MMIO_READ), 0u);
    EXPECT_EQ(info.pchNext, info.pchEndRead) << "nothing follows a memory block";
}

class MmioFileTest : public ::testing::Test {
  protected:
    // Each test gets a fresh minimal machine and checks ok first, since the file calls need a
    // machine to act on.
    TempMachine machine_{MinimalAc97Profile()};
};

TEST_F(MmioFileTest, BareNamesAreSearchedLikeOpenFile) {
    ASSERT_TRUE(machine_.ok()) << machine_.error();
    // both.bin shows the system folder is searched before the Windows folder, prog.bin shows the
    // program folder comes before the system folder, WIN.BIN shows names match regardless of case,
    // and ..\\both.bin is not found.
    const std::uint8_t system[] = {'s'}, windows[] = {'w'}, program[] = {'p'};
    ASSERT_TRUE(WriteWholeFile(GetWindowsDirectory() + "\\both.bin", windows, 1));
    ASSERT_TRUE(WriteWholeFile(GetSystemDirectory() + "\\both.bin", system, 1));
    ASSERT_TRUE(WriteWholeFile(GetWindowsDirectory() + "\\win.bin", windows, 1));
    ASSERT_TRUE(WriteWholeFile(GetProgramDirectory() + "\\prog.bin", program, 1));
    ASSERT_TRUE(WriteWholeFile(GetSystemDirectory() + "\\prog.bin", system, 1));

    const struct {
        const char* name;
        char expected; // 0: not found
    } cases[] = {
        {"both.bin", 's'},  {"WIN.BIN", 'w'},    {"prog.bin", 'p'},
        {"missing.bin", 0}, {"..\\both.bin", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MMIOINFO info;
        HMMIO h = mmioOpen(c.name, &info, MMIO_READ);
        if (!c.expected) {
            EXPECT_EQ(h, nullptr);
            EXPECT_EQ(info.wErrorRet, MMIOERR_FILENOTFOUND);
            continue;
        }
        ASSERT_NE(h, nullptr);
        char got = 0;
        EXPECT_EQ(mmioRead(h, &got, 1), 1);
        EXPECT_EQ(got, c.expected);
        mmioClose(h);
    }
}

TEST_F(MmioFileTest, AdvancingWalksTheWholeFileThroughTheBuffer) {
    ASSERT_TRUE(machine_.ok()) << machine_.error();
    // A repeating byte pattern, i*7 truncated to a byte, so any misplaced byte shows in the
    // comparison.
    std::vector<std::uint8_t> bytes(20000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(WriteWholeFile("C:\\big.bin", bytes.data(), bytes.size()));

    HMMIO unbuffered = mmioOpen("C:\\big.bin", nullptr, MMIO_READ);
    ASSERT_NE(unbuffered, nullptr);
    MMIOINFO info;
    // Without MMIO_ALLOCBUF there is no buffer to advance.
    EXPECT_EQ(mmioAdvance(unbuffered, &info, MMIO_READ), MMIOERR_UNBUFFERED);
    mmioClose(unbuffered);

    HMMIO h = mmioOpen("C:\\big.bin", nullptr, MMIO_READ | MMIO_ALLOCBUF);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(mmioSeek(h, 3, MMIO_SEEK_SET), 3);
    ASSERT_EQ(mmioGetInfo(h, &info, 0), 0u);
    std::vector<std::uint8_t> seen;
    for (;;) {
        // When the buffer runs dry, advance refills it; if it is still empty afterwards, the file
        // has ended.
        if (info.pchNext == info.pchEndRead) {
            ASSERT_EQ(mmioAdvance(h, &info, MMIO_READ), 0u);
            if (info.pchNext == info.pchEndRead)
                break;
        }
        seen.push_back(static_cast<std::uint8_t>(*info.pchNext++));
    }
    // SetInfo hands the walked position back, so the handle's own position is the file end, 20000.
    ASSERT_EQ(mmioSetInfo(h, &info, 0), 0u);
    EXPECT_EQ(seen, std::vector<std::uint8_t>(bytes.begin() + 3, bytes.end()));
    EXPECT_EQ(mmioSeek(h, 0, MMIO_SEEK_CUR), 20000);
    mmioClose(h);
}

} // namespace
