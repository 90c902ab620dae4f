/*
 * Starts programs with posix_spawn, using this process's environment with the chosen variables
 * replaced. RunProcess captures standard output and standard error through pipes, which two
 * threads read while it polls for exit, and it kills the child after its limit. RunningProcess
 * leaves the child on the inherited streams. Terminate and the destructor stop it with SIGTERM,
 * then SIGKILL. Both rely on Reap's polling wait.
 */
#include "tests/support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name keeps its '=', so the extra "DISPLAY=:5" replaces "DISPLAY=:0" but not
        // "DISPLAYS=x". An entry without '=' gets an empty name, which any extra matches, so such
        // entries are dropped whenever extras are given.
        const auto name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& x : extra)
            replaced = replaced || x.rfind(name, 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnv, int stdoutFd, int stderrFd = -1) {
    std::vector<std::string> argStore{program.string()};
    argStore.insert(argStore.end(), args.begin(), args.end());
    const auto envStore = Environment(extraEnv);
    std::vector<char*> argv, envp;
    for (auto& a : argStore)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : envStore)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 does not carry O_CLOEXEC to the new descriptor, so the pipe's write end survives exec
    // as the child's stdout while the originals close.
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    if (stderrFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argStore[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Polls without blocking every 10 ms. It returns the exit code after a normal exit, -1 after a
// signal or a waitpid error, and nothing once wait has passed.
std::optional<int> Reap(pid_t pid, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, std::chrono::milliseconds limit) {
    ProcessResult result;
    int outFds[2], errFds[2];
    if (pipe2(outFds, O_CLOEXEC) != 0)
        return result;
    if (pipe2(errFds, O_CLOEXEC) != 0) {
        close(outFds[0]);
        close(outFds[1]);
        return result;
    }
    const pid_t pid = Spawn(program, args, env, outFds[1], errFds[1]);
    // The parent closes its write ends so the readers reach end of file once every writer left in
    // the child has closed.
    close(outFds[1]);
    close(errFds[1]);
    if (pid < 0) {
        close(outFds[0]);
        close(errFds[0]);
        return result;
    }
    // What the program says on standard error still shows in the test's log.
    const auto drain = [](int fd, std::string& into, bool echo) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            if (echo && write(STDERR_FILENO, buffer, static_cast<std::size_t>(n)) < 0)
                echo = false;
        }
    };
    // Both streams are drained while the wait runs, so a child that fills a pipe is not left
    // blocked on it.
    std::thread outReader([&] { drain(outFds[0], result.output, false); });
    std::thread errReader([&] { drain(errFds[0], result.errors, true); });
    auto code = Reap(pid, limit);
    if (!code) {
        // On timeout the child is killed and reaped, and exitCode stays -1 because code is empty.
        kill(pid, SIGKILL);
        Reap(pid, std::chrono::seconds(5));
    }
    outReader.join();
    errReader.join();
    close(outFds[0]);
    close(errFds[0]);
    result.exitCode = code.value_or(-1);
    return result;
}

RunningProcess::RunningProcess(const std::filesystem::path& program,
                               const std::vector<std::string>& args,
                               const std::vector<std::string>& env)
    : pid_(Spawn(program, args, env, -1)) {}

RunningProcess::~RunningProcess() {
    Terminate();
}

// The first exit seen is cached, so later calls return it without waiting again.
std::optional<int> RunningProcess::WaitForExit(std::chrono::milliseconds wait) {
    if (!exit_ && pid_ > 0)
        exit_ = Reap(pid_, wait);
    return exit_;
}

void RunningProcess::Terminate() {
    if (pid_ > 0 && !exit_) {
        kill(pid_, SIGTERM);
        if (!Reap(pid_, std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            Reap(pid_, std::chrono::seconds(5));
        }
        // Setting -1 here keeps the destructor and later calls from signalling the pid again.
        exit_ = -1;
    }
}

} // namespace testing_support
