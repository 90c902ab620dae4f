// Language combo boxes and the change handler: what is stored, which file lookups read next,
// and the order of the caption refreshes.
#include "pagekit/text/LanguageChange.h"
#include "pagekit/text/LanguageCombo.h"
#include "pagekit/text/LanguageState.h"
#include "tests/pagekit/text/LanguageFixture.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <tuple>

using namespace pagekit::text;
using namespace text_tests;

namespace {

// A missing key is not an error here; the value is deleted only when the key opens.
void ClearStored() {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kLanguageKey, key) ==
        platform::ERROR_SUCCESS)
        key.DeleteValue(kLanguageValue);
}

// Returns nothing when the key or value is missing or the type is not REG_BINARY; otherwise the
// data is cut to the size read, so a two-byte id compares as two elements.
std::optional<std::vector<std::uint8_t>> StoredBytes() {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kLanguageKey, key) !=
        platform::ERROR_SUCCESS)
        return std::nullopt;
    std::vector<std::uint8_t> data(16);
    platform::DWORD type = 0, size = 16;
    if (key.QueryValue(kLanguageValue, &type, data.data(), &size) != platform::ERROR_SUCCESS ||
        type != platform::REG_BINARY)
        return std::nullopt;
    data.resize(size);
    return data;
}

class LanguageChangeTest : public LanguageMachineTest {
  protected:
    void SetUp() override {
        LanguageMachineTest::SetUp();
        EnsureApplication();
    }
    // The user picks a row of a combo box.
    void Choose(QComboBox& combo, const char* name) {
        // An absent name gives index -1 and clears the selection; the handler is then called
        // directly with this combo as the sender.
        combo.setCurrentIndex(combo.findText(QString::fromLatin1(name)));
        OnLanguageChange(state_, &combo);
    }
    LanguageState state_;
};

TEST_F(LanguageChangeTest, GeneralComboOffersTheTableAndShowsTheStoredChoice) {
    // The combo should select the stored id's row by name, and setting up the General combo also
    // writes the first-run language files.
    SetStoredLanguageId(0x0407);
    QComboBox combo;
    SetUpLanguageCombo(state_, &combo, LanguageComboOwner::General);
    ASSERT_EQ(combo.count(), static_cast<int>(kLanguages.size()));
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_EQ(combo.itemText(i).toStdString(), kLanguages[static_cast<std::size_t>(i)].name);
    EXPECT_EQ(combo.currentText(), "German");
    EXPECT_FALSE(state_.UseAutoLanguage());
    EXPECT_TRUE(platform::FileExists(LanguageFolder() + "\\English.bin")) << "first-run files";
}

// With nothing stored, or a stored id that has no row, setup leaves the combo's own selection (or
// Auto when it had none) and the state stays on Auto; the stored values carry over from case to
// case because the registry is not cleared in between.
TEST_F(LanguageChangeTest, WithoutAStoredTableLanguageTheComboKeepsItsSelection) {
    const struct {
        std::optional<WORD> stored;
        const char* design;
        const char* shown;
    } cases[] = {{std::nullopt, nullptr, "Auto"},
                 {std::nullopt, "Korean", "Korean"},
                 {0x0000, "Dutch", "Dutch"},
                 {0x0816, nullptr, "Auto"}};
    for (const auto& c : cases) {
        if (c.stored)
            SetStoredLanguageId(*c.stored);
        QComboBox combo;
        if (c.design)
            combo.addItem(QString::fromLatin1(c.design));
        LanguageState state;
        SetUpLanguageCombo(state, &combo, LanguageComboOwner::General);
        EXPECT_EQ(combo.currentText(), c.shown) << c.shown;
        EXPECT_TRUE(state.UseAutoLanguage());
    }
}

