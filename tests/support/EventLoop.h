#pragma once
// Qt's event loop for tests: one application object per test process, and a loop that runs
// until something has happened (or a generous limit passes).
#include <QCoreApplication>
#include <QElapsedTimer>

namespace testing_support {

// The test process's application object: a QCoreApplication, or a QApplication for tests with
// windows (pass QApplication as App).
template <typename App = QCoreApplication> App& EnsureApplication() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<App*>(QCoreApplication::instance()))
        return *existing;
    return *new App(argc, argv);
}

template <typename F> bool SpinUntil(F done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace testing_support
