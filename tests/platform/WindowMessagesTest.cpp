// Window messages in a process (across threads) and between processes of the same machine.
#include "platform/WindowMessages.h"
#include "platform/MachineContext.h"

#include "tests/support/EventLoop.h"
#include "tests/support/Process.h"
#include "tests/support/SessionBus.h"
#include "tests/support/TempMachine.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace {

using testing_support::SpinUntil;

using namespace platform;
using namespace std::chrono_literals;

// One call seen by the recorder: the message, its parameters, and the thread the window procedure
// ran on.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    Qt::HANDLE thread;
};

class WindowMessagesTest : public ::testing::Test {
  protected:
    // Makes sure a QCoreApplication exists before any window is made or any event is processed.
    void SetUp() override {
        testing_support::EnsureApplication<QCoreApplication>();
        ASSERT_TRUE(machine_.ok()) << machine_.error();
    }
    testing_support::TempMachine machine_{testing_support::MinimalAc97Profile()};
    std::vector<Received> received_;
    // Records every message in received_ and answers lParam * 2, so a SendMessage result shows the
    // procedure ran: 21 gives 42.
    WindowProc Recorder() {
        return [this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
            received_.push_back({m, w, l, QThread::currentThreadId()});
            return l * 2;
        };
    }
};

TEST_F(WindowMessagesTest, PostAndSendInProcessRunOnTheWindowsThread) {
    MessageWindow window("TestWindowClass", Recorder());
    EXPECT_TRUE(IsWindow(window.Handle()));
    EXPECT_EQ(FindWindow("TestWindowClass"), window.Handle());
    // The send is recorded as received_[0], so the worker's post below becomes index 1.
    EXPECT_EQ(SendMessage(window.Handle(), WM_USER + 1, 0, 21), 42);

    std::thread worker([&] { EXPECT_TRUE(PostMessage(window.Handle(), WM_USER + 20, 3, -5)); });
    worker.join();
    // The post from the worker is delivered asynchronously, so the test waits for the second
    // record.
    ASSERT_TRUE(SpinUntil([&] { return received_.size() == 2; }));
    EXPECT_EQ(received_[1].message, WM_USER + 20u);
    EXPECT_EQ(received_[1].wParam, 3u);
    EXPECT_EQ(received_[1].lParam, -5);
    EXPECT_EQ(received_[1].thread, QThread::currentThreadId())
        << "worker posts run on the UI thread";

    // 0x10000 is the first value above 16 bits; handle 0 names no window.
    EXPECT_FALSE(PostMessage(window.Handle(), 0x10000, 0, 0)) << "message numbers are 16 bits";
    EXPECT_FALSE(PostMessage(0, WM_USER, 0, 0));
}

TEST_F(WindowMessagesTest, MessagesForADestroyedWindowAreDropped) {
    HWND gone = 0;
    {
        MessageWindow window("Short", Recorder());
        gone = window.Handle();
        EXPECT_TRUE(PostMessage(gone, WM_USER, 0, 1)); // queued, then the window goes
    }
    // Runs the queued post; the window is already destroyed, so nothing reaches the recorder.
    QCoreApplication::processEvents();
    EXPECT_TRUE(received_.empty());
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 1));
    // Sending to a destroyed window returns 0 without calling any procedure.
    EXPECT_EQ(SendMessage(gone, WM_USER, 0, 1), 0);
}

TEST(RegisteredMessages, SameEverywhereDistinctAndInTheRegisteredRange) {
    std::set<UINT> seen;
    for (const char* name :
         {"CVWIZARD", "Corvane_SyncMsg", "Corvane_IntelChangeDevice", "Corvane_CPL"}) {
        const UINT m = RegisterWindowMessage(name);
        // Each number lies in [kFirstRegisteredMessage, kLastMessage] and is the same whether the
        // name comes as a C string or a std::string.
        EXPECT_GE(m, kFirstRegisteredMessage);
        EXPECT_LE(m, kLastMessage);
        EXPECT_EQ(m, RegisterWindowMessage(std::string(name))) << name;
        seen.insert(m);
    }
    // Four names give four numbers, and names differing only in case give the same one.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(RegisterWindowMessage("corvane_cpl"), RegisterWindowMessage("Corvane_CPL"));
}

