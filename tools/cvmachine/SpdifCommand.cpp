/*
 * Shows or sets what the machine's S/PDIF input receives: nothing, a generated tone, or a WAVE
 * file copied into the machine root. SpdifCommand separates flags from words, builds an
 * SpdifSource and stores it in the machine database with StoreSpdifSource. On success it prints
 * the stored state through Show, which reads it back with CurrentSpdifSource and adds the derived
 * status word. Unplugging keeps the earlier source's settings and clears only plugged.
 */
#include "SpdifCommand.h"

#include "vhw/SpdifSource.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

bool ParseUnsigned(const std::string& text, std::uint32_t& out) {
    // Only plain decimal passes. from_chars refuses a sign or leading spaces for an unsigned type,
    // trailing text fails the end check, and an empty string is refused explicitly.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "cvmachine: %s\n", message.c_str());
    return 1;
}

int Show(vhw::Machine& m) {
    const vhw::SpdifSource s = vhw::CurrentSpdifSource(m.db());
    if (!s.plugged)
        std::printf("spdif-in  nothing connected\n");
    else if (s.wave)
        std::printf("spdif-in  WAVE file %s, %u Hz%s%s\n", (m.root() / vhw::kSpdifWaveFile).c_str(),
                    s.rate, s.invalid ? ", invalid" : "", s.nonPcm ? ", AC3" : "");
    else
        std::printf("spdif-in  tone %.0f Hz at %u Hz%s%s\n", s.toneHz, s.rate,
                    s.invalid ? ", invalid" : "", s.nonPcm ? ", AC3" : "");
    std::printf("status    0x%08X\n", vhw::SpdifStatusWord(s));
    return 0;
}

// Copies the file into the machine whole, so a running machine never reads half of it.
bool CopyIntoMachine(const fs::path& from, const fs::path& root, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path target = root / vhw::kSpdifWaveFile;
    // The bytes are written to a ".part" sibling and then renamed onto the target, so the target
    // holds either the old file or the complete new one.
    const fs::path partial = root / (std::string(vhw::kSpdifWaveFile) + ".part");
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    std::error_code ec;
    // The comma expression renames only if the write succeeded, then tests the rename's error
    // code. Either failure removes the partial file.
    if (!out || (fs::rename(partial, target, ec), ec)) {
        fs::remove(partial, ec);
        error = "cannot copy the file into the machine";
        return false;
    }
    return true;
}

} // namespace

int SpdifCommand(vhw::Machine& m, const std::vector<std::string>& args) {
    if (args.empty())
        return Show(m);
    vhw::SpdifSource source;
    source.plugged = true;
    std::vector<std::string> words;
    for (const std::string& a : args) {
        if (a == "--invalid")
            source.invalid = true;
        else if (a == "--ac3")
            source.nonPcm = true;
        else if (a == "--unplug")
            source.plugged = false;
        else
            words.push_back(a);
    }
    // --unplug takes no other word and neither --invalid nor --ac3; mixing them is a usage error.
    if (!source.plugged) {
        if (!words.empty() || source.invalid || source.nonPcm)
            return 2;
        // The old rate, tone and file settings stay stored, and only plugged is cleared.
        vhw::SpdifSource previous = vhw::CurrentSpdifSource(m.db());
        previous.plugged = false;
        return vhw::StoreSpdifSource(m.db(), previous) ? 0 : Fail("cannot store the input");
    }
    if (!words.empty() && words[0] == "tone") {
        // HZ defaults to 1000, so "tone 48000" gives a 1000 Hz tone at 48000 Hz.
        std::uint32_t rate = 0, hz = 1000;
        if (words.size() < 2 || words.size() > 3 || !ParseUnsigned(words[1], rate) ||
            (words.size() == 3 && !ParseUnsigned(words[2], hz)))
            return 2;
        // Any rate for which SpdifRateCode gives no code is refused.
        if (!vhw::SpdifRateCode(rate))
            return Fail("S/PDIF carries 32000, 44100, 48000, 88200, 96000, 176400 or 192000 Hz, "
                        "not " +
                        words[1]);
        // The tone must stay below half the rate. At 32000 Hz, 16000 is refused and 15999 passes.
        if (hz < 20 || hz > 20000 || hz * 2 >= rate)
            return Fail("the tone is 20 to 20000 Hz and below half the rate");
        source.rate = rate;
        source.toneHz = hz;
    } else if (words.size() == 1) {
        vhw::SpdifWave wave;
        std::string error;
        // The file is read and checked before it is copied, and its own rate is the one stored.
        if (!vhw::ReadSpdifWave(words[0], wave, error))
            return Fail(words[0] + ": " + error);
        if (!CopyIntoMachine(words[0], m.root(), error))
            return Fail(error);
        source.wave = true;
        source.rate = wave.rate;
    } else {
        return 2;
    }
    return vhw::StoreSpdifSource(m.db(), source) ? Show(m) : Fail("cannot store the input");
}
