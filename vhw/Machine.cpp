/*
 * Makes, opens and locates machine roots. Create first loads and parses the profile, then asks
 * CheckRoot whether the root may be used. Build then makes the store, the drive folders, the files
 * and machine.json in a staging folder, and Install moves them into the root. Open reads
 * machine.json, reopens the store and checks its integrity, then wires a DriverModel and an
 * AudioSystem over it, with the audio system as the driver's hook. The default root comes from
 * CORVANE_ROOT or from a per-profile folder under the user's data folder, and OpenOrCreateDefault
 * creates a machine there when no machine.json exists yet.
 */
#include "vhw/Machine.h"

#include "vhw/DrivePath.h"
#include "vhw/JsonFile.h"

#include <cstdlib>
#include <fstream>

namespace vhw {
namespace fs = std::filesystem;

namespace {

// Create builds a machine here first and moves it into the root when it is whole; while it is
// there, the root is one Create was making into a machine.
constexpr const char* kStaging = ".machine-new";

bool WriteFile(const fs::path& path, const Bytes& content, std::string& error) {
    std::error_code ec;
    // A failure here is not reported directly. The stream then fails to open, and the check on the
    // stream reports it.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()),
              static_cast<std::streamsize>(content.size()));
    // The stream state covers both a failed open and a failed write.
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// A machine.json of ours: a JSON object naming its profile and devices.
bool HoldsMachine(const fs::path& root) {
    nlohmann::json json;
    std::string ignored;
    // Any read or parse error here simply means "not a machine", and its message is dropped.
    return ReadJsonFile(root / "machine.json", json, ignored) && json.is_object() &&
           json.contains("name") && json["name"].is_string() && json.contains("devices") &&
           json["devices"].is_array();
}

// A machine is made only where it cannot destroy anything else: in a new or empty folder, over a
// machine, or over what an interrupted Create left; anywhere else only when asked to.
bool CheckRoot(const fs::path& root, bool replace, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(root, ec);
    // A path that does not exist is accepted before ec is looked at, since Create makes the root
    // itself.
    if (status.type() == fs::file_type::not_found)
        return true;
    if (ec) {
        error = "cannot use " + root.string() + " as a machine root: " + ec.message();
        return false;
    }
    if (!fs::is_directory(status)) {
        error = root.string() + " is not a folder";
        return false;
    }
    // An existing machine, or a staging folder left by an interrupted Create, lets Create take
    // over. Passing replace accepts any folder. Install removes only the machine's own entries, so
    // other files in the root survive.
    if (replace || HoldsMachine(root) || fs::exists(root / kStaging, ec))
        return true;
    const bool empty = fs::is_empty(root, ec);
    if (ec) {
        error = "cannot read the folder " + root.string() + ": " + ec.message();
        return false;
    }
    if (!empty) {
        error = root.string() +
                " is not empty and holds no machine: name a new or empty folder, or add "
                "--replace to make the machine there all the same (only the machine's own "
                "entries, machine.json, machine.db and drive, are replaced)";
        return false;
    }
    return true;
}

// The machine's state and drive, made in `folder` from the profile.
bool Build(const Profile& profile, const nlohmann::json& json, const fs::path& folder,
           std::string& error) {
    {
        // The block closes the store when it ends. Install later moves a store that no handle here
        // still has open.
        auto db = MachineDb::Open(folder / "machine.db", error, MachineDb::OpenMode::Create);
        if (!db)
            return false;
        // One transaction: the store is written whole or not at all.
        const bool stored = db->Transaction([&](sqlite3*) {
            if (!DriverModel::Seed(profile, *db, error))
                return false;
            for (const auto& seed : profile.registry) {
                const std::string key = NormaliseKeyPath(seed.key);
                // CreateKey also makes every ancestor key, so the KeyExists check inside SetValue
                // passes for the new key.
                if (!db->CreateKey(seed.hive, key) ||
                    !db->SetValue(seed.hive, key, {seed.name, seed.type, seed.data})) {
                    error = "cannot store registry value " + seed.key + "\\" + seed.name;
                    return false;
                }
            }
            return true;
        });
        if (!stored) {
            // Seed or the loop may already have set error. Otherwise the store's own problem text
            // explains the failure.
            if (error.empty())
                error = "cannot store the machine's state: " + db->Problem();
            return false;
        }
    }
    const fs::path drive = folder / "drive";
    std::error_code ec;
    const auto& f = profile.folders;
    for (const std::string& folderPath :
         {f.windows, f.system, f.system + "\\drivers", f.temp, f.program, f.current}) {
        auto host = ResolveDrivePath(drive, folderPath);
        // The comma expression first creates the folder, then tests that a directory is there. A
        // folder that already exists passes, and a failed create is judged only by that test.
        if (!host || (fs::create_directories(*host, ec), !fs::is_directory(*host, ec))) {
            error = "cannot create folder " + folderPath;
            return false;
        }
    }
    for (const auto& file : profile.files) {
        auto host = ResolveDrivePath(drive, file.path);
        if (!host) {
            error = "cannot place the file " + file.path + " in the machine's drive";
            return false;
        }
        if (!WriteFile(*host, file.content, error))
            return false;
    }
    const std::string text = DumpJson(json);
    // machine.json is written last, after the store and the drive are complete.
    return WriteFile(folder / "machine.json", Bytes(text.begin(), text.end()), error);
}

// Moves the machine made in the staging folder into the root: the old machine stops being one
// first (its machine.json goes), the new one becomes one last (its machine.json comes).
bool Install(const fs::path& staging, const fs::path& root, std::string& error) {
    std::error_code ec;
    for (const char* entry :
         {"machine.json", "machine.db", "machine.db-wal", "machine.db-shm", "drive"}) {
        // The old machine.json goes first, so from then on the root holds no machine until the new
        // one arrives. The old store's -wal and -shm files go with it. Removing an entry that does
        // not exist is not an error.
        fs::remove_all(root / entry, ec);
        if (ec) {
            error = "cannot replace " + (root / entry).string() + ": " + ec.message();
            return false;
        }
    }
    // machine.json moves last, so a root becomes a machine only once its store and drive are in
    // place.
    for (const char* entry : {"machine.db", "drive", "machine.json"}) {
        fs::rename(staging / entry, root / entry, ec);
        if (ec) {
            error = "cannot move the new machine into " + root.string() + ": " + ec.message();
            return false;
        }
    }
    // A failure to remove the emptied staging folder is ignored, because CheckRoot accepts a root
    // that still has one.
    fs::remove_all(staging, ec);
    return true;
}

// The last part of a profile reference as a folder name: a profile named "..", "." or "" would
// put the machine outside the data folder.
bool IsPlainFolderName(const fs::path& name) {
    // "." and ".." name no new folder, and an empty name would place the machine in corvane/
    // itself.
    return !name.empty() && name != "." && name != ".." && !name.has_parent_path();
}

std::string ProfileFromEnvironment() {
    // An empty CORVANE_MACHINE counts as unset.
    if (const char* m = std::getenv("CORVANE_MACHINE"); m && *m)
        return m;
    return DefaultProfileName();
}

} // namespace

bool Machine::Create(const std::string& profileRef, const fs::path& root, std::string& error,
                     bool replace) {
    nlohmann::json json;
    Profile profile;
    // The profile is loaded and parsed before the root is touched, so a bad profile leaves the
    // root as it was.
    if (!LoadProfileJson(profileRef, json, error) || !ParseProfile(json, profile, error))
        return false;
    if (!CheckRoot(root, replace, error))
        return false;
    std::error_code ec;
    fs::create_directories(root, ec);
    if (!fs::is_directory(root, ec)) {
        error = "cannot create the machine root " + root.string() +
                (ec ? ": " + ec.message() : std::string());
        return false;
    }
    const fs::path staging = root / kStaging;
    // A staging folder left by an interrupted Create is cleared first. create_directory returns
    // false if the folder still exists.
    fs::remove_all(staging, ec);
    if (!fs::create_directory(staging, ec)) {
        error = "cannot make the machine in " + root.string() +
                (ec ? ": " + ec.message() : std::string());
        return false;
    }
    // On any failure the staging folder is removed. If Build failed, the old machine in the root
    // is untouched. If Install failed after removing entries, the root holds no machine.
    if (!Build(profile, json, staging, error) || !Install(staging, root, error)) {
        fs::remove_all(staging, ec);
        return false;
    }
    return true;
}

std::unique_ptr<Machine> Machine::Open(const fs::path& root, std::string& error) {
    const fs::path file = root / "machine.json";
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        error = "no machine at " + root.string() +
                " (make one with: cvmachine create PROFILE --root DIR)";
        return nullptr;
    }
    if (ec) {
        error = "cannot use the machine at " + root.string() + ": " + ec.message();
        return nullptr;
    }
    nlohmann::json json;
    if (!ReadJsonFile(file, json, error))
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it and new is called here.
    std::unique_ptr<Machine> m(new Machine);
    m->root_ = root;
    m->profile_ = std::make_unique<Profile>();
    if (!ParseProfile(json, *m->profile_, error)) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    // Existing mode requires the store to be present already. CheckIntegrity then rejects a
    // corrupt store before anything is built on it.
    m->db_ = MachineDb::Open(root / "machine.db", error, MachineDb::OpenMode::Existing);
    if (!m->db_ || !m->db_->CheckIntegrity(error))
        return nullptr;
    m->driver_ = std::make_unique<DriverModel>(*m->profile_, *m->db_);
    // The audio system gets the store's path, the profile's audio settings and the profile's
    // mixers. The driver then reports to it through the hook.
    m->audio_ =
        std::make_shared<AudioSystem>(root / "machine.db", m->profile_->audio, m->profile_->mixers);
    m->driver_->SetHook(m->audio_.get());
    return m;
}

