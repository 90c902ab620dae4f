#include "vhw/Machine.h"

#include "vhw/DrivePath.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vhw {
namespace fs = std::filesystem;

namespace {

bool WriteFile(const fs::path& path, const Bytes& content, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()),
              static_cast<std::streamsize>(content.size()));
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace

bool Machine::Create(const std::string& profileRef, const fs::path& root, std::string& error) {
    nlohmann::json json;
    Profile profile;
    if (!LoadProfileJson(profileRef, json, error) || !ParseProfile(json, profile, error))
        return false;
    std::error_code ec;
    fs::create_directories(root, ec);
    if (!fs::is_directory(root)) {
        error = "cannot create the machine root " + root.string();
        return false;
    }
    for (const char* entry :
         {"machine.json", "machine.db", "machine.db-wal", "machine.db-shm", "drive"})
        fs::remove_all(root / entry, ec);
    const std::string text = json.dump(2) + "\n";
    if (!WriteFile(root / "machine.json", Bytes(text.begin(), text.end()), error))
        return false;
    auto db = MachineDb::Open(root / "machine.db", error);
    if (!db || !DriverModel::Seed(profile, *db, error))
        return false;
    for (const auto& seed : profile.registry) {
        const std::string key = NormaliseKeyPath(seed.key);
        if (!db->CreateKey(seed.hive, key) ||
            !db->SetValue(seed.hive, key, {seed.name, seed.type, seed.data})) {
            error = "cannot store registry value " + seed.key + "\\" + seed.name;
            return false;
        }
    }
    const fs::path drive = root / "drive";
    const auto& f = profile.folders;
    for (const std::string& folder :
         {f.windows, f.system, f.system + "\\drivers", f.temp, f.program, f.current}) {
        auto host = ResolveDrivePath(drive, folder);
        if (!host || (fs::create_directories(*host, ec), !fs::is_directory(*host))) {
            error = "cannot create folder " + folder;
            return false;
        }
    }
    for (const auto& file : profile.files) {
        auto host = ResolveDrivePath(drive, file.path);
        if (!host || !WriteFile(*host, file.content, error))
            return false;
    }
    return true;
}

std::unique_ptr<Machine> Machine::Open(const fs::path& root, std::string& error) {
    std::ifstream in(root / "machine.json", std::ios::binary);
    if (!in) {
        error = "no machine at " + root.string() +
                " (make one with: cvmachine create PROFILE --root DIR)";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    std::unique_ptr<Machine> m(new Machine);
    m->root_ = root;
    m->profile_ = std::make_unique<Profile>();
    if (json.is_discarded()) {
        error = (root / "machine.json").string() + ": not valid JSON";
        return nullptr;
    }
    if (!ParseProfile(json, *m->profile_, error)) {
        error = (root / "machine.json").string() + ": " + error;
        return nullptr;
    }
    m->db_ = MachineDb::Open(root / "machine.db", error);
    if (!m->db_)
        return nullptr;
    m->driver_ = std::make_unique<DriverModel>(*m->profile_, *m->db_);
    m->audio_ =
        std::make_shared<AudioSystem>(root / "machine.db", m->profile_->audio, m->profile_->mixers);
    m->driver_->SetHook(m->audio_.get());
    return m;
}

fs::path Machine::DefaultRoot() {
    if (const char* root = std::getenv("CORVANE_ROOT"); root && *root)
        return root;
    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = fs::path(home) / ".local" / "share";
    else
        data = fs::temp_directory_path();
    std::string profile = DefaultProfileName();
    if (const char* m = std::getenv("CORVANE_MACHINE"); m && *m)
        profile = fs::path(m).stem().string();
    return data / "corvane" / profile;
}

std::unique_ptr<Machine> Machine::OpenOrCreateDefault(std::string& error) {
    const fs::path root = DefaultRoot();
    if (!fs::exists(root / "machine.json")) {
        std::string profile = DefaultProfileName();
        if (const char* m = std::getenv("CORVANE_MACHINE"); m && *m)
            profile = m;
        if (!Create(profile, root, error))
            return nullptr;
    }
    return Open(root, error);
}

std::optional<fs::path> Machine::Resolve(std::string_view windowsPath) const {
    return ResolveDrivePath(driveRoot(), windowsPath);
}

} // namespace vhw
