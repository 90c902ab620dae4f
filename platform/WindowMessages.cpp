/*
 * Keeps a process-wide table of message windows, keyed by the low 32 bits of their handles, whose
 * high 32 bits hold the process id. PostMessage and SendMessage route each message by that process
 * id. A window of this process is looked up under the table's lock, and its procedure runs through
 * the Qt event loop of the thread that owns its receiver object. A window of another process is
 * reached by calling, through CallRemote, the WindowBus object that process exports under a bus
 * name built from a hash of the machine root and its pid. WindowBus answers only callers holding
 * such a name, then takes the local path.
 */
#include "platform/WindowMessages.h"

#include "platform/Paths.h"
#include "platform/WindowBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>

namespace platform {
namespace {

// Bounds both the bus call and the application thread's own wait in CallRemote, so one unanswered
// process delays a caller by about five seconds.
constexpr int kBusTimeoutMs = 5000;

// Queued procedure calls are posted to the receiver; its QPointer turns null once the object is
// deleted.
struct LocalWindow {
    std::string className;
    WindowProc procedure;
    QPointer<QObject> receiver; // lives on the window's thread
};

// The mutex guards both the map and nextId, which starts at 1 so no local id is 0.
struct Registry {
    std::mutex mutex;
    std::map<std::uint32_t, LocalWindow> windows;
    std::uint32_t nextId = 1;
};

Registry& Windows() {
    static Registry r;
    return r;
}

std::uint64_t Pid() {
    return static_cast<std::uint64_t>(::getpid());
}
// Pid 1234 with local id 3 gives handle 0x000004D200000003, which splits back into 1234 above bit
// 32 and 3 below it.
std::uint32_t LocalId(HWND w) {
    return static_cast<std::uint32_t>(w);
}
std::uint64_t PidOf(HWND w) {
    return w >> 32;
}

// Each byte is lower-cased before it is mixed in, so names that differ only in case hash alike in
// every process.
std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(c)));
        h *= 16777619u;
    }
    return h;
}

// Bus names of this machine's processes: "org.corvane.w<machine>.p<pid>".
QString MachinePrefix() {
    std::error_code ec;
    // Canonicalising lets two spellings of one machine path share a prefix; on error the path is
    // hashed as given.
    std::string root = std::filesystem::weakly_canonical(MachineRootPath(), ec).string();
    if (ec)
        root = MachineRootPath().string();
    // The hash is written as eight zero-padded lower-case hex digits, so 0xABC becomes "00000abc".
    return QStringLiteral("org.corvane.w%1.").arg(Fnv1a(root), 8, 16, QLatin1Char('0'));
}

QString ServiceFor(std::uint64_t pid) {
    return MachinePrefix() + QStringLiteral("p%1").arg(pid);
}

bool BusAvailable() {
    return QCoreApplication::instance() && QDBusConnection::sessionBus().isConnected();
}

// Holds this process's name of the current machine on the bus (moving it along when the process
// switches machines, as tests do): other programs of the machine find its windows by it, and know
// by it that its calls come from a program of their machine.
void TakeBusName() {
    if (!BusAvailable())
        return;
    static std::mutex mutex;
    static QString registered;
    std::lock_guard lock(mutex);
    const QString wanted = ServiceFor(Pid());
    // A failed registration clears the record, so the next call tries again.
    if (wanted == registered)
        return;
    QDBusConnection c = QDBusConnection::sessionBus();
    if (!registered.isEmpty())
        c.unregisterService(registered);
    registered = c.registerService(wanted) ? wanted : QString();
}