fs::path Machine::DefaultRoot() {
    if (const char* root = std::getenv("CORVANE_ROOT"); root && *root)
        return root;
    fs::path data;
    std::error_code ec;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = fs::path(home) / ".local" / "share";
    else
        data = fs::temp_directory_path(ec);
    // For example, with no CORVANE_ROOT, with XDG_DATA_HOME unset and HOME=/home/u, the profile
    // p.json gives /home/u/.local/share/corvane/p.
    return data / "corvane" / fs::path(ProfileFromEnvironment()).stem();
}

bool Machine::CheckDefaultRoot(std::string& error) {
    // An explicit root needs no folder name taken from the profile.
    if (const char* root = std::getenv("CORVANE_ROOT"); root && *root)
        return true;
    const fs::path name = fs::path(ProfileFromEnvironment()).stem();
    if (IsPlainFolderName(name))
        return true;
    error = "the profile \"" + ProfileFromEnvironment() +
            "\" names no folder for its machine; name the machine's folder with CORVANE_ROOT "
            "or --root";
    return false;
}

std::unique_ptr<Machine> Machine::OpenOrCreateDefault(std::string& error) {
    if (!CheckDefaultRoot(error))
        return nullptr;
    const fs::path root = DefaultRoot();
    std::error_code ec;
    // Only machine.json is looked for. A root without one goes through Create, whose CheckRoot
    // refuses a non-empty folder that holds no machine.
    const bool made = fs::exists(root / "machine.json", ec);
    if (ec) {
        error = "cannot use the machine root " + root.string() + ": " + ec.message();
        return nullptr;
    }
    if (!made && !Create(ProfileFromEnvironment(), root, error))
        return nullptr;
    return Open(root, error);
}

std::optional<fs::path> Machine::Resolve(std::string_view windowsPath) const {
    return ResolveDrivePath(driveRoot(), windowsPath);
}

} // namespace vhw
