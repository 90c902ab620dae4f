// The audio wizard the machine carries as RODIRAZ.EXE: the control panel starts it with "/s".
// It walks the user through the speaker mode and a test of every speaker, on the machine that
// CORVANE_ROOT names.
#include "controls/SkinMessageBox.h"
#include "platform/Dialogs.h"
#include "tools/wizard/WizardWindow.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: RODIRAZ.EXE [/s]\nThe audio wizard: speaker mode and speaker "
                        "test of the machine that CORVANE_ROOT names.\n");
            return 0;
        }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Audio Wizard"));
    platform::SetMessageBoxPresenter([](const platform::MessageBoxRequest& request) {
        return controls::ShowSkinMessageBox(request);
    });
    wizard::SpeakerSetup setup;
    if (!setup.Open()) {
        platform::MessageBox("No sound device of the codec was found.", "Audio Wizard",
                             platform::MessageBoxKind::Error);
        return 1;
    }
    wizard::WizardWindow window(setup);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())
                              ? QGuiApplication::screenAt(QCursor::pos())
                              : QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