TEST_F(LanguageChangeTest, ChoosingStoresTheIdAndSwitchesTheFile) {
    // The Portuguese file exists before the choice, so the lookup right after it reads that file
    // instead of the given default.
    WriteLanguageFile(0x0416, "[SpkCfg]\nTitle=Alto-falantes\n");
    QComboBox combo;
    SetUpLanguageCombo(state_, &combo, LanguageComboOwner::General);

    Choose(combo, "Portuguese");
    // The id is stored low byte first: 0x0416 becomes 16 04.
    EXPECT_EQ(StoredBytes(), (std::vector<std::uint8_t>{0x16, 0x04}));
    EXPECT_FALSE(state_.UseAutoLanguage());
    EXPECT_EQ(state_.LookupText("SpkCfg", "Title", "Speaker Configuration"), "Alto-falantes");

    Choose(combo, "Auto");
    EXPECT_EQ(StoredBytes(), (std::vector<std::uint8_t>{0x00, 0x00}));
    EXPECT_TRUE(state_.UseAutoLanguage());
    // On this machine, Auto resolves to the English file.
    EXPECT_EQ(state_.CurrentLanguageFile(), LanguageFolder() + "\\English.bin")
        << "Auto follows Windows (0x0409)";
}

// The handler reads the advanced combo first, then the General one, and the sound effect combo
// only when it is shown; the four cases give Dutch, German, Spanish and nothing stored.
TEST_F(LanguageChangeTest, TheAdvancedPagesComboIsReadFirstTheSoundEffectOnlyWhenShown) {
    const struct {
        bool advance, general, soundEffect, soundEffectHidden;
        std::optional<std::vector<std::uint8_t>> stored;
    } cases[] = {
        {true, true, false, false, std::vector<std::uint8_t>{0x13, 0x04}},  // advanced: Dutch
        {false, true, true, false, std::vector<std::uint8_t>{0x07, 0x04}},  // General: German
        {false, false, true, false, std::vector<std::uint8_t>{0x0A, 0x04}}, // Spanish
        {false, false, true, true, std::nullopt},
    };
    for (const auto& c : cases) {
        ClearStored();
        LanguageState state;
        QWidget page;
        // The combos are children of page, so each case's widgets go away with it; combos that are
        // not wanted stay empty.
        auto* advance = new QComboBox(&page);
        auto* general = new QComboBox(&page);
        auto* soundEffect = new QComboBox(&page);
        for (auto [combo, owner, name, wanted] :
             {std::tuple{advance, LanguageComboOwner::Advance, "Dutch", c.advance},
              std::tuple{general, LanguageComboOwner::General, "German", c.general},
              std::tuple{soundEffect, LanguageComboOwner::SoundEffect, "Spanish", c.soundEffect}}) {
            if (!wanted)
                continue;
            SetUpLanguageCombo(state, combo, owner);
            combo->setCurrentIndex(combo->findText(QString::fromLatin1(name)));
        }
        soundEffect->setHidden(c.soundEffectHidden);
        // The General combo is passed as sender even in cases where it was never filled.
        OnLanguageChange(state, general);
        EXPECT_EQ(StoredBytes(), c.stored);
    }
}

TEST_F(LanguageChangeTest, AdvancedComboFollowsTheInitLangMarker) {
    SetStoredLanguageId(0x0412);
    // The stored language is applied before the advanced combo is set up, so the combo shows
    // Korean.
    state_.ApplyStoredLanguage();
    QWidget page;
    auto* shown = new QComboBox(&page);
    SetUpLanguageCombo(state_, shown, LanguageComboOwner::Advance);
    EXPECT_EQ(shown->currentText(), "Korean");
    platform::RegistryKey key;
    platform::RegistryKey::Open(platform::RootKey::CurrentUser, kInitKey, key);
    EXPECT_TRUE(key.ValueExists(kInitLangValue)) << "written as 1 when missing";
    EXPECT_FALSE(platform::FileExists(LanguageFolder() + "\\English.bin"))
        << "the advanced page writes no files";

    // key is still open from the check above, so SetDword writes the marker through it.
    key.SetDword(kInitLangValue, 0);
    auto* off = new QComboBox(&page);
    SetUpLanguageCombo(state_, off, LanguageComboOwner::Advance);
    // A marker of 0 leaves the advanced combo empty.
    EXPECT_EQ(off->count(), 0);
    auto* hidden = new QComboBox(&page);
    hidden->hide();
    key.SetDword(kInitLangValue, 1);
    SetUpLanguageCombo(state_, hidden, LanguageComboOwner::Advance);
    EXPECT_EQ(hidden->count(), 0) << "a hidden combo is left alone";
}

