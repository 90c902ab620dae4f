#include "platform/MachineContext.h"

#include "platform/MachineAvailability.h"

#include "platform/SelectedBackend.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace platform {
namespace {

std::mutex gMutex;
std::shared_ptr<backend::Backend> gBackend;
bool gTried = false;
std::string gError; // why the default machine could not be opened

} // namespace

std::shared_ptr<backend::Backend> CurrentBackend() {
    std::lock_guard lock(gMutex);
    if (!gBackend && !gTried) {
        gTried = true;
        std::string error;
        // A root the host cannot use must not end the process with an exception.
        try {
            gBackend = SelectedBackendFactory().OpenDefault(error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!gBackend) {
            gError = error;
            std::fprintf(stderr, "virtual machine: %s\n", error.c_str());
        }
    }
    return gBackend;
}

bool MachineAvailable(std::string& reason) {
    if (CurrentBackend())
        return true;
    std::lock_guard lock(gMutex);
    reason = gError;
    return false;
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
