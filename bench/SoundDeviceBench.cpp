// The machine's sound devices in real time: one jack sensed (play and capture of the 0.2 s
// stimulus, three capture wraps) and the device clock's CPU use while nothing plays.
#include "driver/DriverClient.h"
#include "jacksense/FDSense.h"
#include "platform/DirectSound.h"
#include "platform/MachineContext.h"
#include "vhw/Machine.h"
#include "vhw/MachineBackend.h"
#include "vhw/MixerModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

namespace {
namespace fs = std::filesystem;

// A sensing board of its own; the clock at real speed and no host output, so only the
// machine's own work is measured.
bool UseSensingMachine() {
    static const bool ok = [] {
        unsetenv("CORVANE_CLOCK");
        setenv("CORVANE_HOST_AUDIO", "0", 1);
        const fs::path root = fs::temp_directory_path() / "corvane-bench-sensing";
        std::string error;
        if (!vhw::Machine::Create("ac97-m12-ich5", root, error) ||
            !platform::UseMachineRoot(root, &error)) {
            std::fprintf(stderr, "bench machine: %s\n", error.c_str());
            return false;
        }
        return true;
    }();
    return ok;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_SenseOneJack_RealTime(benchmark::State& state) {
    if (!UseSensingMachine()) {
        state.SkipWithError("no machine");
        return;
    }
    // The line out, routed to the sensing path at full wave volume as a run routes it.
    vhw::Machine& m = *vhw::MachineOf(platform::CurrentBackend());
    std::string error;
    vhw::MixerModel(m.profile().mixers, m.db()).Write(3, {65535, 65535}, error);
    driver::DriverClient driver;
    if (!driver.identity.DiscoverDevice() || !driver.ops.SetSenseStart(0x0808) ||
        !driver.ops.SetSenseSource(1)) {
        state.SkipWithError("the driver does not sense");
        return;
    }
    jacksense::EngineContext context;
    jacksense::CFDSense engine(context);
    if (engine.Open(268, "WAVE") != 1) {
        state.SkipWithError("the engine did not open");
        return;
    }
    double level = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (engine.PlayAndCapture(1) != 1)
            state.SkipWithError("the capture did not stop");
        level = engine.MeasureLevel();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The level with the program's offset (+15 dB on this codec), and the wall time of one jack
    // as a share of the 0.2 s stimulus it plays.
    state.counters["level_dB"] = level + 15.0;
    state.counters["wall_per_stimulus"] = wall / static_cast<double>(state.iterations()) / 0.2;
    engine.Close();
    driver.ops.EndSensing();
}

void BM_DeviceClockIdle_CpuPerSecond(benchmark::State& state) {
    if (!UseSensingMachine()) {
        state.SkipWithError("no machine");
        return;
    }
    // Play something once so that the clock's thread exists, then leave it with nothing to do.
    platform::IDirectSound* ds = nullptr;
    platform::DirectSoundCreate(nullptr, &ds, nullptr);
    platform::WAVEFORMATEX f{platform::WAVE_FORMAT_PCM, 2, 48000, 192000, 4, 16, 0};
    platform::DSBUFFERDESC d;
    d.dwBufferBytes = 4096;
    d.lpwfxFormat = &f;
    platform::IDirectSoundBuffer* b = nullptr;
    ds->CreateSoundBuffer(&d, &b, nullptr);
    b->Play(0, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto periods = vhw::MachineOf(platform::CurrentBackend())->audio()->Clock().Periods();
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cpu += ProcessCpuSeconds() - before;
    }
    state.counters["cpu_ms_per_s"] = 1000.0 * cpu / (0.5 * static_cast<double>(state.iterations()));
    state.counters["idle_periods"] = static_cast<double>(
        vhw::MachineOf(platform::CurrentBackend())->audio()->Clock().Periods() - periods);
    b->Release();
    ds->Release();
}

} // namespace

BENCHMARK(BM_SenseOneJack_RealTime)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_DeviceClockIdle_CpuPerSecond)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->UseRealTime();
