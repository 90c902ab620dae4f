#include "platform/MachineContext.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex gMutex;
std::unique_ptr<vhw::Machine> gMachine;
bool gTried = false;

} // namespace

vhw::Machine* CurrentMachine() {
    std::lock_guard lock(gMutex);
    if (!gMachine && !gTried) {
        gTried = true;
        std::string error;
        gMachine = vhw::Machine::OpenOrCreateDefault(error);
        if (!gMachine)
            std::fprintf(stderr, "virtual machine: %s\n", error.c_str());
    }
    return gMachine.get();
}

bool UseMachineRoot(const std::filesystem::path& root, std::string* error) {
    std::string why;
    auto m = vhw::Machine::Open(root, why);
    std::lock_guard lock(gMutex);
    if (!m) {
        if (error)
            *error = why;
        return false;
    }
    gMachine = std::move(m);
    gTried = true;
    return true;
}

} // namespace platform
