/*
 * Runs the program from its command line to its exit code. RunProgram answers --help and
 * --version, checks the machine, then takes a process-wide named mutex so that a second copy ends
 * at once. DecideStart reads the first argument and the driver and picks one of four ends: stop,
 * install languages, apply the two-channel setting, or show the window. RunWindow builds the Qt
 * application and main form for the last two. An exception from DecideStart or the steps after it
 * becomes an error message box and kExitFailed.
 */
#include "app/StartUp.h"

#include "app/ControlCenterForm.h"
#include "boards/ExcludedBoards.h"
#include "controls/SkinMessageBox.h"
#include "pagekit/text/LanguageFiles.h"
#include "speakers/SpeakerConfigPanel.h"

#include "platform/Console.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/MachineAvailability.h"
#include "platform/NamedMutex.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <cctype>
#include <climits>
#include <exception>

namespace app {

// Only the first argument counts, and any later ones are ignored. Example: a 300-character
// argument keeps its first 254 characters.
std::string ArgumentBuffer(const std::vector<std::string>& args) {
    if (args.empty())
        return "0";
    return args.front().substr(0, 254);
}

// Example: " -12abc" skips the blank, takes the sign, reads 12 and stops at 'a', giving -12; "abc"
// gives 0.
std::int32_t ParseStartArgument(const std::string& argument) {
    std::size_t i = 0;
    while (i < argument.size() && std::isspace(static_cast<unsigned char>(argument[i])))
        ++i;
    bool negative = false;
    if (i < argument.size() && (argument[i] == '+' || argument[i] == '-'))
        negative = argument[i++] == '-';
    std::int64_t value = 0;
    for (; i < argument.size() && std::isdigit(static_cast<unsigned char>(argument[i])); ++i) {
        // After a clamp, value is at most INT32_MAX + 1 before the next multiply, so the 64-bit
        // arithmetic cannot overflow.
        value = value * 10 + (argument[i] - '0');
        // atol's result is undefined past the range; stay within 32 bits.
        if (value > INT32_MAX)
            value = INT32_MAX + std::int64_t{negative};
    }
    // Clamped values come out as INT32_MAX, or INT32_MIN with a minus sign. Example:
    // "-99999999999" gives -2147483648.
    return static_cast<std::int32_t>(negative ? -value : value);
}

StartDecision DecideStart(ControlCenter& state, const std::vector<std::string>& args) {
    // Stored before any driver query, so "-U" installs the languages without touching the device.
    state.argument = ArgumentBuffer(args);
    if (state.argument == "-U")
        return StartDecision::InstallLanguages;
    driver::DriverClient& driver = state.driver;
    driver.identity.DiscoverDevice();
    // The starting value 0xFFFFFFFF is at least 5100, so a build read that never writes it ends
    // the program.
    std::uint32_t build = 0xFFFFFFFF;
    driver.ops.GetDriverBuild(build);
    if (build >= 5100)
        return StartDecision::End;
    // A failed read names no board, so it excludes none.
    std::int32_t subsystem = 0;
    if (driver.ops.GetSubsystem(subsystem)) {
        // The cast keeps the bits of a negative value. Example: 0x12345678 splits into the high
        // half 0x1234 and the low half 0x5678 for the board lookup.
        const auto value = static_cast<std::uint32_t>(subsystem);
        if (boards::IsExcludedBoard(
                {static_cast<std::uint16_t>(value >> 16), static_cast<std::uint16_t>(value), {}}))
            return StartDecision::End;
    }
    // Parsed only after the driver checks pass. "-C2" parses to 0, since no digit follows its
    // sign.
    state.startArgument = ParseStartArgument(state.argument);
    return state.argument == "-C2" ? StartDecision::ApplyTwoChannel : StartDecision::ShowWindow;
}

namespace {

// The window opens in the middle of the screen the pointer is on.
void PlaceOnPointerScreen(QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // Falls back to the primary screen when no screen lies under the pointer; with no screen at
    // all, the window keeps its position.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Example: a 1920x1040 area at (0,0) and an 800x600 window put the window at (560, 220).
    window.move(area.x() + (area.width() - window.width()) / 2,
                area.y() + (area.height() - window.height()) / 2);
}

int RunWindow(ControlCenter& state, StartDecision decision, int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(pagekit::kApplicationTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(pagekit::kApplicationTitle));
    // Docks and task bars find the launcher of the window by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    // Message boxes of every layer show in the program's own skin.
    platform::SetMessageBoxPresenter([](const platform::MessageBoxRequest& request) {
        return controls::ShowSkinMessageBox(request);
    });
    ControlCenterForm form(state);
    state.mainWindowCreated = true;
    // The two-channel path builds the form but never shows it or runs the event loop. When the
    // speaker page has no menu entry, it applies nothing and still returns 0.
    if (decision == StartDecision::ApplyTwoChannel) {
        if (state.flags.pages[Page::SpeakerConfig])
            form.PageAs<speakers::SpeakerConfigPanel>(Page::SpeakerConfig)->ApplyTwoChannel();
        return 0;
    }
    // Dialogs are created only on the path that shows the window.
    form.CreateDialogs();
    // Measuring start-up: report when the first frame is on screen and leave.
    if (platform::GetEnvironmentVariable("CORVANE_REPORT_FIRST_FRAME")) {
        QObject::connect(&form, &ControlCenterForm::FirstFramePainted, &application, [] {
            platform::WriteStandardOutput("first-frame\n");
            // The quit is queued rather than called, so the paint handler returns before the event
            // loop stops.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
    }
    PlaceOnPointerScreen(form);
    form.show();
    // The exit code is 0 whatever exec returns.
    QApplication::exec();
    return 0;
}

} // namespace

bool AnswerInformationSwitch(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return false;
    if (args.front() == "--help") {
        platform::WriteStandardOutput(
            std::string("Usage: ossndmgr [PAGE | -U | -C2]\n") + pagekit::kApplicationTitle +
            ": the control panel of the machine's sound codec.\n\n"
            "  PAGE     a number: 7 or 8 opens the jack-sensing page first, 9 or 10 the\n"
            "           jack-sensing or universal-audio-jack page\n"
            "  -U       install the language files and end\n"
            "  -C2      apply the two-channel speaker setting without a window and end\n"
            "  --help, --version   print this or the version and end\n\n"
            "The machine is the one CORVANE_ROOT names (see cvmachine).\n");
        return true;
    }
    if (args.front() == "--version") {
        platform::WriteStandardOutput(std::string(pagekit::kApplicationTitle) + " " +
                                      kProgramVersion + "\n");
        return true;
    }
    return false;
}

int RunProgram(int argc, char** argv) {
    // Asked from a terminal: answered before anything else, even while another copy runs.
    if (AnswerInformationSwitch(std::vector<std::string>(argv + 1, argv + argc)))
        return 0;
    // Without its machine the program can do nothing; the reason is already on standard error.
    if (std::string reason; !platform::MachineAvailable(reason))
        return kExitNoMachine;
    bool alreadyRunning = false;
    // Held, never released, for the life of the process.
    static platform::NamedMutex instance =
        platform::NamedMutex::Create(pagekit::kSingleInstanceMutex, alreadyRunning);
    // A second copy exits with 0 and shows no message.
    if (alreadyRunning)
        return 0;
    try {
        ControlCenter state;
        std::vector<std::string> args(argv + 1, argv + argc);
        const StartDecision decision = DecideStart(state, args);
        switch (decision) {
        case StartDecision::End:
            return 0;
        case StartDecision::InstallLanguages:
            pagekit::text::InstallLanguageFiles();
            return 0;
        case StartDecision::ShowWindow:
        case StartDecision::ApplyTwoChannel:
            return RunWindow(state, decision, argc, argv);
        }
    } catch (const std::exception& e) {
        // Only std::exception is caught; its text reaches the user in an error box titled with the
        // program name.
        platform::MessageBox(e.what(), pagekit::kApplicationTitle, platform::MessageBoxKind::Error);
        return kExitFailed;
    }
    // Reached only for a decision outside the four named values, since every case of the switch
    // returns.
    return 0;
}

} // namespace app
