/*
 * Turns a Windows-style command line into a host program to run. SplitCommandLine breaks it into
 * words. ResolveProgram finds the named file in the machine through a ProgramSearchPath, using
 * either the folder part or the search folders, and checks that the file is a stub naming an
 * allowed host executable. It then fills a ResolvedProgram. WinExec starts that executable
 * detached through QProcess, while RunProgramAndWait spawns it with posix_spawn and waits for its
 * status. Both let the search path's environment entries replace inherited ones.
 * MachineProgramSearchPath builds the default search path from the current machine.
 */
#include "platform/Process.h"

#include "platform/MachineContext.h"
#include "platform/NameCompare.h"
#include "platform/Paths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kStubPrefix = "CORVANE-PROGRAM ";
// Longer than any stub line; a first line that does not end within it is no stub.
constexpr std::size_t kStubLineLimit = 256;

// Unlike the profile reader, this counts newline as a blank, so a command line split over lines
// still separates words.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The allowed characters keep separators, dots and blanks out of the name, so a stub can only name
// a file lying directly in hostProgramDir.
bool IsProgramName(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// A file of that name in the folder, matched without regard to case; the exact spelling first so
// the choice does not depend on the order of the folder's entries.
std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder,
                                                  std::string_view name) {
    std::error_code ec;
    // The exact spelling is tried first. Otherwise every entry is compared, and the smallest
    // matching path by path comparison wins: of PROG.EXE and Prog.exe, the first.
    if (std::filesystem::is_regular_file(folder / name, ec))
        return folder / name;
    std::optional<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& candidate = it->path();
        if (EqualsIgnoreCase(candidate.filename().native(), name) &&
            std::filesystem::is_regular_file(candidate, ec) && (!found || candidate < *found))
            found = candidate;
    }
    return found;
}

// The host program a stub names, or nothing when the file is no stub.
std::optional<std::string> ReadStubProgramName(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Reads one byte more than the limit. If that many bytes arrive without a newline, the first
    // line is longer than any stub and the file is rejected. A shorter file with no newline is
    // taken whole as the line.
    std::string head(kStubLineLimit + 1, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t newline = head.find('\n');
    if (newline == std::string::npos && head.size() > kStubLineLimit)
        return std::nullopt;
    std::string_view line(head.data(), newline == std::string::npos ? head.size() : newline);
    // Lets a CRLF line ending through.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (!line.starts_with(kStubPrefix) || !IsProgramName(line.substr(kStubPrefix.size())))
        return std::nullopt;
    return std::string(line.substr(kStubPrefix.size()));
}

// The host path of a program named with a folder part, or the failing result code.
unsigned LocateWithFolder(const std::string& name, std::size_t lastSeparator,
                          const ProgramSearchPath& search, std::filesystem::path& out) {
    // Without a resolver no name with a folder part can be looked up, so the folder is reported as
    // missing.
    if (!search.resolvePath)
        return kExecPathNotFound;
    std::string folderText = name.substr(0, lastSeparator);
    // "C:\x.exe" and "\x.exe" name a root, which keeps its backslash.
    if (folderText.empty() || folderText.back() == ':')
        folderText = name.substr(0, lastSeparator + 1);
    std::error_code ec;
    // The folder is checked before the file. A missing folder thus gives kExecPathNotFound, and
    // only a missing file in an existing folder gives kExecFileNotFound.
    const auto folder = search.resolvePath(folderText);
    if (!folder || !std::filesystem::is_directory(*folder, ec))
        return kExecPathNotFound;
    const auto file = search.resolvePath(name);
    if (!file || !std::filesystem::is_regular_file(*file, ec))
        return kExecFileNotFound;
    out = *file;
    return kExecStarted;
}

// The pointers point into executable and program.arguments, which must outlive the vector. The
// trailing null ends the list, as the spawn call expects.
std::vector<char*> ArgvOf(const ResolvedProgram& program, const std::string& executable) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& argument : program.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

} // namespace

