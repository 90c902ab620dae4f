/*
 * Adapts one opened Machine to the backend interface. Drive paths, device interfaces and I/O
 * controls, restart counting, and OS and DirectX diagnostic data all forward to the machine's
 * profile, store, driver model or audio system. The backend keeps its own MixerModel over the
 * profile's mixers and the machine's store. The factory opens the default root or a named one and
 * wraps the machine it gets. MachineOf turns a generic backend handle back into its Machine.
 */
#include "vhw/MachineBackend.h"

namespace vhw {

MachineBackend::MachineBackend(std::unique_ptr<Machine> machine)
    : machine_(std::move(machine)), mixers_(machine_->profile().mixers, machine_->db()) {}

MachineBackend::~MachineBackend() = default;

std::vector<std::pair<std::string, std::string>> MachineBackend::ProgramEnvironment() const {
    return {{"CORVANE_ROOT", machine_->root().string()}};
}

// The machine's boot count, which `cvmachine show` reports.
constexpr const char* kBootsState = "boots";

unsigned MachineBackend::Restarts() {
    const auto value = machine_->db().GetState(kBootsState);
    // A missing state entry counts as zero restarts. A stored value is read as a 32-bit number
    // from offset 0.
    return value ? ReadU32(*value, 0) : 0;
}

bool MachineBackend::RecordRestart() {
    // The count is read, raised by one and stored as four little-endian bytes. For example, 2
    // becomes 03 00 00 00.
    return machine_->db().PutState(kBootsState, LittleEndian(Restarts() + 1, 4));
}

const backend::Folders& MachineBackend::StandardFolders() const {
    return machine_->profile().folders;
}

std::optional<std::filesystem::path> MachineBackend::Resolve(std::string_view windowsPath) const {
    return machine_->Resolve(windowsPath);
}

std::vector<backend::DeviceInterfaces> MachineBackend::AudioDevices() const {
    std::vector<backend::DeviceInterfaces> list;
    for (const auto& dev : machine_->profile().devices) {
        // Each device becomes its instance id plus the paths of its interfaces, in profile order.
        backend::DeviceInterfaces d{dev.instanceId, {}};
        for (const auto& itf : dev.interfaces)
            d.paths.push_back(itf.path);
        list.push_back(std::move(d));
    }
    return list;
}

bool MachineBackend::HasInterface(std::string_view path) const {
    return machine_->driver().FindInterface(path) != nullptr;
}

bool MachineBackend::IoControl(std::string_view path, std::uint32_t code, const std::uint8_t* in,
                               std::uint32_t inSize, std::uint8_t* out, std::uint32_t outSize,
                               std::uint32_t* returned) {
    const DeviceInterfaceSpec* itf = machine_->driver().FindInterface(path);
    // An unknown path fails without reaching the driver.
    return itf && machine_->driver().IoControl(*itf, code, in, inSize, out, outSize, returned);
}

std::vector<std::uint32_t> MachineBackend::TakeDriverMixerChanges() {
    return machine_->audio()->TakeMixerChanges();
}

const backend::OsInfo& MachineBackend::Os() const {
    return machine_->profile().os;
}

namespace {

// The profile's "dxdiag" section: {"DxDiag_SystemInfo": {"dwDirectXVersionMajor": 9, ...}}.
const nlohmann::json* DxDiagSection(const Profile& profile) {
    auto it = profile.raw.find("dxdiag");
    // A dxdiag entry that is not an object counts as absent.
    return it != profile.raw.end() && it->is_object() ? &*it : nullptr;
}

} // namespace

bool MachineBackend::HasDirectXDiagnostics() const {
    return DxDiagSection(machine_->profile()) != nullptr;
}

// JSON numbers that fit 32 bits unsigned read as such, text as text, anything else as another
// variant type, so a profile can offer wrongly typed properties.
std::optional<backend::DiagnosticValue>
MachineBackend::DirectXDiagnostic(std::string_view container, std::string_view property) const {
    const nlohmann::json* section = DxDiagSection(machine_->profile());
    if (!section)
        return std::nullopt;
    auto c = section->find(std::string(container));
    if (c == section->end() || !c->is_object())
        return std::nullopt;
    auto p = c->find(std::string(property));
    if (p == c->end())
        return std::nullopt;
    backend::DiagnosticValue out;
    // For example, 7 gives UInt32 7. Values such as 4294967296, negative or fractional numbers,
    // booleans and objects match neither branch, so out keeps its default kind.
    if (p->is_number_unsigned() && p->get<std::uint64_t>() <= 0xFFFFFFFFu) {
        out.kind = backend::DiagnosticValue::Kind::UInt32;
        out.number = static_cast<std::uint32_t>(p->get<std::uint64_t>());
    } else if (p->is_string()) {
        out.kind = backend::DiagnosticValue::Kind::Text;
        out.text = p->get<std::string>();
    }
    return out;
}

std::shared_ptr<backend::Backend> MachineBackendFactory::OpenDefault(std::string& error) {
    auto machine = Machine::OpenOrCreateDefault(error);
    return machine ? std::make_shared<MachineBackend>(std::move(machine)) : nullptr;
}

std::shared_ptr<backend::Backend> MachineBackendFactory::OpenAt(const std::filesystem::path& root,
                                                                std::string& error) {
    auto machine = Machine::Open(root, error);
    return machine ? std::make_shared<MachineBackend>(std::move(machine)) : nullptr;
}

std::filesystem::path MachineBackendFactory::DefaultRoot() const {
    return Machine::DefaultRoot();
}

std::shared_ptr<Machine> MachineOf(const std::shared_ptr<backend::Backend>& backend) {
    auto ours = std::dynamic_pointer_cast<MachineBackend>(backend);
    // This is the aliasing constructor. The result shares ownership of the backend while pointing
    // at its machine, so the Machine stays alive as long as either pointer does.
    return ours ? std::shared_ptr<Machine>(ours, &ours->machine()) : nullptr;
}

} // namespace vhw
