// A language with its own script: every caption of the jack sense page also draws with the
// system font, and only then.
#include "tests/jacksense/JackSenseFixture.h"

#include <QFontDatabase>

namespace {

using jacksense_tests::PageOnMachine;

TEST(JackSensePageFonts, EveryCaptionTakesTheSystemFontOnlyForJapanese) {
    // The captions take the application's face; one other than the system's shows the rule.
    testing_support::EnsureApplication<QApplication>();
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Test Face")));
    for (const auto& [profile, japanese] :
         {std::pair{"ac97-m13-kx-front", true}, std::pair{"ac97-m13-pelor5", false}}) {
        PageOnMachine m(profile);
        ASSERT_TRUE(m.ok()) << profile << ": " << m.error();
        ASSERT_EQ(m.State().language.JapaneseFonts(), japanese) << profile;
        const auto labels = m.Page().findChildren<QLabel*>();
        ASSERT_FALSE(labels.isEmpty());
        for (const QLabel* label : labels) {
            if (label->text().isEmpty())
                continue;
            // The system font is added behind the control's own face, which stays first.
            const QStringList families = label->font().families();
            ASSERT_FALSE(families.isEmpty()) << label->objectName().toStdString();
            EXPECT_EQ(families.first(), "Test Face") << label->objectName().toStdString();
            EXPECT_EQ(families.mid(1).contains(system), japanese)
                << profile << " " << label->objectName().toStdString();
        }
    }
    QApplication::setFont(before);
}

} // namespace