std::filesystem::path HostExecutableDirectory() {
    std::error_code ec;
    // When the link cannot be read, the empty result later makes ResolveProgram refuse every stub.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

ProgramSearchPath MachineProgramSearchPath() {
    ProgramSearchPath search;
    // Folders that do not resolve are left out rather than failing the whole search path.
    for (const std::string& folder :
         {GetProgramDirectory(), GetSystemDirectory(), GetWindowsDirectory()})
        if (auto host = ResolvePath(folder))
            search.hostFolders.push_back(*host);
    search.hostProgramDir = HostExecutableDirectory();
    if (auto current = ResolvePath(GetCurrentDirectory()))
        search.hostWorkingDir = *current;
    // ResolvePath consults the backend at each call, so the lambda uses whichever machine is
    // current when it runs.
    search.resolvePath = [](std::string_view path) { return ResolvePath(path); };
    // Without a current machine the list stays empty, and the started program inherits our
    // environment unchanged.
    if (const auto machine = CurrentBackend())
        search.environment = machine->ProgramEnvironment();
    return search;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    // A quote toggles quoting and marks a word as started. So a, "b c" and "" give the words a, b
    // c and an empty word, while x"y z" gives xy z.
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true; // "" is an empty word
        } else if (IsBlank(c) && !quoted) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

unsigned ResolveProgram(std::string_view commandLine, const ProgramSearchPath& search,
                        ResolvedProgram& out) {
    std::vector<std::string> words = SplitCommandLine(commandLine);
    // An empty first word, as from a command line of just two quotes, has no name to look for.
    if (words.empty() || words.front().empty())
        return kExecFileNotFound;

    std::string name = words.front();
    // Separators are backslash, slash and colon. The extension test looks only at the base name,
    // so "dir.d\prog" becomes "dir.d\prog.exe" while "prog.com" is kept.
    const std::size_t lastSeparator = name.find_last_of("\\/:");
    const std::size_t baseStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
    if (name.find('.', baseStart) == std::string::npos)
        name += ".exe";

    std::filesystem::path file;
    if (lastSeparator != std::string::npos) {
        if (const unsigned result = LocateWithFolder(name, lastSeparator, search, file);
            result != kExecStarted)
            return result;
    } else {
        std::optional<std::filesystem::path> found;
        // Folders are tried in order and the first hit wins, even when a later folder also holds
        // the name.
        for (const auto& folder : search.hostFolders)
            if ((found = FindInFolder(folder, name)))
                break;
        if (!found)
            return kExecFileNotFound;
        file = *found;
    }

    const auto programName = ReadStubProgramName(file);
    // Three cases all report kExecBadFormat: a file that is not a stub, a stub naming something
    // outside runnable, and an unknown host program folder.
    if (!programName || search.hostProgramDir.empty() ||
        std::find(search.runnable.begin(), search.runnable.end(), *programName) ==
            search.runnable.end())
        return kExecBadFormat;
    std::filesystem::path executable = search.hostProgramDir / *programName;
    std::error_code ec;
    // The host executable must exist and be executable by us. Checking here reports a missing
    // program as a bad format, not as a failure to start.
    if (!std::filesystem::is_regular_file(executable, ec) ||
        ::access(executable.c_str(), X_OK) != 0)
        return kExecBadFormat;

    // The arguments are the remaining words, already unquoted by SplitCommandLine.
    out.workingDir = search.hostWorkingDir.empty() ? file.parent_path() : search.hostWorkingDir;
    out.machineFile = std::move(file);
    out.hostExecutable = std::move(executable);
    out.arguments.assign(std::make_move_iterator(words.begin() + 1),
                         std::make_move_iterator(words.end()));
    return kExecStarted;
}

unsigned WinExec(std::string_view commandLine, int showMode, const ProgramSearchPath& search) {
    ResolvedProgram program;
    if (const unsigned result = ResolveProgram(commandLine, search, program);
        result != kExecStarted)
        return result;

    QStringList arguments;
    for (const std::string& argument : program.arguments)
        arguments << QString::fromStdString(argument);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVANE_SHOW_MODE"), QString::number(showMode));
    // Inserted after the show mode, these entries replace any same-named variables of ours, the
    // show mode variable included.
    for (const auto& [name, value] : search.environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));

    QProcess process;
    process.setProgram(QString::fromStdString(program.hostExecutable.string()));
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(program.workingDir.string()));
    // startDetached leaves the child running on its own, so no exit status is ever collected here.
    return process.startDetached() ? kExecStarted : kExecOutOfResources;
}

unsigned WinExec(std::string_view commandLine, int showMode) {
    return WinExec(commandLine, showMode, MachineProgramSearchPath());
}

int RunProgramAndWait(std::string_view commandLine, const ProgramSearchPath& search) {
    ResolvedProgram program;
    if (ResolveProgram(commandLine, search, program) != kExecStarted)
        return -1;

    const std::string executable = program.hostExecutable.string();
    std::vector<char*> argv = ArgvOf(program, executable);
    // The started program runs on the same machine as this one.
    const auto replaced = [&search](std::string_view entry) {
        for (const auto& [name, value] : search.environment)
            if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
                return true;
        return false;
    };
    // Every string is stored in envStore before any pointer is taken, so growing the vector cannot
    // move what envp points at.
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (!replaced(*e))
            envStore.emplace_back(*e);
    for (const auto& [name, value] : search.environment)
        envStore.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : envStore)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, program.workingDir.c_str());
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;

    int status = 0;
    // Retries when a signal interrupts the wait. Any other failure gives -1, as if the program
    // could not be started.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // An end by signal is reported shell-style: signal 9 gives 137. A status that is neither an
    // exit nor a signal gives -1.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

int RunProgramAndWait(std::string_view commandLine) {
    return RunProgramAndWait(commandLine, MachineProgramSearchPath());
}

} // namespace platform
