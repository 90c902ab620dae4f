#pragma once
// The session-bus side of window messages: each process with windows offers them under a name
// that carries the machine and the process, so only programs of the same machine meet.
#include <QDBusContext>
#include <QObject>
#include <QStringList>

namespace platform {

class WindowBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.corvane.Windows")
  public:
    using QObject::QObject;

  public slots:
    bool Post(qulonglong window, uint message, qulonglong wParam, qlonglong lParam);
    qlonglong Send(qulonglong window, uint message, qulonglong wParam, qlonglong lParam);
    bool Exists(qulonglong window);
    // "handle-in-hex class-name" per window.
    QStringList List();

  private:
    // False (with an error reply) for a caller that is no program of this machine.
    bool FromThisMachine();
};

} // namespace platform
