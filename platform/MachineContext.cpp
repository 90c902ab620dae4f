#include "platform/MachineContext.h"

#include "platform/SelectedBackend.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex gMutex;
std::shared_ptr<backend::Backend> gBackend;
bool gTried = false;

} // namespace

std::shared_ptr<backend::Backend> CurrentBackend() {
    std::lock_guard lock(gMutex);
    if (!gBackend && !gTried) {
        gTried = true;
        std::string error;
        gBackend = SelectedBackendFactory().OpenDefault(error);
        if (!gBackend)
            std::fprintf(stderr, "virtual machine: %s\n", error.c_str());
    }
    return gBackend;
}

bool UseMachineRoot(const std::filesystem::path& root, std::string* error) {
    std::string why;
    auto opened = SelectedBackendFactory().OpenAt(root, why);
    if (!opened) {
        if (error)
            *error = why;
        return false;
    }
    std::lock_guard lock(gMutex);
    // The previous machine goes when its last holder lets go of it, which may be here.
    gBackend.swap(opened);
    gTried = true;
    return true;
}

} // namespace platform
