/*
 * Checks how MessageBox picks its answer. A ScopedMessageBoxAnswerer, the newest one while nested,
 * answers and records each request. Failing that, a presenter set with SetMessageBoxPresenter is
 * called, and with neither the box is only logged. RunModalDialog likewise returns a
 * ScopedModalDialogAnswerer's value without calling the show function.
 */
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Leaves no presenter behind for other tests.
class DialogsTest : public ::testing::Test {
  protected:
    void TearDown() override { SetMessageBoxPresenter({}); }
};

TEST_F(DialogsTest, WithoutPresenterBoxesAreOnlyLogged) {
    EXPECT_EQ(MessageBox("text", "caption", MessageBoxKind::Plain), IDOK);
    EXPECT_EQ(MessageBox("text", "caption", MessageBoxKind::Error), IDOK);
    EXPECT_EQ(MessageBox("Restart now?", "caption", MessageBoxKind::WarningYesNo), IDNO);
}

TEST_F(DialogsTest, PresenterShowsTheRequest) {
    std::vector<MessageBoxRequest> shown;
    SetMessageBoxPresenter([&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return IDYES;
    });
    EXPECT_EQ(MessageBox("Restart now?", "Setup", MessageBoxKind::WarningYesNo), IDYES);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Restart now?");
    EXPECT_EQ(shown[0].caption, "Setup");
    EXPECT_EQ(shown[0].kind, MessageBoxKind::WarningYesNo);
}

TEST_F(DialogsTest, AnswererRecordsAndAnswersBeforeThePresenter) {
    int presented = 0;
    SetMessageBoxPresenter([&](const MessageBoxRequest&) {
        ++presented;
        return IDYES;
    });
    // The answerer's value answers only yes/no boxes; plain and error boxes get IDOK from it, and
    // the presenter is never reached.
    ScopedMessageBoxAnswerer answerer(IDNO);

    struct Case {
        MessageBoxKind kind;
        int expected;
    };
    const Case cases[] = {{MessageBoxKind::Plain, IDOK},
                          {MessageBoxKind::Error, IDOK},
                          {MessageBoxKind::WarningYesNo, IDNO}};
    for (const Case& c : cases)
        EXPECT_EQ(MessageBox("The Audio Wizard file was not found.", "Wizard", c.kind), c.expected);
    // SetYesNoAnswer changes the answers from then on; the earlier requests stay recorded, four in
    // all.
    answerer.SetYesNoAnswer(IDYES);
    EXPECT_EQ(MessageBox("again?", "", MessageBoxKind::WarningYesNo), IDYES);

    EXPECT_EQ(presented, 0);
    ASSERT_EQ(answerer.Requests().size(), 4u);
    EXPECT_EQ(answerer.Requests()[0].text, "The Audio Wizard file was not found.");
    EXPECT_EQ(answerer.Requests()[0].caption, "Wizard");
    EXPECT_EQ(answerer.Requests()[1].kind, MessageBoxKind::Error);
}

TEST_F(DialogsTest, NestedAnswererTakesOverAndHandsBack) {
    ScopedMessageBoxAnswerer outer(IDYES);
    {
        ScopedMessageBoxAnswerer inner(IDNO);
        EXPECT_EQ(MessageBox("q", "", MessageBoxKind::WarningYesNo), IDNO);
        EXPECT_EQ(inner.Requests().size(), 1u);
    }
    EXPECT_EQ(MessageBox("q", "", MessageBoxKind::WarningYesNo), IDYES);
    // The outer answerer records only the request made after the inner one ended.
    EXPECT_EQ(outer.Requests().size(), 1u);
}

TEST_F(DialogsTest, ModalDialogAnsweredWithoutShowing) {
    int shows = 0;
    // The show function counts its calls, so the count staying at 1 proves the answerer kept it
    // from running.
    const auto show = [&] {
        ++shows;
        return 2;
    };
    EXPECT_EQ(RunModalDialog("TAboutForm", show), 2);
    EXPECT_EQ(shows, 1);
    {
        ScopedModalDialogAnswerer answerer(1);
        EXPECT_EQ(RunModalDialog("TAboutForm", show), 1);
        EXPECT_EQ(answerer.DialogNames(), std::vector<std::string>{"TAboutForm"});
    }
    EXPECT_EQ(shows, 1);
    // With no answerer, an empty show function gives 0 instead of being called.
    EXPECT_EQ(RunModalDialog("Empty", {}), 0);
}

} // namespace