// Offers this process's windows on the bus under the current machine's name.
void OfferOnBus() {
    // The object is parented to the application, so it can only be made on the application's
    // thread.
    if (!BusAvailable() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    static WindowBus* bus = nullptr;
    // Made and exported at /windows once per process; later calls only refresh the bus name.
    if (!bus) {
        bus = new WindowBus(QCoreApplication::instance());
        QDBusConnection::sessionBus().registerObject(QStringLiteral("/windows"), bus,
                                                     QDBusConnection::ExportAllSlots);
    }
    TakeBusName();
}

// Runs the procedure of a window of this process: directly on its own thread, else queued
// (post) or blocking (send).
bool DeliverLocal(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool wait,
                  LRESULT* result) {
    Registry& r = Windows();
    QPointer<QObject> receiver;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.windows.find(LocalId(window));
        // The pid check refuses handles of another process whose low 32 bits happen to match a
        // local id.
        if (PidOf(window) != Pid() || it == r.windows.end())
            return false;
        receiver = it->second.receiver;
    }
    if (!receiver)
        return false;
    const std::uint32_t id = LocalId(window);
    // The lambda carries the id, not the procedure, and looks the window up again when it runs. A
    // window destroyed while the message waited is skipped, and the procedure runs outside the
    // lock, free to create windows or send messages.
    auto run = [id, message, wParam, lParam]() -> LRESULT {
        WindowProc procedure;
        {
            Registry& reg = Windows();
            std::lock_guard lock(reg.mutex);
            auto it = reg.windows.find(id);
            if (it == reg.windows.end())
                return 0; // destroyed while the message waited
            procedure = it->second.procedure;
        }
        return procedure ? procedure(message, wParam, lParam) : 0;
    };
    if (!wait)
        return QMetaObject::invokeMethod(receiver, run, Qt::QueuedConnection);
    LRESULT value = 0;
    // On the window's own thread the procedure runs directly, because a blocking queued call from
    // that thread would wait on itself.
    if (receiver->thread() == QThread::currentThread())
        value = run();
    else if (!QMetaObject::invokeMethod(
                 receiver, [&] { value = run(); }, Qt::BlockingQueuedConnection))
        return false;
    if (result)
        *result = value;
    return true;
}

// The variant types match the WindowBus slot signatures, so the bus call resolves to those slots.
QList<QVariant> Args(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return {QVariant::fromValue<qulonglong>(window), QVariant::fromValue<uint>(message),
            QVariant::fromValue<qulonglong>(wParam), QVariant::fromValue<qlonglong>(lParam)};
}

QDBusMessage CallRemote(std::uint64_t pid, const QString& method, const QList<QVariant>& args) {
    // The other program answers only calls from a program of its machine.
    TakeBusName();
    QDBusMessage call = QDBusMessage::createMethodCall(
        ServiceFor(pid), QStringLiteral("/windows"), QStringLiteral("org.corvane.Windows"), method);
    call.setArguments(args);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Other threads answer no bus calls here and simply block until the reply or the time-out.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return bus.call(call, QDBus::Block, kBusTimeoutMs);
    // While waiting, the application thread keeps answering calls from other programs: two
    // programs asking each other at once would otherwise wait for each other until time-out.
    // Our own clock ends the wait: a reply whose notice never reached this thread once left a
    // program waiting for ever.
    const QDBusPendingCall pending = bus.asyncCall(call, kBusTimeoutMs);
    if (!pending.isFinished()) {
        QEventLoop loop;
        QDBusPendingCallWatcher watcher(pending);
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        QElapsedTimer waited;
        waited.start();
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (pending.isFinished() || waited.elapsed() >= kBusTimeoutMs)
                loop.quit();
        });
        check.start(20);
        // User input is held back, so the nested loop runs bus and timer events; the 20 ms check
        // also ends it at kBusTimeoutMs when no finished signal arrives.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // An unfinished call becomes a time-out error reply, which every caller treats as failure.
    if (!pending.isFinished())
        return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("no answer in time"));
    return pending.reply();
}

