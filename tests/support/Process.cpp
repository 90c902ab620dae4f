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
            const std::vector<std::string>& extraEnv, int stdoutFd) {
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
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argStore[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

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
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    const pid_t pid = Spawn(program, args, env, pipeFds[1]);
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return result;
    }
    std::thread reader([&] {
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            result.output.append(buffer, static_cast<std::size_t>(n));
    });
    auto code = Reap(pid, limit);
    if (!code) {
        kill(pid, SIGKILL);
        Reap(pid, std::chrono::seconds(5));
    }
    reader.join();
    close(pipeFds[0]);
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
        exit_ = -1;
    }
}

} // namespace testing_support