TEST_F(WindowMessagesTest, BetweenProcessesOfTheSameMachine) {
    CORVANE_NEED_SESSION_BUS();
    const auto log = machine_.root() / "window.log";
    // The helper runs on this machine's root through CORVANE_ROOT, opens a window of class
    // OSSMTrayClass and takes window.log as its log file.
    testing_support::RunningProcess other(testing_support::BinaryFolder() / "corvane_test_helper",
                                          {"window", "OSSMTrayClass", log.string()},
                                          {"CORVANE_ROOT=" + machine_.root().string()});
    HWND tray = 0;
    // The helper's window exists only once the helper is up, so FindWindow is polled.
    ASSERT_TRUE(SpinUntil([&] { return (tray = FindWindow("OSSMTrayClass")) != 0; }))
        << "the other program's window was not found";
    EXPECT_TRUE(IsWindow(tray));
    EXPECT_EQ(SendMessage(tray, WM_USER + 1, 0, 41), 42);

    // A post there, answered by a post back to our window.
    MessageWindow mine("TestMain", Recorder());
    // wParam carries our window's handle; the test expects WM_USER + 8 back on it with the same
    // lParam 1234.
    ASSERT_TRUE(PostMessage(tray, WM_USER + 7, mine.Handle(), 1234));
    ASSERT_TRUE(SpinUntil([&] { return !received_.empty(); }));
    EXPECT_EQ(received_[0].message, WM_USER + 8u);
    EXPECT_EQ(received_[0].lParam, 1234);

    // Returns 1, counting only the helper's window; afterwards the helper's log is polled until it
    // contains "0 99".
    EXPECT_EQ(BroadcastMessage(WM_USER + 7, 0, 99), 1) << "our own window is left out";
    ASSERT_TRUE(SpinUntil([&] {
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        return s.str().find("0 99") != std::string::npos;
    }));

    // WM_CLOSE ends the helper: it must exit 0 within 10 s, its class must vanish from FindWindow,
    // and the stale handle must refuse posts.
    ASSERT_TRUE(PostMessage(tray, WM_CLOSE, 0, 0));
    EXPECT_EQ(other.WaitForExit(10s), 0);
    EXPECT_TRUE(SpinUntil([&] { return FindWindow("OSSMTrayClass") == 0; }));
    EXPECT_FALSE(PostMessage(tray, WM_USER, 0, 0));
}

TEST_F(WindowMessagesTest, OtherMachinesWindowsAreNotSeen) {
    CORVANE_NEED_SESSION_BUS();
    testing_support::TempMachine other{testing_support::MinimalAc97Profile()};
    const auto log = other.root() / "window.log";
    testing_support::RunningProcess program(testing_support::BinaryFolder() / "corvane_test_helper",
                                            {"window", "ElsewhereClass", log.string()},
                                            {"CORVANE_ROOT=" + other.root().string()});
    // Seen from its own machine (`other` is this process's machine now) once it is up...
    ASSERT_TRUE(SpinUntil([] { return FindWindow("ElsewhereClass") != 0; }));
    // ...and not from the first one.
    ASSERT_TRUE(platform::UseMachineRoot(machine_.root()));
    EXPECT_EQ(FindWindow("ElsewhereClass"), 0u);
}

// Any process on the session bus could call the windows' bus interface directly (a WM_CLOSE, say);
// only programs of the same machine are answered.
TEST_F(WindowMessagesTest, CallsFromOutsideTheMachineAreRefused) {
    CORVANE_NEED_SESSION_BUS();
    MessageWindow window("TestWindowClass", Recorder());
    // This process's name on the bus, which carries the machine.
    QDBusConnection ours = QDBusConnection::sessionBus();
    QString service;
    // Our bus name is the org.corvane. name whose owner is this connection's unique name.
    for (const QString& name : ours.interface()->registeredServiceNames().value())
        if (name.startsWith(QStringLiteral("org.corvane.")) &&
            ours.interface()->serviceOwner(name).value() == ours.baseService())
            service = name;
    ASSERT_FALSE(service.isEmpty());

    // Another connection, holding no name of the machine, as a stranger's program would.
    const struct {
        const char* method;
        QList<QVariant> args;
    } calls[] = {
        {"Post",
         {QVariant::fromValue<qulonglong>(window.Handle()), QVariant::fromValue<uint>(WM_CLOSE),
          QVariant::fromValue<qulonglong>(0), QVariant::fromValue<qlonglong>(0)}},
        {"Send",
         {QVariant::fromValue<qulonglong>(window.Handle()), QVariant::fromValue<uint>(WM_CLOSE),
          QVariant::fromValue<qulonglong>(0), QVariant::fromValue<qlonglong>(0)}},
        {"List", {}},
        {"Exists", {QVariant::fromValue<qulonglong>(window.Handle())}},
    };
    // Post, Send, List and Exists are each tried, and every one must be refused.
    for (const auto& c : calls) {
        SCOPED_TRACE(c.method);
        std::atomic<bool> done{false};
        QDBusMessage reply;
        // The call runs on its own thread while this thread spins, so this process can still take
        // the incoming call and reply while the stranger blocks.
        std::thread stranger([&] {
            QDBusConnection connection =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stranger");
            QDBusMessage call = QDBusMessage::createMethodCall(
                service, "/windows", "org.corvane.Windows", QString::fromLatin1(c.method));
            call.setArguments(c.args);
            // Blocks up to 10 s; the spin allows 15 s so even a timed-out call finishes before
            // join.
            reply = connection.call(call, QDBus::Block, 10000);
            done = true;
        });
        SpinUntil([&] { return done.load(); }, 15000);
        stranger.join();
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        // Each call must come back as an AccessDenied error.
        EXPECT_EQ(reply.errorName().toStdString(), "org.freedesktop.DBus.Error.AccessDenied");
    }
    QDBusConnection::disconnectFromBus("stranger");
    // A message posted here after the refused ones arrives after anything they could have queued.
    ASSERT_TRUE(PostMessage(window.Handle(), WM_USER + 99, 0, 0));
    ASSERT_TRUE(SpinUntil([&] { return !received_.empty(); }));
    // Exactly one record, the post just made, so neither refused Post nor Send delivered anything.
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].message, WM_USER + 99u) << "the stranger's WM_CLOSE never arrives";
}

} // namespace