std::vector<std::uint64_t> OtherProcesses() {
    std::vector<std::uint64_t> pids;
    if (!BusAvailable())
        return pids;
    // Only names of this machine count: after the prefix ending in "p", the rest must parse as a
    // pid other than ours.
    const QString prefix = MachinePrefix() + QLatin1Char('p');
    const QStringList names =
        QDBusConnection::sessionBus().interface()->registeredServiceNames().value();
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        bool ok = false;
        const std::uint64_t pid = name.mid(prefix.size()).toULongLong(&ok);
        if (ok && pid != Pid())
            pids.push_back(pid);
    }
    // Ascending pids give a fixed order for enumeration and for FindWindow's first match.
    std::sort(pids.begin(), pids.end());
    return pids;
}

} // namespace

MessageWindow::MessageWindow(std::string className, WindowProc procedure)
    : className_(std::move(className)) {
    Registry& r = Windows();
    // The receiver belongs to the constructing thread, which is why this window's messages run
    // there.
    auto* receiver = new QObject;
    {
        std::lock_guard lock(r.mutex);
        const std::uint32_t id = r.nextId++;
        // Ids only grow, so a stale handle does not name a newer window until nextId wraps.
        handle_ = (Pid() << 32) | id;
        r.windows[id] = {className_, std::move(procedure), receiver};
    }
    OfferOnBus();
}

MessageWindow::~MessageWindow() {
    QPointer<QObject> receiver;
    {
        Registry& r = Windows();
        std::lock_guard lock(r.mutex);
        auto it = r.windows.find(LocalId(handle_));
        if (it != r.windows.end()) {
            receiver = it->second.receiver;
            // With the entry gone, any message still queued finds nothing and returns 0.
            r.windows.erase(it);
        }
    }
    if (receiver) {
        // A QObject is deleted on its own thread: directly when that is this thread, otherwise by
        // deleteLater.
        if (receiver->thread() == QThread::currentThread())
            delete receiver.data();
        else
            receiver->deleteLater();
    }
}

UINT RegisterWindowMessage(std::string_view name) {
    // The range holds 0xFFFF - 0xC000 + 1 = 16384 numbers, so a hash of 16385 gives 0xC000 + 1 =
    // 0xC001.
    return kFirstRegisteredMessage + Fnv1a(name) % (kLastMessage - kFirstRegisteredMessage + 1);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handle 0 and numbers above 16 bits fail before any lookup or bus call.
    if (!window || message > kLastMessage)
        return false;
    if (PidOf(window) == Pid())
        return DeliverLocal(window, message, wParam, lParam, false, nullptr);
    if (!BusAvailable())
        return false;
    const QDBusMessage reply =
        CallRemote(PidOf(window), QStringLiteral("Post"), Args(window, message, wParam, lParam));
    // Success needs a normal reply whose first argument is true; an error or time-out reply counts
    // as failure.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().toBool();
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window || message > kLastMessage)
        return 0;
    // A failed delivery and a procedure that returned 0 both give 0.
    LRESULT result = 0;
    if (PidOf(window) == Pid())
        return DeliverLocal(window, message, wParam, lParam, true, &result) ? result : 0;
    if (!BusAvailable())
        return 0;
    const QDBusMessage reply =
        CallRemote(PidOf(window), QStringLiteral("Send"), Args(window, message, wParam, lParam));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    return reply.arguments().first().toLongLong();
}

bool IsWindow(HWND window) {
    if (!window)
        return false;
    if (PidOf(window) == Pid()) {
        std::lock_guard lock(Windows().mutex);
        return Windows().windows.count(LocalId(window)) > 0;
    }
    if (!BusAvailable())
        return false;
    const QDBusMessage reply = CallRemote(PidOf(window), QStringLiteral("Exists"),
                                          {QVariant::fromValue<qulonglong>(window)});
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().toBool();
}

