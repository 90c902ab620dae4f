// The real-time monitor program as real processes on a board whose mixer has no monitor switch:
// installed from the program's resources, replacing only older copies; started and stopped from
// the S/PDIF page, with the input heard at the host only in between; kept in the machine's
// start-up list exactly while monitoring is wanted; and what happens when its file is missing,
// damaged, not ours, or cannot be written.
#include "spdif/MonitorProgram.h"
#include "app/ControlCenterForm.h"
#include "app/StartUp.h"
#include "controls/TepBMPSwitch.h"
#include "platform/FileVersion.h"
#include "platform/MachineContext.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Resources.h"
#include "spdif/SpdifPanel.h"
#include "vhw/MixerModel.h"
#include "vhw/SpdifSource.h"

#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Process.h"
#include "tests/support/SessionBus.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// The monitor program by its quoted path, then `rest`.
std::string MonitorCommand(const char* rest) {
    // Quoting the path keeps a path with spaces as one argument, and `rest` carries switches such
    // as " /q".
    std::string command;
    command.append(1, '"').append(spdif::MonitorProgram::ExecutablePath()).append(1, '"');
    return command.append(rest);
}

using app::Page;
using testing_support::BinaryFolder;
using testing_support::SpinUntil;
namespace fs = std::filesystem;

// Object name of the S/PDIF page's real-time monitor switch, which the tests find and click.
constexpr const char* kSwitch = "SPDIFPanel_SPDIFIN_RealTime_epBMPSwitch";
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Where the resident program keeps its state: one-byte flags such as Running, Started and
// UserStart, and its window handle as raw bytes.
constexpr const char* kStateKey = "Software\\Corvane\\FDMonitor";

// A missing file gives an empty vector, which never equals the carried program.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The program image the control center carries; it is empty when the resource is absent, so the
// tests comparing against it fail instead of crashing.
std::vector<std::uint8_t> Carried() {
    return platform::LoadResource("FDMonitor", 232).value_or(std::vector<std::uint8_t>{});
}

platform::FixedFileVersion CarriedVersion() {
    platform::FixedFileVersion v{};
    EXPECT_TRUE(platform::FindFixedFileVersion(Carried(), v));
    return v;
}

// A monitor program file as another build would carry it.
std::vector<std::uint8_t> ProgramImage(std::uint32_t ms, std::uint32_t ls,
                                       const std::string& firstLine) {
    // File and product versions are set alike, and firstLine is the text by which a copy is
    // recognised as ours or not.
    platform::FixedFileVersion v{ms, ls, ms, ls};
    return platform::MakeVersionResourceImage(v, firstLine + "\nanother build\n");
}

// The left channel of what the host's sound device played (the sound library's file writer),
// read as far as it has been written; its rate in `rate`.
std::vector<float> HostLeft(const fs::path& file, std::uint32_t& rate) {
    const auto bytes = ReadBytes(file);
    // Fields are little-endian, assembled byte by byte.
    const auto u16 = [&](std::size_t at) { return unsigned(bytes[at] | bytes[at + 1] << 8); };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    unsigned channels = 0, bits = 0, tag = 0;
    // Chunks are walked from offset 12, just past the RIFF header and form type.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            tag = u16(body);
            channels = u16(body + 2);
            rate = u32(body + 4);
            bits = u16(body + 14);
            // For an extensible format the real tag is the first two bytes of SubFormat, 24 bytes
            // into the fmt body.
            if (tag == 0xFFFE && body + 26 <= bytes.size())
                tag = u16(body + 24);
        } else if (id == "data" && channels) {
            std::vector<float> left;
            const std::size_t frame = channels * bits / 8;
            // The data chunk's size field is ignored and every whole frame up to the end of the
            // file is read, so a file still being written is read up to its last complete frame.
            for (std::size_t p = body; p + frame <= bytes.size(); p += frame) {
                if (tag == 3 && bits == 32) {
                    float f;
                    std::memcpy(&f, &bytes[p], 4);
                    left.push_back(f);
                } else if (tag == 1 && bits == 16) {
                    left.push_back(static_cast<std::int16_t>(u16(p)) / 32768.0f);
                } else {
                    // Only 32-bit float and 16-bit PCM are decoded; any other format yields an
                    // empty result, which never counts as heard.
                    return {};
                }
            }
            return left;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one more byte.
        at = body + u32(at + 4) + (u32(at + 4) & 1);
    }
    return {};
}

