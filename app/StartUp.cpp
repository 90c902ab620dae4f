#include "app/StartUp.h"

#include "app/ControlCenterForm.h"
#include "boards/ExcludedBoards.h"
#include "pagekit/text/LanguageFiles.h"
#include "speakers/SpeakerConfigPanel.h"

#include "platform/Dialogs.h"
#include "platform/NamedMutex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace app {

std::string ArgumentBuffer(const std::vector<std::string>& args) {
    if (args.empty())
        return "0";
    return args.front().substr(0, 254);
}

std::int32_t ParseStartArgument(const std::string& argument) {
    std::size_t i = 0;
    while (i < argument.size() && std::isspace(static_cast<unsigned char>(argument[i])))
        ++i;
    bool negative = false;
    if (i < argument.size() && (argument[i] == '+' || argument[i] == '-'))
        negative = argument[i++] == '-';
    std::int64_t value = 0;
    for (; i < argument.size() && std::isdigit(static_cast<unsigned char>(argument[i])); ++i) {
        value = value * 10 + (argument[i] - '0');
        // atol's result is undefined past the range; stay within 32 bits.
        if (value > INT32_MAX)
            value = INT32_MAX + std::int64_t{negative};
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

StartDecision DecideStart(ControlCenter& state, const std::vector<std::string>& args) {
    state.argument = ArgumentBuffer(args);
    if (state.argument == "-U")
        return StartDecision::InstallLanguages;
    driver::DriverClient& driver = state.driver;
    driver.identity.DiscoverDevice();
    std::uint32_t build = 0xFFFFFFFF;
    driver.ops.GetDriverBuild(build);
    if (build >= 5100)
        return StartDecision::End;
    // A failed read names no board, so it excludes none.
    std::int32_t subsystem = 0;
    if (driver.ops.GetSubsystem(subsystem)) {
        const auto value = static_cast<std::uint32_t>(subsystem);
        if (boards::IsExcludedBoard(
                {static_cast<std::uint16_t>(value >> 16), static_cast<std::uint16_t>(value), {}}))
            return StartDecision::End;
    }
    state.startArgument = ParseStartArgument(state.argument);
    return state.argument == "-C2" ? StartDecision::ApplyTwoChannel : StartDecision::ShowWindow;
}

namespace {

int RunWindow(ControlCenter& state, StartDecision decision, int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(pagekit::kApplicationTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(pagekit::kApplicationTitle));
    // Message boxes of every layer show as the window system's own.
    platform::SetMessageBoxPresenter([](const platform::MessageBoxRequest& request) {
        const QString text = QString::fromStdString(request.text);
        const QString caption = QString::fromStdString(request.caption);
        switch (request.kind) {
        case platform::MessageBoxKind::Error:
            QMessageBox::critical(nullptr, caption, text);
            return platform::IDOK;
        case platform::MessageBoxKind::WarningYesNo:
            return QMessageBox::warning(nullptr, caption, text,
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
                       ? platform::IDYES
                       : platform::IDNO;
        case platform::MessageBoxKind::Plain:
            break;
        }
        QMessageBox::information(nullptr, caption, text);
        return platform::IDOK;
    });
    ControlCenterForm form(state);
    state.mainWindowCreated = true;
    if (decision == StartDecision::ApplyTwoChannel) {
        if (state.flags.pages[Page::SpeakerConfig])
            form.PageAs<speakers::SpeakerConfigPanel>(Page::SpeakerConfig)->ApplyTwoChannel();
        return 0;
    }
    form.CreateDialogs();
    // Measuring start-up: report when the first frame is on screen and leave.
    if (std::getenv("CORVANE_REPORT_FIRST_FRAME")) {
        QObject::connect(&form, &ControlCenterForm::FirstFramePainted, &application, [] {
            std::printf("first-frame\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
    }
    form.show();
    QApplication::exec();
    return 0;
}

} // namespace

int RunProgram(int argc, char** argv) {
    bool alreadyRunning = false;
    // Held, never released, for the life of the process.
    static platform::NamedMutex instance =
        platform::NamedMutex::Create(pagekit::kSingleInstanceMutex, alreadyRunning);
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
        platform::MessageBox(e.what(), pagekit::kApplicationTitle, platform::MessageBoxKind::Error);
    }
    return 0;
}

} // namespace app
