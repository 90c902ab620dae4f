// Start-up to the first painted frame: the program against a blank Qt window of the same size,
// both as fresh processes; and one driver operation through the client (open, request, close).
#include "driver/DriverClient.h"

#include "platform/MachineContext.h"
#include "vhw/Machine.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

// Both child programs are looked up beside the running benchmark binary, whose path comes from the
// /proc link to the current executable.
fs::path BinDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path BenchRoot() {
    // Built once, on the first call, from the default profile under the temp directory. A failed
    // create is only reported on stderr, and the path is returned all the same.
    static const fs::path root = [] {
        fs::path r = fs::temp_directory_path() / "corvane-bench-machine";
        std::string error;
        if (!vhw::Machine::Create(vhw::DefaultProfileName(), r, error))
            std::fprintf(stderr, "bench machine: %s\n", error.c_str());
        return r;
    }();
    return root;
}

// Runs a command that prints "first-frame" once its window is painted, then quits.
void RunToFirstFrame(benchmark::State& state, const std::string& command) {
    // Each iteration starts a fresh process through the shell and reads its output until the pipe
    // closes. The timed span therefore covers start-up, the first paint and the quit after it.
    for (auto _ : state) {
        FILE* p = popen(command.c_str(), "r");
        char line[128] = {};
        bool seen = false;
        while (p && std::fgets(line, sizeof line, p))
            seen = seen || std::string(line).rfind("first-frame", 0) == 0;
        // The iteration fails when the pipe cannot be opened, the process exits nonzero, or no
        // line began with the marker; rfind at position 0 above is a prefix test.
        if (!p || pclose(p) != 0 || !seen)
            state.SkipWithError("the window did not report its first frame");
    }
}

void BM_StartupToFirstFrame_Program(benchmark::State& state) {
    const std::string root = BenchRoot().string();
    RunToFirstFrame(state, "CORVANE_ROOT='" + root + "' CORVANE_REPORT_FIRST_FRAME=1 '" +
                               (BinDir() / "ossndmgr").string() + "'");
}

void BM_StartupToFirstFrame_BlankQtWindow(benchmark::State& state) {
    // Re-runs this same binary with --blank-window, which main hands to BlankWindowMain before any
    // benchmark setup.
    std::string command = "'";
    command += (BinDir() / "corvane_bench").string();
    command += "' --blank-window";
    RunToFirstFrame(state, command);
}

void BM_DriverOperation(benchmark::State& state) {
    // The client's device is discovered and its transport marked constructed once, outside the
    // loop, so each iteration times only the GetDriverBuild round trip.
    platform::UseMachineRoot(BenchRoot());
    driver::DriverClient client;
    client.identity.DiscoverDevice();
    client.transport.EnsureInterfacePaths();
    client.transport.SetConstructionComplete();
    std::uint32_t build = 0;
    for (auto _ : state) {
        if (!client.ops.GetDriverBuild(build))
            state.SkipWithError("the driver did not answer");
        benchmark::DoNotOptimize(build);
    }
}

class BlankWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        // The marker is printed and flushed on the first paint only. The quit is queued with a
        // zero-delay timer so it runs after this paint event returns.
        if (!painted_) {
            painted_ = true;
            std::printf("first-frame\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

  private:
    bool painted_ = false;
};

int BlankWindowMain(int argc, char** argv) {
    QApplication app(argc, argv);
    BlankWindow w;
    w.setFixedSize(720, 540);
    w.show();
    return QApplication::exec();
}

} // namespace

BENCHMARK(BM_DriverOperation);
BENCHMARK(BM_StartupToFirstFrame_Program)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
BENCHMARK(BM_StartupToFirstFrame_BlankQtWindow)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--blank-window")
        return BlankWindowMain(argc, argv);
    // With neither a display nor a chosen platform, Qt is set to draw offscreen; the shell
    // children started later inherit this environment.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
