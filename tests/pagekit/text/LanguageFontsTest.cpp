// The Japanese fonts rule reaches the menu labels and six General page captions only.
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/LanguageState.h"
#include "tests/pagekit/text/LanguageFixture.h"

#include <QFontDatabase>
#include <QLabel>

#include <gtest/gtest.h>

using namespace pagekit::text;
using namespace text_tests;

namespace {

// True when the widget's family list contains the system's general font family.
bool HasDefaultFont(const QWidget* w) {
    return w->font().families().contains(
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

TEST(LanguageFonts, OnlyWhenAJapaneseFileWasChosen) {
    EnsureApplication();
    // Two machine profiles: the first leads SelectLanguage to a Japanese file, the second does
    // not.
    for (const auto& [profile, japanese] :
         {std::pair{"ac97-m13-kx-front", true}, std::pair{"ac97-m12-ich5", false}}) {
        testing_support::TempMachine machine(profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        LanguageState state;
        state.SelectLanguage();
        EXPECT_EQ(state.JapaneseFonts(), japanese) << profile;

        QWidget window;
        std::vector<std::pair<QLabel*, bool>> labels;
        // Four of the six object names are covered by the rule; the radio button and the result
        // label are not.
        for (const auto& [name, covered] :
             {std::pair{"MenuPanel_Effect_epLabel", true}, std::pair{"RzVkmWzardBmpButton", true},
              std::pair{"GeneralPanel_AudioCodec_Label", true},
              std::pair{"GeneralPanel_LanguageSetting_Label", true},
              std::pair{"MenuPanel_Effect_epBMPRadioButton", false},
              std::pair{"GeneralPanel_AudioCodecResult_epLabel", false}}) {
            auto* label = new QLabel(&window);
            label->setObjectName(QString::fromLatin1(name));
            QFont font(QStringLiteral("Test Face"));
            label->setFont(font);
            labels.emplace_back(label, covered && japanese);
        }
        // Returns the number of widgets changed: 4 on the Japanese machine and 0 otherwise.
        EXPECT_EQ(ApplyLanguageFonts(state, &window), japanese ? 4 : 0);
        for (const auto& [label, changed] : labels) {
            EXPECT_EQ(HasDefaultFont(label), changed) << label->objectName().toStdString();
            // The default family is added after the widget's own face rather than replacing it.
            EXPECT_EQ(label->font().families().value(0), "Test Face") << "the face stays first";
        }
    }
}

} // namespace
