#include "spdif/MonitorProgram.h"

#include "platform/File.h"
#include "platform/FileVersion.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/Resources.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <thread>

namespace spdif {
namespace {

constexpr const char* kResourceType = "FDMonitor";
constexpr unsigned kResourceId = 232;
constexpr const char* kStateKey = "Software\\Corvane\\FDMonitor";
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRunValue = "VkmFDMonitor";

bool ReadFlag(const char* name) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kStateKey, key) !=
        platform::ERROR_SUCCESS)
        return false;
    std::uint8_t value = 0;
    platform::DWORD size = 1;
    return key.QueryValue(name, nullptr, &value, &size) == platform::ERROR_SUCCESS && value != 0;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return platform::WriteWholeFile(path, bytes.data(), bytes.size());
}

// Runs the command in a worker and keeps this thread's event loop going until it ends.
int RunWhileAnswering(const std::string& commandLine) {
    const platform::ProgramSearchPath search = platform::MachineProgramSearchPath();
    if (!QCoreApplication::instance())
        return platform::RunProgramAndWait(commandLine, search);
    QEventLoop loop;
    std::atomic<int> result{-1};
    std::thread worker([&] {
        result = platform::RunProgramAndWait(commandLine, search);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return result;
}

} // namespace

MonitorProgram::MonitorProgram()
    : run_([](const std::string& commandLine) { return platform::RunProgramAndWait(commandLine); }),
      runAnswering_(&RunWhileAnswering) {}

std::string MonitorProgram::ExecutablePath() {
    return platform::GetWindowsDirectory() + "\\VKMFDRTM.EXE";
}

std::string MonitorProgram::VersionProbePath() {
    return platform::GetWindowsDirectory() + "\\VKMFDRTM.VER";
}

int MonitorProgram::Run(std::string_view arguments, bool answerMeanwhile) {
    // By its full path: nothing found elsewhere on a search path runs in its place.
    std::string commandLine;
    commandLine.append(1, '"').append(ExecutablePath()).append(1, '"');
    if (!arguments.empty())
        commandLine.append(1, ' ').append(arguments);
    return answerMeanwhile ? runAnswering_(commandLine) : run_(commandLine);
}

bool MonitorProgram::Install() {
    const auto image = platform::LoadResource(kResourceType, kResourceId);
    if (!image || image->empty())
        return false;
    platform::FixedFileVersion carried{};
    platform::FindFixedFileVersion(*image, carried);
    // Kept on disk as the carried program's version for anyone who looks.
    WriteFile(VersionProbePath(), *image);
    const std::string exe = ExecutablePath();
    if (platform::FileHandle::Open(exe, platform::Disposition::OpenExisting, false).IsValid()) {
        platform::FixedFileVersion installed{}; // none: version 0
        platform::GetFileVersion(exe, installed);
        if (platform::FileVersion64(installed) >= platform::FileVersion64(carried))
            return true;
        // An older copy: ended before it is replaced.
        Run("/q", false);
    }
    return WriteFile(exe, *image);
}

bool MonitorProgram::Running() {
    if (!Install())
        return false;
    // A program that cannot be brought to run does not run, whatever an old value says.
    return Run("", false) == 0 && ReadFlag("Running");
}

bool MonitorProgram::Started() const {
    return ReadFlag("Started");
}

bool MonitorProgram::SetMonitoring(bool on) {
    Run(on ? "/start" : "/stop", true);
    const bool started = Started();
    platform::RegistryKey state;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, kStateKey, state) ==
        platform::ERROR_SUCCESS) {
        const std::uint8_t choice = started ? 1 : 0;
        state.SetValue("UserStart", platform::REG_BINARY, &choice, 1);
    }
    // The machine starts the program at log-on while monitoring is wanted. Every Windows has the
    // Run key; the virtual machine makes it when missing.
    platform::RegistryKey run;
    if (platform::RegistryKey::Create(platform::RootKey::LocalMachine, kRunKey, run) !=
        platform::ERROR_SUCCESS)
        return started;
    if (started) {
        const std::string path = ExecutablePath();
        run.SetValue(kRunValue, platform::REG_SZ, path.data(),
                     static_cast<platform::DWORD>(path.size()));
    } else {
        run.DeleteValue(kRunValue);
    }
    return started;
}

mixer::MonitorProgramHooks MonitorProgram::Hooks() {
    mixer::MonitorProgramHooks hooks;
    hooks.install = [this] { return Install(); };
    hooks.run = [this](std::string_view commandLine, int) -> unsigned {
        // Mixer discovery names the program bare ("VKMFDRTM.EXE /q"); it runs from the Windows
        // folder only.
        const std::size_t blank = commandLine.find(' ');
        const std::string_view arguments =
            blank == std::string_view::npos ? std::string_view() : commandLine.substr(blank + 1);
        return Run(arguments, false) == 0 ? platform::kExecStarted : platform::kExecFileNotFound;
    };
    return hooks;
}

} // namespace spdif