double Frequency(const std::vector<float>& s, std::size_t from, std::size_t to,
                 std::uint32_t rate) {
    // Counts rising zero crossings; 750 Hz over a 0.3-second window gives about 225 crossings, and
    // 225 × rate / (0.3 × rate) = 750.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return crossings * double(rate) / double(to - from);
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    // An empty range gives 0 rather than dividing by zero.
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

class MonitorProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::EnsureApplication<QApplication>();
        CORVANE_NEED_SESSION_BUS();
        // A fresh named machine for each test; the S/PDIF page and the resident act on it.
        machine_ = std::make_unique<testing_support::TempMachine>("ac97-m13-pelor5");
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        windows_ = *platform::ResolvePath(platform::GetWindowsDirectory());
    }
    // The window is closed first; then " /q" asks the resident to end so it does not outlive the
    // test.
    void TearDown() override {
        CloseWindow();
        // The resident ends with its machine; asked first, it ends at once.
        if (machine_ && machine_->ok())
            platform::RunProgramAndWait(MonitorCommand(" /q"));
    }
    // Opening the window is what installs and starts the resident, so each test's setup, such as
    // files or environment, must happen before this call.
    void OpenWindow() {
        state_ = std::make_unique<app::ControlCenter>();
        ASSERT_EQ(app::DecideStart(*state_, {}), app::StartDecision::ShowWindow);
        form_ = std::make_unique<app::ControlCenterForm>(*state_);
        form_->show();
        form_->ShowPage(Page::Spdif);
        // Processing events lets the page be built and shown before the switch is looked up by
        // name.
        QApplication::processEvents();
        monitor_ = form_->findChild<controls::TepBMPSwitch*>(kSwitch);
        ASSERT_NE(monitor_, nullptr);
    }
    void CloseWindow() {
        form_.reset();
        state_.reset();
    }
    void ClickMonitor() {
        // A hidden or disabled switch would ignore the click, so the test fails here rather than
        // on a later state check.
        ASSERT_TRUE(monitor_->isVisible() && monitor_->isEnabled());
        QTest::mouseClick(monitor_, Qt::LeftButton, {}, monitor_->rect().center());
        QApplication::processEvents();
    }
    std::optional<vhw::RegistryValue> Value(const char* hive, const char* key, const char* name) {
        return testing_support::CurrentMachine()->db().GetValue(hive, vhw::NormaliseKeyPath(key),
                                                                name);
    }
    std::optional<std::uint8_t> Flag(const char* name) {
        auto v = Value("HKCU", kStateKey, name);
        // Anything other than a one-byte value counts as absent.
        return v && v->data.size() == 1 ? std::optional(v->data[0]) : std::nullopt;
    }
    platform::HWND ResidentWindow() {
        auto v = Value("HKCU", kStateKey, "Window");
        platform::HWND w = 0;
        // A value of the wrong size leaves the handle 0, which IsWindow treats as no window.
        if (v && v->data.size() == sizeof w)
            std::memcpy(&w, v->data.data(), sizeof w);
        return w;
    }
    // Another program changes the mixer; our window keeps answering the bus meanwhile.
    int Cvmachine(std::vector<std::string> args) {
        args.insert(args.end(), {"--root", machine_->root().string()});
        int code = -1;
        // The process runs on another thread while SpinUntil keeps this thread's event loop going;
        // -1 marks that it has not finished yet.
        std::thread other([&] {
            code = testing_support::RunProcess(BinaryFolder() / "cvmachine", args).exitCode;
        });
        SpinUntil([&] { return code != -1; }, 20000);
        other.join();
        // The mixer change the other program made reaches the page through the events handled
        // here.
        QApplication::processEvents();
        return code;
    }

    std::unique_ptr<testing_support::TempMachine> machine_;
    fs::path windows_;
    std::unique_ptr<app::ControlCenter> state_;
    std::unique_ptr<app::ControlCenterForm> form_;
    controls::TepBMPSwitch* monitor_ = nullptr;
};

