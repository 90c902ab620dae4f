/*
 * Tests layercheck::CheckSource, which takes a file path and that file's text and returns
 * findings, each naming the file, a line counted from 1 and what was refused. Each test feeds a
 * small inline source: includes that reach upward or into other folders, host calls such as
 * environment, console, file, process and resource access, and look-alikes inside comments,
 * strings and raw strings that must not count. The path alone decides the rules: platform, vhw and
 * backend may use the host, while files outside the layers are not checked at all.
 */
#include "tools/layercheck/LayerRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using layercheck::CheckSource;

namespace {

// Joins findings one per line as "file:line: what" for failure messages; it is empty when there
// are none.
std::string Describe(const std::vector<layercheck::Finding>& findings) {
    std::string s;
    for (const auto& f : findings)
        s += f.file + ":" + std::to_string(f.line) + ": " + f.what + "\n";
    return s;
}

// One include check: the including file's path, the quoted header and whether it must be refused.
struct IncludeCase {
    const char* file;
    const char* include; // what stands between the quotes
    bool refused;
};

// Cases cover includes that go downward or sideways, upward, into the machine, into the backend
// interface, and into folders outside the layers.
TEST(LayerRules, IncludesRunDownwardOnly) {
    const IncludeCase cases[] = {
        // Downward and sideways.
        {"app/ControlCenterForm.cpp", "effects/EffectPanel.h", false},
        {"app/text/LanguageFiles.cpp", "platform/Resources.h", false},
        {"sound/SoundManager.cpp", "controls/SkinPictures.h", false},
        {"effects/EffectPanel.cpp", "speakers/SpkTest.h", false},
        {"pagekit/PagePanel.cpp", "boards/BoardTable.h", false},
        {"boards/BoardTable.cpp", "pagekit/Pages.h", false},
        {"driver/DriverClient.cpp", "mixer/MixerRecords.h", false},
        {"driver/DriverClient.cpp", "platform/DeviceIo.h", false},
        {"platform/Mixer.cpp", "platform/MixerChange.h", false},
        {"platform/Mixer.cpp", "Local.h", false},
        // Upward.
        {"effects/EffectPanel.cpp", "app/ControlCenter.h", true},
        {"controls/TepLabel.cpp", "sound/SoundManager.h", true},
        {"boards/BoardTable.cpp", "effects/EffectPanel.h", true},
        {"mixer/MixerAccess.cpp", "controls/TepLabel.h", true},
        {"platform/Registry.cpp", "driver/DriverClient.h", true},
        {"vhw/Machine.cpp", "platform/Paths.h", true},
        {"backend/Sound.h", "vhw/AudioTypes.h", true},
        // The machine is seen only where the platform plugs it in.
        {"app/ControlCenterForm.cpp", "vhw/Machine.h", true},
        {"sound/FDSense.cpp", "vhw/AudioSystem.h", true},
        {"driver/DriverClient.cpp", "vhw/ItemCatalog.h", true},
        {"platform/Mixer.cpp", "vhw/MixerModel.h", true},
        {"platform/SelectedBackend.cpp", "vhw/MachineBackend.h", false},
        {"platform/SelectedBackend.h", "vhw/MachineBackend.h", true},
        // The backend interface is the platform's and the machine's, not the program's.
        {"platform/Mixer.cpp", "backend/Mixer.h", false},
        {"vhw/MixerModel.h", "backend/Mixer.h", false},
        {"driver/DriverClient.cpp", "backend/DeviceIo.h", true},
        {"app/StartUp.cpp", "backend/Backend.h", true},
        // Folders outside the layers.
        {"app/StartUp.cpp", "tests/support/TempMachine.h", true},
        {"controls/SkinPictures.cpp", "resources/pictures/PictureTable.h", true},
    };
    for (const IncludeCase& c : cases) {
        const std::string text = "// a file\n#include \"" + std::string(c.include) + "\"\n";
        const auto findings = CheckSource(c.file, text);
        // A refused include must give exactly one finding and an allowed one none.
        EXPECT_EQ(findings.size(), c.refused ? 1u : 0u)
            << c.file << " includes " << c.include << "\n"
            << Describe(findings);
        if (!findings.empty()) {
            EXPECT_EQ(findings[0].line, 2u);
        }
    }
}

TEST(LayerRules, FilesOutsideTheLayersAreNotChecked) {
    // Even a machine include and a getenv call, both refused inside the layers, give no findings
    // in these paths.
    for (const char* file : {"tests/window/MainWindowTest.cpp", "tools/cvmachine/main.cpp",
                             "bench/StartupBench.cpp", "CMakeLists.txt"})
        EXPECT_TRUE(CheckSource(file, "#include \"vhw/Machine.h\"\nstd::getenv(\"X\");\n").empty())
            << file;
}

// Each include is hidden: behind a line comment, in a block comment spanning two lines, and as
// escaped text inside a string literal.
TEST(LayerRules, IncludesInCommentsAndStringsDoNotCount) {
    const char* text = "// #include \"vhw/Machine.h\"\n"
                       "/* #include \"app/ControlCenter.h\"\n"
                       "   more */\n"
                       "const char* s = \"#include \\\"vhw/Machine.h\\\"\";\n";
    // The path needs only to place the text in the sound layer; no such file has to exist.
    EXPECT_TRUE(CheckSource("sound/X.cpp", text).empty())
        << Describe(CheckSource("sound/X.cpp", text));
}

// One host-call check: a line of code and whether it must be refused.
struct HostCase {
    const char* code;
    bool refused;
};

// Every case is checked as app/StartUp.cpp, above the platform.
TEST(LayerRules, HostCallsAbovePlatformAreRefused) {
    // The last refused case mixes digit separators and a quote char literal: the checker must
    // still find the string ":/x" as a resource path.
    const HostCase cases[] = {
        {"if (std::getenv(\"CORVANE_REPORT_FIRST_FRAME\")) {}", true},
        {"auto v = getenv (\"HOME\");", true},
        {"QByteArray v = qgetenv(\"HOME\");", true},
        {"QString v = qEnvironmentVariable(\"HOME\");", true},
        {"std::fprintf(stderr, \"-C2\\n\");", true},
        {"std::printf(\"first-frame\\n\");", true},
        {"std::fflush(stdout);", true},
        {"std::cerr << 1;", true},
        {"qWarning() << \"x\";", true},
        {"FILE* f = std::fopen(\"a\", \"r\");", true},
        {"int fd = ::open(\"/etc/passwd\", 0);", true},
        {"std::ifstream in(\"a.ini\");", true},
        {"namespace fs = std::filesystem;", true},
        {"QFile f(name);", true},
        {"QFileInfo info(name);", true},
        {"QDir dir(QStringLiteral(\"/tmp\"));", true},
        {"QProcess::startDetached(name);", true},
        {"std::system(\"ls\");", true},
        {"const QIcon icon(QStringLiteral(\":/res/ICON/\") + name);", true},
        {"QPixmap p(\"qrc:/res/BITMAP/X\");", true},
        {"#include <unistd.h>", true},
        {"#include <sys/stat.h>", true},
        {"#include <filesystem>", true},
        // Look-alikes.
        {"std::snprintf(buffer, sizeof buffer, \"%d\", 1);", false},
        {"file.open(QIODevice::ReadOnly);", false},
        {"handle->open();", false},
        {"Open(\"x\");", false},
        {"int stdoutLines = 0;", false},
        {"QFileSelector* s = nullptr;", false},
        {"const char* name = \"getenv\";", false},
        {"// std::getenv(\"X\") is the platform's business", false},
        {"/* std::cout */ int x = 1;", false},
        {"const QString text = QStringLiteral(\"a:/b\");", false},
        {"int n = 1'000'000; char c = '\"'; auto s = \":/x\";", true},
        {"#include <cstdio>", false},
        {"#include <QIcon>", false},
    };
    for (const HostCase& c : cases) {
        const std::string text = std::string("// start\n") + c.code + "\n";
        const auto findings = CheckSource("app/StartUp.cpp", text);
        EXPECT_EQ(!findings.empty(), c.refused) << c.code << "\n" << Describe(findings);
        for (const auto& f : findings)
            EXPECT_EQ(f.line, 2u) << c.code;
    }
}

// The text holds four refusable items: a system header, getenv, QFile and a ":/" resource string.
TEST(LayerRules, ThePlatformAndTheMachineMayTalkToTheHost) {
    const char* text = "#include <unistd.h>\nauto v = std::getenv(\"CORVANE_ROOT\");\n"
                       "QFile f(QStringLiteral(\":/res/RCDATA/1\"));\n";
    // These three paths may use all four without a finding.
    for (const char* file : {"platform/Process.cpp", "vhw/Machine.cpp", "backend/Drive.h"})
        EXPECT_TRUE(CheckSource(file, text).empty()) << file;
    // Each of these paths must give all four findings, one per item.
    for (const char* file : {"driver/DriverClient.cpp", "mixer/MixerAccess.cpp",
                             "controls/SkinPictures.cpp", "sysinfo/X.cpp", "app/main/main.cpp"})
        EXPECT_EQ(CheckSource(file, text).size(), 4u) << file; // header, getenv, QFile, ":/
}

TEST(LayerRules, FindingsNameTheirLine) {
    const char* text = "/* a comment\n"
                       "   over lines */\n"
                       "#include \"app/Pages.h\"\n"
                       "const char* raw = R\"x(\n"
                       "std::getenv(\"not code\")\n"
                       ")x\";\n"
                       "auto v = std::getenv(\"X\");\n";
    const auto findings = CheckSource("effects/EffectPanel.cpp", text);
    ASSERT_EQ(findings.size(), 2u) << Describe(findings);
    EXPECT_EQ(findings[0].line, 3u);
    EXPECT_EQ(findings[1].line, 7u);
}

} // namespace
