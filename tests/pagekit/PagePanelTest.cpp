// The page contract: a refresh shows driver values without any control writing them back.
#include "pagekit/ControlCenter.h"
#include "pagekit/PagePanel.h"

#include "tests/controls/WidgetTestApp.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// A test page whose ReadState flips a combo box; writes counts how often the box's change signal
// reaches the page.
class SwitchPage : public pagekit::PagePanel {
  public:
    explicit SwitchPage(pagekit::ControlCenter& state)
        : pagekit::PagePanel("TestPanel", state, nullptr) {
        // Nested one level down, as page controls sit inside group boxes.
        auto* group = new QWidget(this);
        control = new QComboBox(group);
        control->addItems({"off", "on"});
        connect(control, &QComboBox::currentIndexChanged, this, [this] { ++writes; });
    }
    QComboBox* control;
    int shown = 0;
    int writes = 0;

  protected:
    // Each refresh shows the next value: the first shows 1, the second 0.
    void ReadState() override { control->setCurrentIndex(++shown % 2); }
};

// The two refreshes change the index twice, yet no write is counted; a later direct change is
// counted once. A message the page does not handle gives an empty result.
TEST(PagePanel, RefreshShowsValuesWithoutWritingThemBack) {
    ASSERT_NE(controls_test::WidgetTestApp(), nullptr);
    pagekit::ControlCenter state;
    SwitchPage page(state);
    page.Refresh();
    page.Refresh();
    EXPECT_EQ(page.shown, 2);
    EXPECT_EQ(page.control->currentIndex(), 0);
    EXPECT_EQ(page.writes, 0) << "a refresh must not reach the handlers";
    page.control->setCurrentIndex(1);
    EXPECT_EQ(page.writes, 1) << "outside a refresh the control's changes are heard again";
    EXPECT_EQ(page.objectName(), "TestPanel");
    EXPECT_FALSE(page.HandleMessage(platform::WM_USER + 1, 0, 0).has_value());
}

} // namespace