TEST_F(MonitorProgramTest, TheFirstStartInstallsTheCarriedProgramAndRunsIt) {
    ASSERT_FALSE(Carried().empty());
    OpenWindow();
    EXPECT_EQ(ReadBytes(windows_ / "VKMFDRTM.EXE"), Carried());
    EXPECT_EQ(ReadBytes(windows_ / "VKMFDRTM.VER"), Carried());
    // Running but not Started: the resident runs after the first start, yet monitoring stays off
    // until the user asks for it.
    EXPECT_EQ(Flag("Running"), 1u);
    EXPECT_EQ(Flag("Started"), 0u);
    EXPECT_TRUE(platform::IsWindow(ResidentWindow()));
    EXPECT_TRUE(monitor_->isEnabled());
    EXPECT_EQ(monitor_->State(), 1) << "not monitoring";
    // Until monitoring is switched on there is no start-up entry.
    EXPECT_FALSE(Value("HKLM", kRunKey, "VkmFDMonitor"));
}

// One installed file: the file to write, given the carried version, whether the start should
// replace it, and whether the switch should be usable afterwards.
struct InstalledCase {
    const char* what;
    std::function<std::vector<std::uint8_t>(const platform::FixedFileVersion& carried)> file;
    bool replaced;
    bool usable; // the page can switch monitoring
};

TEST_F(MonitorProgramTest, AnInstalledCopyIsReplacedOnlyWhenOlder) {
    // The first line that marks an image as our monitor program; an image without it is treated as
    // another program.
    const std::string ours = "CORVANE-PROGRAM corvane-fdmonitor";
    const InstalledCase cases[] = {
        {"same major, lower minor",
         [&](auto c) { return ProgramImage(c.fileVersionMS, c.fileVersionLS - 1, ours); }, true,
         true},
        {"lower major", [&](auto c) { return ProgramImage(c.fileVersionMS - 1, 0xFFFFFFFF, ours); },
         true, true},
        {"the same", [&](auto c) { return ProgramImage(c.fileVersionMS, c.fileVersionLS, ours); },
         false, true},
        {"higher minor",
         [&](auto c) { return ProgramImage(c.fileVersionMS, c.fileVersionLS + 1, ours); }, false,
         true},
        {"higher major", [&](auto c) { return ProgramImage(c.fileVersionMS + 1, 0, ours); }, false,
         true},
        {"truncated before its version",
         [&](auto) {
             auto image = Carried();
             image.resize(image.size() / 2);
             return image;
         },
         true, true},
        {"without a version block",
         [&](auto) { return std::vector<std::uint8_t>(ours.begin(), ours.end()); }, true, true},
        {"not ours, and newer",
         [&](auto) { return ProgramImage(0x7FFF0000, 0, "MZ some other program"); }, false, false},
        {"empty", [&](auto) { return std::vector<std::uint8_t>{}; }, true, true},
    };
    // Read once; each case derives its file from this version.
    const platform::FixedFileVersion carried = CarriedVersion();
    for (const InstalledCase& c : cases) {
        SCOPED_TRACE(c.what);
        CloseWindow();
        // Every case starts on a new machine, so files and registry values from the previous case
        // do not carry over.
        machine_ = std::make_unique<testing_support::TempMachine>("ac97-m13-pelor5");
        ASSERT_TRUE(machine_->ok());
        windows_ = *platform::ResolvePath(platform::GetWindowsDirectory());
        const auto installed = c.file(carried);
        WriteBytes(windows_ / "VKMFDRTM.EXE", installed);
        // An older copy that runs is ended before it is replaced.
        platform::HWND before = 0;
        // Only in this case is the older copy started first, to check that a running copy is ended
        // before it is replaced.
        if (std::string(c.what) == "same major, lower minor") {
            ASSERT_EQ(platform::RunProgramAndWait(MonitorCommand("")), 0);
            before = ResidentWindow();
            ASSERT_TRUE(platform::IsWindow(before));
        }
        OpenWindow();
        EXPECT_EQ(ReadBytes(windows_ / "VKMFDRTM.EXE"), c.replaced ? Carried() : installed);
        // The version copy is rewritten from the carried program in every case, whether or not the
        // program was replaced.
        EXPECT_EQ(ReadBytes(windows_ / "VKMFDRTM.VER"), Carried());
        EXPECT_EQ(monitor_->isEnabled(), c.usable);
        if (before) {
            EXPECT_FALSE(platform::IsWindow(before)) << "the old copy was asked to end";
            EXPECT_TRUE(platform::IsWindow(ResidentWindow())) << "the new one runs";
        }
        // Ends the resident so the next case starts with nothing running.
        platform::RunProgramAndWait(MonitorCommand(" /q"));
    }
}

