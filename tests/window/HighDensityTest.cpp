// The window on a screen of several pixels a point (ctest runs this again with QT_SCALE_FACTOR
// 1.5 and 2): the window keeps its proportions, its pictures come drawn at twice the pixels, and
// no caption is cut off. Writes the pages of an AC'97 and an HD-audio board under the build folder
// (screenshots/scale-<factor>/<profile>/<page>.png) for people to look at.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/SkinPictures.h"
#include "controls/TepLabel.h"

#include "tests/support/EventLoop.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using app::Page;

TEST(HighDensity, PagesKeepTheirProportionsSharpPicturesAndWholeCaptions) {
    testing_support::EnsureApplication<QApplication>();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QString scale = QString::number(ratio);
    // Pictures match the screen: drawn at twice the pixels wherever a point has more than one.
    EXPECT_EQ(controls::SkinBitmap("SWITCH_ON").devicePixelRatio(), ratio > 1.0 ? 2.0 : 1.0);
    EXPECT_EQ(controls::PictureSize(controls::SkinBitmap("SWITCH_ON")), QSize(48, 24));

    for (const char* profile : {"ac97-m12-ich5", "hd-m16-intel-e204"}) {
        SCOPED_TRACE(profile);
        testing_support::TempMachine machine(profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        app::ControlCenter state;
        ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
        app::ControlCenterForm form(state);
        form.show();
        const auto dir = std::filesystem::path(CORVANE_BUILD_DIR) / "screenshots" /
                         ("scale-" + scale.toStdString()) / profile;
        std::filesystem::create_directories(dir);
        for (const auto& row : app::kPages) {
            if (row.page == Page::AudioWizard || form.Menu()->Label(row.page)->isHidden())
                continue;
            SCOPED_TRACE(std::string(row.menuName));
            form.ShowPage(row.page);
            QApplication::processEvents();
            const QPixmap shot = form.grab();
            EXPECT_EQ(shot.size(), QSize(static_cast<int>(std::lround(720 * ratio)),
                                         static_cast<int>(std::lround(540 * ratio))));
            shot.save(
                QString::fromStdString((dir / (std::string(row.menuName) + ".png")).string()));
            for (const QLabel* label : form.findChildren<QLabel*>()) {
                if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
                    Qt::mightBeRichText(label->text()))
                    continue;
                const int needed = label->fontMetrics().horizontalAdvance(label->text());
                EXPECT_LE(needed, label->contentsRect().width())
                    << label->objectName().toStdString() << " \"" << label->text().toStdString()
                    << "\" is cut off";
            }
        }
    }
}

} // namespace
