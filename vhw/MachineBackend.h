#pragma once
// The virtual machine as the platform's backend: one opened machine root answers every part of
// the backend interface.
#include "backend/Backend.h"
#include "vhw/Machine.h"
#include "vhw/MixerModel.h"

#include <memory>

namespace vhw {

class MachineBackend final : public backend::Backend,
                             private backend::Drive,
                             private backend::DeviceIo,
                             private backend::SystemInfo {
  public:
    explicit MachineBackend(std::unique_ptr<Machine> machine);
    ~MachineBackend() override;
    MachineBackend(const MachineBackend&) = delete;
    MachineBackend& operator=(const MachineBackend&) = delete;

    Machine& machine() { return *machine_; }

    const std::filesystem::path& Root() const override { return machine_->root(); }
    backend::Drive& drive() override { return *this; }
    backend::RegistryStore& registry() override { return machine_->db(); }
    backend::DeviceIo& devices() override { return *this; }
    backend::MixerStore& mixers() override { return mixers_; }
    std::shared_ptr<backend::SoundSystem> sound() override { return machine_->audio(); }
    const backend::SystemInfo& system() const override { return *this; }
    std::vector<std::pair<std::string, std::string>> ProgramEnvironment() const override;
    unsigned Restarts() override;
    bool RecordRestart() override;

  private:
    const backend::Folders& StandardFolders() const override;
    std::optional<std::filesystem::path> Resolve(std::string_view windowsPath) const override;

    std::vector<backend::DeviceInterfaces> AudioDevices() const override;
    bool HasInterface(std::string_view path) const override;
    bool IoControl(std::string_view path, std::uint32_t code, const std::uint8_t* in,
                   std::uint32_t inSize, std::uint8_t* out, std::uint32_t outSize,
                   std::uint32_t* returned) override;
    std::vector<std::uint32_t> TakeDriverMixerChanges() override;

    const backend::OsInfo& Os() const override;
    bool HasDirectXDiagnostics() const override;
    std::optional<backend::DiagnosticValue>
    DirectXDiagnostic(std::string_view container, std::string_view property) const override;

    std::unique_ptr<Machine> machine_;
    MixerModel mixers_;
};

// Opens machine roots: the default one of the environment, or one a test or tool names.
class MachineBackendFactory final : public backend::BackendFactory {
  public:
    std::shared_ptr<backend::Backend> OpenDefault(std::string& error) override;
    std::shared_ptr<backend::Backend> OpenAt(const std::filesystem::path& root,
                                             std::string& error) override;
    std::filesystem::path DefaultRoot() const override;
};

// The machine behind a backend of this kind (tests and the machine's tools look at it directly);
// null for any other backend.
std::shared_ptr<Machine> MachineOf(const std::shared_ptr<backend::Backend>& backend);

} // namespace vhw