std::vector<TopLevelWindow> EnumTopLevelWindows() {
    std::vector<TopLevelWindow> out;
    {
        Registry& r = Windows();
        std::lock_guard lock(r.mutex);
        // Local windows come in map order, which is ascending id.
        for (const auto& [id, w] : r.windows)
            out.push_back({(Pid() << 32) | id, w.className});
    }
    for (std::uint64_t pid : OtherProcesses()) {
        const QDBusMessage reply = CallRemote(pid, QStringLiteral("List"), {});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            continue;
        // Each line reads like "4d200000003 Clock"; a line with no space, an unparsable handle or
        // a handle of another pid is dropped.
        for (const QString& line : reply.arguments().first().toStringList()) {
            const qsizetype space = line.indexOf(QLatin1Char(' '));
            bool ok = false;
            const HWND handle = line.left(space).toULongLong(&ok, 16);
            // Only windows that belong to the process that listed them.
            if (space > 0 && ok && PidOf(handle) == pid)
                out.push_back({handle, line.mid(space + 1).toStdString()});
        }
    }
    return out;
}

HWND FindWindow(std::string_view className) {
    // Class names are compared exactly, and remote processes are asked one after another, so a
    // slow process delays the search.
    for (const auto& w : EnumTopLevelWindows())
        if (w.className == className)
            return w.handle;
    return 0;
}

int BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    int reached = 0;
    // Own windows are skipped, and only posts the other process accepted are counted.
    for (const auto& w : EnumTopLevelWindows())
        if (PidOf(w.handle) != Pid() && PostMessage(w.handle, message, wParam, lParam))
            ++reached;
    return reached;
}

// --- Bus side: calls from other processes, range-checked before they reach a window. ---

// Any process on the session bus could call here; only one that holds the name of a process of
// this machine (as every program of the machine does when it calls) is answered.
bool WindowBus::FromThisMachine() {
    // Calls made directly in this process, not over the bus, pass.
    if (!calledFromDBus())
        return true;
    const QString sender = message().service();
    const QString prefix = MachinePrefix();
    // A connection's unique name is never given to another while the bus runs.
    static std::set<std::pair<QString, QString>> known;
    // Admitted senders are remembered per machine prefix, so after a switch of machines they are
    // checked again under the new prefix.
    if (known.count({prefix, sender}))
        return true;
    bool ours = false;
    if (QDBusConnectionInterface* bus = connection().interface()) {
        // The sender's unique name must own the service name this machine gives the sender's own
        // pid.
        const QDBusReply<uint> pid = bus->servicePid(sender);
        if (pid.isValid()) {
            const QDBusReply<QString> owner = bus->serviceOwner(ServiceFor(pid.value()));
            ours = owner.isValid() && owner.value() == sender;
        }
    }
    if (ours) {
        known.insert({prefix, sender});
        return true;
    }
    // The caller gets this error in place of the slot's own result.
    sendErrorReply(QDBusError::AccessDenied,
                   QStringLiteral("only programs of this machine may use its windows"));
    return false;
}

bool WindowBus::Post(qulonglong window, uint message, qulonglong wParam, qlonglong lParam) {
    // The checks are repeated because a remote caller can pass any handle or number.
    if (!FromThisMachine() || PidOf(window) != Pid() || message > kLastMessage)
        return false;
    return DeliverLocal(window, message, wParam, lParam, false, nullptr);
}

qlonglong WindowBus::Send(qulonglong window, uint message, qulonglong wParam, qlonglong lParam) {
    LRESULT result = 0;
    if (!FromThisMachine() || PidOf(window) != Pid() || message > kLastMessage)
        return 0;
    return DeliverLocal(window, message, wParam, lParam, true, &result) ? result : 0;
}

bool WindowBus::Exists(qulonglong window) {
    return FromThisMachine() && PidOf(window) == Pid() && IsWindow(window);
}

QStringList WindowBus::List() {
    QStringList out;
    if (!FromThisMachine())
        return out;
    Registry& r = Windows();
    std::lock_guard lock(r.mutex);
    // Handles are written in unpadded hex, the form EnumTopLevelWindows parses.
    for (const auto& [id, w] : r.windows)
        out << QStringLiteral("%1 %2")
                   .arg((Pid() << 32) | id, 0, 16)
                   .arg(QString::fromStdString(w.className));
    return out;
}

} // namespace platform
