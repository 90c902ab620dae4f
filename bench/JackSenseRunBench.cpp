// A whole jack-sense run on each sensing board, the clock at real speed, against what the run
// cannot do faster: the stimulus it plays for each measurement (three capture-buffer wraps,
// 3 x 2048 frames at 48 kHz) and the fixed pauses the run takes. The ratio is run / floor.
#include "app/ControlCenterForm.h"
#include "app/StartUp.h"
#include "jacksense/JackSensePanel.h"
#include "pagekit/ControlCenter.h"
#include "platform/MachineContext.h"
#include "platform/Registry.h"
#include "vhw/Machine.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {
namespace fs = std::filesystem;

constexpr double kMeasurementSeconds = 3.0 * 2048.0 / 48000.0;

struct RunFloor {
    const char* profile;
    int measurements; // plays of the stimulus, for the devices the profile plugs in
    int pausesMs;     // the run's own waits
};

// The pauses: 200 ms around the sensing mute where it was on, 300 ms after the KX front
// panel's line in goes to input, and 200 + 200 + 200 ms while the mic-in jack is put back.
constexpr RunFloor kFloors[] = {
    {"ac97-m12-ich5", 4, 600},     // line in holds a source: not measured
    {"ac97-m13-pelor5", 5, 800},   // sensing mute on
    {"ac97-m13-kx-front", 4, 900}, // front line in absent, front mic measured all the same
    {"ac97-m14-nerid-8ch", 12, 0}, // three universal jacks three times, three fixed jacks
    {"ac97-m9-r20-uaj", 0, 0},     // the driver reports: nothing played
    {"ac97-m10-pelor-me", 0, 0},
};

QApplication& Application() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

void BM_JackSenseRun_RealTime(benchmark::State& state) {
    const RunFloor& floor = kFloors[state.range(0)];
    state.SetLabel(floor.profile);
    unsetenv("CORVANE_CLOCK");
    setenv("CORVANE_HOST_AUDIO", "0", 1);
    Application();
    const fs::path root =
        fs::temp_directory_path() / (std::string("corvane-bench-") + floor.profile);
    std::string error;
    if (!vhw::Machine::Create(floor.profile, root, error) ||
        !platform::UseMachineRoot(root, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        // No question before the run and no guide after it: the run alone is timed.
        platform::RegistryKey key;
        platform::RegistryKey::Create(platform::RootKey::LocalMachine,
                                      "Software\\Corvane\\Jack Sense", key);
        key.SetDword("ShowAutoSenseWarn", 0);
        const std::int32_t never = 2;
        key.SetValue("ShowEzc", platform::REG_BINARY, &never, 4);
    }
    app::ControlCenter center;
    app::DecideStart(center, {});
    auto form = std::make_unique<app::ControlCenterForm>(center);
    auto* page = form->PageAs<jacksense::JackSensePanel>(app::Page::JackSense);
    if (!page->Initialised()) {
        state.SkipWithError("no jack sense page");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        page->StartRun();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    const double floorSeconds = floor.measurements * kMeasurementSeconds + floor.pausesMs / 1000.0;
    state.counters["floor_s"] = floorSeconds;
    state.counters["completed"] = page->Results().runCompleted;
    if (floorSeconds > 0 && state.iterations() > 0)
        state.counters["ratio"] = total / static_cast<double>(state.iterations()) / floorSeconds;
    form.reset();
    fs::remove_all(root);
}
BENCHMARK(BM_JackSenseRun_RealTime)
    ->DenseRange(0, static_cast<int>(std::size(kFloors)) - 1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