// Refreshes registered in reverse order still run in the table's order.
TEST_F(LanguageChangeTest, RefreshesRunInTheirFixedOrder) {
    // Refreshes are registered in reverse table order so that any order seen in the results must
    // come from kRefreshOrder itself.
    std::vector<RefreshSlot> ran;
    QObject page;
    for (auto it = kRefreshOrder.rbegin(); it != kRefreshOrder.rend(); ++it)
        state_.Refreshes().Add(it->slot, &page, [&ran, slot = it->slot] { ran.push_back(slot); });

    // Keeps the slots of the given stages in kRefreshOrder's own order.
    auto slotsOf = [](std::initializer_list<RefreshStage> stages) {
        std::vector<RefreshSlot> order;
        for (const auto& row : kRefreshOrder)
            if (std::find(stages.begin(), stages.end(), row.stage) != stages.end())
                order.push_back(row.slot);
        return order;
    };
    QComboBox combo;
    // A sender adds the AfterSelection stage, a fixed-layout callback adds FixedConnectorLayout,
    // and Last always runs.
    const struct {
        bool sender, fixedLayout;
        std::vector<RefreshSlot> expected;
    } cases[] = {
        {true, false, slotsOf({RefreshStage::AfterSelection, RefreshStage::Last})},
        {false, false, slotsOf({RefreshStage::Last})},
        {true, true,
         slotsOf({RefreshStage::AfterSelection, RefreshStage::FixedConnectorLayout,
                  RefreshStage::Last})},
        {false, true, slotsOf({RefreshStage::FixedConnectorLayout, RefreshStage::Last})},
    };
    for (const auto& c : cases) {
        ran.clear();
        // A callback returning an empty list still switches the fixed-layout stage on, while
        // nullptr switches it off.
        state_.SetFixedConnectorCaptions(nullptr, c.fixedLayout
                                                      ? std::function<std::vector<QObject*>()>(
                                                            [] { return std::vector<QObject*>{}; })
                                                      : nullptr);
        OnLanguageChange(state_, c.sender ? &combo : nullptr);
        EXPECT_EQ(ran, c.expected) << c.sender << c.fixedLayout;
    }
}

// Adding the same slot again for the same page replaces the earlier callback, and destroying the
// page drops its refreshes.
TEST_F(LanguageChangeTest, RefreshesGoWithTheirPageAndAreNotDoubled) {
    int first = 0, second = 0;
    QComboBox combo;
    {
        QObject page;
        state_.Refreshes().Add(RefreshSlot::PowerPage, &page, [&] { ++first; });
        state_.Refreshes().Add(RefreshSlot::PowerPage, &page, [&] { ++second; });
        OnLanguageChange(state_, &combo);
        EXPECT_EQ(first, 0) << "added again for the same page: replaced";
        EXPECT_EQ(second, 1);
    }
    OnLanguageChange(state_, &combo);
    EXPECT_EQ(second, 1) << "the page is gone";
}

TEST_F(LanguageChangeTest, NoConnectedCaptionsKeepTheirMeaningInTheNewLanguage) {
    // The file's text ends in a period that the expected captions lack.
    WriteLanguageFile(0x0407, "[UAJ]\nNoConnect=Nicht verbunden.\n");
    state_.SelectLanguage();
    QComboBox combo;
    SetUpLanguageCombo(state_, &combo, LanguageComboOwner::General);

    QWidget page;
    std::vector<QLabel*> labels;
    // Nine captions, of which indexes 2 and 7 read "Not connected" before the change.
    for (int i = 0; i < 9; ++i)
        labels.push_back(new QLabel(QStringLiteral("Line In"), &page));
    labels[2]->setText(QStringLiteral("Not connected"));
    labels[7]->setText(QStringLiteral("Not connected"));
    // The handler gets these captions, so it can tell which read "Not connected" before the layout
    // refresh overwrites them all.
    state_.SetFixedConnectorCaptions(
        &page, [&] { return std::vector<QObject*>(labels.begin(), labels.end()); });
    // The layout's own refresh rewrites every caption.
    state_.Refreshes().Add(RefreshSlot::FixedConnectorLayoutRefresh, &page, [&] {
        for (QLabel* label : labels)
            label->setText(QStringLiteral("Mic In"));
    });

    Choose(combo, "German");
    // Captions 2 and 7 take the new language's UAJ/NoConnect text, and the rest keep what the
    // refresh wrote.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(labels[static_cast<std::size_t>(i)]->text(),
                  i == 2 || i == 7 ? "Nicht verbunden" : "Mic In")
            << i;
}

} // namespace
