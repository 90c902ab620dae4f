#pragma once
// One simulated PC: a root folder holding machine.json (the profile it was made from),
// machine.db (its state) and drive/ (its C: drive).
#include "vhw/AudioSystem.h"
#include "vhw/DriverModel.h"
#include "vhw/MachineDb.h"
#include "vhw/Profile.h"

#include <filesystem>
#include <memory>

namespace vhw {

class Machine {
  public:
    // Makes (or remakes) a machine root from a shipped profile name or a profile file. Only the
    // machine's own entries in `root` are replaced; other files there are left alone. A folder
    // that is neither new, empty nor a machine is refused unless `replace` is given. The machine
    // is made aside and moved in when whole: an interrupted Create leaves no machine, never half
    // of one.
    static bool Create(const std::string& profileRef, const std::filesystem::path& root,
                       std::string& error, bool replace = false);
    static std::unique_ptr<Machine> Open(const std::filesystem::path& root, std::string& error);

    // The root the process uses: CORVANE_ROOT, else one per profile (CORVANE_MACHINE or the
    // default) under $XDG_DATA_HOME/corvane/. Made on first use.
    static std::filesystem::path DefaultRoot();
    // False, with the reason, when the default root would not be a folder of its own under the
    // data folder (a profile named "..", say).
    static bool CheckDefaultRoot(std::string& error);
    static std::unique_ptr<Machine> OpenOrCreateDefault(std::string& error);

    const Profile& profile() const { return *profile_; }
    MachineDb& db() { return *db_; }
    DriverModel& driver() { return *driver_; }
    // Shared: sound objects of the program may outlive the machine's other parts.
    std::shared_ptr<AudioSystem> audio() { return audio_; }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path driveRoot() const { return root_ / "drive"; }

    // Host path of a Windows path of this machine (see ResolveDrivePath).
    std::optional<std::filesystem::path> Resolve(std::string_view windowsPath) const;

  private:
    Machine() = default;
    std::filesystem::path root_;
    std::unique_ptr<Profile> profile_;
    std::unique_ptr<MachineDb> db_;
    std::unique_ptr<DriverModel> driver_;
    std::shared_ptr<AudioSystem> audio_;
};

} // namespace vhw
