// resgen: writes the program's WAVE resources into a folder, each file named by its resource id.
#include "tools/resgen/Synth.h"
#include "tools/resgen/WaveWriter.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

struct WaveResource {
    unsigned id;
    resgen::WaveLayout layout;
    std::function<std::vector<std::int16_t>()> samples;
};

// 143872 data bytes of the AC'97 speaker test: 71936 samples.
constexpr std::size_t kAc97TestSamples = 143872 / 2;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: resgen OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const WaveResource resources[] = {
        {268, {6, 48000, true, 0x3F}, resgen::SenseStimulus},
        {228, {1, 44100}, [] { return resgen::Chime(44100, kAc97TestSamples); }},
        {400, {1, 48000}, [] { return resgen::NoiseBursts(48000); }},
        {331, {1, 22050}, [] { return resgen::Bee(22050); }},
        {332, {1, 22050}, [] { return resgen::MusicLoop(22050); }},
    };
    for (const auto& r : resources) {
        const std::string path = folder + "/" + std::to_string(r.id);
        if (!resgen::WriteFile(path, resgen::EncodeWave(r.layout, r.samples()))) {
            std::fprintf(stderr, "resgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
