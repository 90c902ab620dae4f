#pragma once
// Running the built executables as a user would, with the machine chosen by CORVANE_ROOT.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1; // -1: did not end normally
    std::string output;
    std::string errors; // its standard error
};

// Runs to the end (killed after `limit`), capturing standard output and standard error.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {},
                         std::chrono::milliseconds limit = std::chrono::seconds(60));

// A process left running, killed when the object goes.
class RunningProcess {
  public:
    RunningProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {});
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    // The exit code if it ended within `wait`, else nothing.
    std::optional<int> WaitForExit(std::chrono::milliseconds wait);
    void Terminate();

  private:
    pid_t pid_ = -1;
    std::optional<int> exit_;
};

} // namespace testing_support
