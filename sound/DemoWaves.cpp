/*
 * Copies each demo wave from the program's WAVE resources into the system folder, skipping a file
 * whose size already equals the resource's. FileSize opens an existing file and reads its length
 * by seeking to its end. An empty or missing resource counts as a failure.
 */
#include "sound/DemoWaves.h"

#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/Resources.h"

#include <string>

namespace sound {
namespace {

std::optional<std::uint64_t> FileSize(const std::string& path) {
    platform::FileHandle file =
        platform::FileHandle::Open(path, platform::Disposition::OpenExisting, false);
    if (!file.IsValid())
        return std::nullopt;
    return file.Seek(0, platform::SeekOrigin::End);
}

} // namespace

bool InstallDemoWaves() {
    bool all = true;
    for (const DemoWave& wave : kDemoWaves) {
        const auto bytes = platform::LoadResource("WAVE", wave.resource);
        if (!bytes || bytes->empty()) {
            all = false;
            continue;
        }
        const std::string path = platform::GetSystemDirectory() + "\\" + std::string(wave.fileName);
        // A missing file gives nullopt, which never equals a size, so the wave is written.
        if (FileSize(path) == bytes->size())
            continue;
        all = platform::WriteWholeFile(path, bytes->data(), bytes->size()) && all;
    }
    return all;
}

} // namespace sound
