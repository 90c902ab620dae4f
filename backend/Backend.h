#pragma once
// What the platform stands on: one machine with its drive, registry, codec driver, mixers, sound
// devices and system information. The virtual machine is one backend; a Windows backend would
// answer the same calls from the real system. Only platform/ and the backends include this
// folder.
#include "backend/DeviceIo.h"
#include "backend/Drive.h"
#include "backend/Mixer.h"
#include "backend/Registry.h"
#include "backend/Sound.h"
#include "backend/SystemInfo.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace backend {

class Backend {
  public:
    virtual ~Backend() = default;

    // Host folder of the machine's shared state (locks, the name of its window bus); it also
    // tells two backends on the same machine apart from backends on different machines.
    virtual const std::filesystem::path& Root() const = 0;

    virtual Drive& drive() = 0;
    virtual RegistryStore& registry() = 0;
    virtual DeviceIo& devices() = 0;
    virtual MixerStore& mixers() = 0;
    // Shared: sound objects of the program may outlive the backend.
    virtual std::shared_ptr<SoundSystem> sound() = 0;
    virtual const SystemInfo& system() const = 0;

    // Name and value of what a program started from the machine needs in its environment to run
    // on this same machine.
    virtual std::vector<std::pair<std::string, std::string>> ProgramEnvironment() const = 0;

    // How many times the machine was restarted ("restart Windows" restarts the machine, never the
    // host); RecordRestart counts one more and is false when that could not be stored.
    virtual unsigned Restarts() = 0;
    virtual bool RecordRestart() = 0;

  protected:
    Backend() = default;
    Backend(const Backend&) = default;
    Backend& operator=(const Backend&) = default;
};

// Makes backends; one per build, chosen in one place of the platform.
class BackendFactory {
  public:
    virtual ~BackendFactory() = default;

    // The machine the process's environment names, made on first use. Null with `error` set when
    // it cannot be opened.
    virtual std::shared_ptr<Backend> OpenDefault(std::string& error) = 0;
    // The machine at a host folder (tests and tools choose it).
    virtual std::shared_ptr<Backend> OpenAt(const std::filesystem::path& root,
                                            std::string& error) = 0;
    // The folder OpenDefault uses, for shared state while no machine can be opened.
    virtual std::filesystem::path DefaultRoot() const = 0;

  protected:
    BackendFactory() = default;
    BackendFactory(const BackendFactory&) = default;
    BackendFactory& operator=(const BackendFactory&) = default;
};

} // namespace backend
