#pragma once
// One QApplication for the widget tests of this executable, on the offscreen platform unless the
// environment chose another.
#include <QApplication>

namespace controls_test {

inline QApplication* WidgetTestApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    if (QCoreApplication::instance())
        return nullptr; // another test made a non-widget application first
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

} // namespace controls_test