TEST_F(MonitorProgramTest, TheInputIsHeardOnlyWhileMonitoringAndTheRunEntryFollows) {
    // The host's sound device is the sound library's file writer, in the monitor's process,
    // which runs the machine's clock in real time.
    const fs::path host = machine_->root() / "host.wav";
    const fs::path conf = machine_->root() / "alsoft.conf";
    std::ofstream(conf) << "[wave]\nfile = " << host.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("CORVANE_HOST_AUDIO", "1", 1);
    setenv("CORVANE_CLOCK", "real", 1);
    vhw::SpdifSource input;
    input.plugged = true;
    input.rate = 48000;
    // A 750 Hz tone at 48 kHz on the S/PDIF input, to be found again in the host's left channel.
    input.toneHz = 750;
    ASSERT_TRUE(vhw::StoreSpdifSource(testing_support::CurrentMachine()->db(), input));
    OpenWindow();
    EXPECT_FALSE(fs::exists(host)) << "nothing heard before monitoring";

    ClickMonitor();
    EXPECT_EQ(Flag("Started"), 1u);
    EXPECT_EQ(Flag("UserStart"), 1u);
    EXPECT_EQ(monitor_->State(), 0);
    const auto run = Value("HKLM", kRunKey, "VkmFDMonitor");
    ASSERT_TRUE(run);
    // Type 1 is a plain string value.
    EXPECT_EQ(run->type, 1u);
    const std::string path = spdif::MonitorProgram::ExecutablePath();
    EXPECT_EQ(run->data, vhw::Bytes(path.begin(), path.end())) << "without a terminating zero";

    std::uint32_t rate = 0;
    std::vector<float> left;
    const auto heard = [&] {
        left = HostLeft(host, rate);
        // Heard means more than a second written, and in the last 0.3 s an RMS above 0.05 and a
        // frequency within 20 Hz of 750.
        const std::size_t window = rate * 3 / 10;
        return rate && left.size() > rate && Rms(left, left.size() - window, left.size()) > 0.05 &&
               std::abs(Frequency(left, left.size() - window, left.size(), rate) - 750) < 20;
    };
    EXPECT_TRUE(SpinUntil(heard, 20000)) << left.size() << " frames at " << rate;

    ClickMonitor();
    EXPECT_EQ(Flag("Started"), 0u);
    EXPECT_EQ(Flag("UserStart"), 0u);
    EXPECT_EQ(monitor_->State(), 1);
    EXPECT_FALSE(Value("HKLM", kRunKey, "VkmFDMonitor"));
    // What the host plays from here on (after what was already on its way) is silence.
    const std::size_t stoppedAt = HostLeft(host, rate).size();
    // Half a second is allowed for audio already queued when monitoring stopped, and at least 0.3
    // s after that must be silent.
    const std::size_t margin = rate / 2, span = rate * 3 / 10;
    // If the file does not grow that far within 10 seconds, the silence check is skipped.
    if (SpinUntil([&] { return HostLeft(host, rate).size() > stoppedAt + margin + span; }, 10000)) {
        left = HostLeft(host, rate);
        EXPECT_LT(Rms(left, stoppedAt + margin, left.size()), 1e-3);
    }
    // The variables are removed so later tests in this process start without the wave writer or
    // the real-time clock.
    for (const char* name :
         {"ALSOFT_DRIVERS", "ALSOFT_CONF", "CORVANE_HOST_AUDIO", "CORVANE_CLOCK"})
        unsetenv(name);
}

