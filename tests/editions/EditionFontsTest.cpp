// Captions in a script of their own: the KX speaker group's captions also draw with the system
// font under a Japanese language file (and only then); the universal audio jack page's always do.
#include "tests/editions/EditionFixture.h"

#include "pagekit/PagePanel.h"

#include <QFontDatabase>
#include <QLabel>

namespace {

using namespace edition_tests;

// Whether every captioned label under `parent` whose name starts so adds the system font
// behind its own face.
std::vector<std::string> LabelsWithout(QWidget* parent, const QString& prefix) {
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    std::vector<std::string> without;
    for (const QLabel* label : parent->findChildren<QLabel*>()) {
        if (!label->objectName().startsWith(prefix) || label->text().isEmpty())
            continue;
        const QStringList families = label->font().families();
        if (families.value(0) != "Test Face" || !families.mid(1).contains(system))
            without.push_back(label->objectName().toStdString());
    }
    return without;
}

TEST(EditionFonts, CaptionsAddTheSystemFontWhereTheirPageSaysSo) {
    testing_support::EnsureApplication<QApplication>();
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Test Face")));
    {
        WindowOnMachine kx("ac97-m13-kx-front"); // a Japanese system
        ASSERT_TRUE(kx.ok()) << kx.error();
        kx.Start();
        ASSERT_TRUE(kx.State().language.JapaneseFonts());
        EXPECT_EQ(LabelsWithout(&kx.Form(), "SpeakerConfigPanel_KX_"), std::vector<std::string>{});
    }
    {
        WindowOnMachine uaj("ac97-m9-r20-uaj");
        ASSERT_TRUE(uaj.ok()) << uaj.error();
        uaj.Start();
        ASSERT_FALSE(uaj.State().language.JapaneseFonts());
        EXPECT_EQ(LabelsWithout(uaj.Form().Panel(Page::Uaj), "UAJPanel_"),
                  std::vector<std::string>{});
    }
    QApplication::setFont(before);
}

} // namespace
