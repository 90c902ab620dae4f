/*
 * Checks that OutputDebugString text reaches ScopedDebugCapture objects as one entry per call, and
 * that only the newest of nested captures collects while it lives. It also checks that calls from
 * several threads all arrive, and that the text reaches a Qt logging category only while a filter
 * rule enables it.
 */
#include "platform/DebugOutput.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <thread>

using namespace platform;

namespace {

TEST(DebugOutput, CaptureHoldsOneEntryPerCallWithoutTheLineBreak) {
    // Only one trailing break goes, with \r\n counting as one, so "two\n\n" keeps a \n; an empty
    // call still leaves an empty entry.
    const std::pair<const char*, const char*> cases[] = {
        {"[CPL]Get register language(_wLangId)=409\n", "[CPL]Get register language(_wLangId)=409"},
        {"crlf\r\n", "crlf"},
        {"no break", "no break"},
        {"two\n\n", "two\n"},
        {"", ""},
    };
    ScopedDebugCapture capture;
    for (const auto& [text, expected] : cases)
        OutputDebugString(text);
    const std::vector<std::string> lines = capture.Lines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], cases[i].second);
}

TEST(DebugOutput, NewestCaptureCollectsAndTheOuterResumes) {
    ScopedDebugCapture outer;
    OutputDebugString("one");
    {
        ScopedDebugCapture inner;
        OutputDebugString("two");
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"two"});
    }
    OutputDebugString("three");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"one", "three"}));
}

TEST(DebugOutput, CollectsFromManyThreads) {
    ScopedDebugCapture capture;
    std::vector<std::thread> threads;
    // 4 threads × 100 calls = 400 entries, so none is lost when calls overlap.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i)
                OutputDebugString("worker\n");
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(capture.Lines().size(), 400u);
}

// qInstallMessageHandler takes a plain function pointer, so the handler lambda cannot capture
// anything and reaches the vector through this global.
std::vector<std::pair<std::string, std::string>>* gQtMessages = nullptr;

TEST(DebugOutput, ReachesTheQtCategoryWhenItIsTurnedOn) {
    // Silent by default, like a debugger that is not attached; a rule turns it on.
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.debug.debug=true"));
    std::vector<std::pair<std::string, std::string>> messages;
    gQtMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
            gQtMessages->emplace_back(context.category ? context.category : "", text.toStdString());
        });
    OutputDebugString("to qt\n");
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.debug.debug=false"));
    OutputDebugString("silent\n");
    // The old handler and the pointer are restored and the rules are cleared before any assertion,
    // so a failing ASSERT cannot leave the handler writing into a destroyed vector.
    qInstallMessageHandler(previous);
    gQtMessages = nullptr;
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "corvane.debug");
    EXPECT_EQ(messages[0].second, "to qt");
}

} // namespace