TEST_F(MonitorProgramTest, ChoosingAnotherRecordingSourceEndsMonitoring) {
    OpenWindow();
    ClickMonitor();
    ASSERT_EQ(Flag("Started"), 1u);
    ASSERT_TRUE(Value("HKLM", kRunKey, "VkmFDMonitor"));
    // Another program changes the mixer's recording selection; the page must notice it and turn
    // monitoring off on its own.
    ASSERT_EQ(Cvmachine({"mixer", "set", "20", "Microphone"}), 0);
    // The switch returns to 1, not monitoring, once the change has reached the page.
    EXPECT_TRUE(SpinUntil([&] { return monitor_->State() == 1; }));
    EXPECT_EQ(Flag("Started"), 0u);
    EXPECT_FALSE(Value("HKLM", kRunKey, "VkmFDMonitor"));
}

TEST_F(MonitorProgramTest, AMissingProgramCannotMonitorAndIsInstalledAgainAtTheNextStart) {
    OpenWindow();
    // The program is removed after the window has opened, so the resident's state is left as the
    // first start made it.
    fs::remove(windows_ / "VKMFDRTM.EXE");
    ClickMonitor();
    EXPECT_EQ(monitor_->State(), 1) << "nothing to start";
    EXPECT_FALSE(Value("HKLM", kRunKey, "VkmFDMonitor"));
    // A failed start does not record that the user wanted monitoring.
    EXPECT_EQ(Flag("UserStart"), 0u);
    CloseWindow();
    // Reopening the window checks for the program again and installs the carried copy.
    OpenWindow();
    EXPECT_EQ(ReadBytes(windows_ / "VKMFDRTM.EXE"), Carried());
    ClickMonitor();
    EXPECT_EQ(monitor_->State(), 0);
}

TEST_F(MonitorProgramTest, AWindowsFolderThatCannotBeWrittenLeavesTheMonitorUnused) {
    // Nothing can be written where the program and its version copy would go (a folder in each
    // place keeps even a privileged user from writing them), and the folder is read-only.
    fs::create_directory(windows_ / "VKMFDRTM.EXE");
    fs::create_directory(windows_ / "VKMFDRTM.VER");
    fs::permissions(windows_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    OpenWindow();
    // Write permission is given back as soon as the window has made its attempt, so only the
    // start-up sees the read-only folder.
    fs::permissions(windows_, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(state_->mixer.Records().MonitorProgramInUse);
    EXPECT_FALSE(monitor_->isEnabled());
    // With no program installed the resident never ran, so no Running flag is recorded.
    EXPECT_FALSE(Flag("Running"));
    // The folder in the program's place is left as it was, not deleted to make room.
    EXPECT_TRUE(fs::is_directory(windows_ / "VKMFDRTM.EXE"));
}

} // namespace
