/*
 * Fills a page's language combo with the 17 table rows while its signals are blocked and selects
 * the stored or current language. It then registers the combo with the state and recomputes the
 * language.
 */
#include "pagekit/text/LanguageCombo.h"

#include "pagekit/text/LanguageFiles.h"
#include "pagekit/text/StoredLanguage.h"

#include "platform/Registry.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace pagekit::text {
namespace {

void FillNames(QComboBox* combo) {
    combo->clear();
    for (const LanguageRow& row : kLanguages)
        combo->addItem(QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size())));
}

void SetUpWithStoredChoice(LanguageState& state, QComboBox* combo) {
    InstallLanguageFiles();
    // Read before FillNames clears the items, because it picks the row when nothing usable is
    // stored: "german" matches row 7, and an unmatched text gives Auto (16).
    const QString designText = combo->currentText();
    FillNames(combo);

    WORD stored = 0;
    std::optional<int> row;
    // A stored 0 is Auto and counts as no choice, so the designer's selection stands.
    if (ReadStoredLanguage(stored) && stored != 0)
        row = LanguageRowForId(stored);
    if (row) {
        combo->setCurrentIndex(*row);
        state.FollowChoice(stored);
    } else {
        combo->setCurrentIndex(LanguageRowForName(designText.toStdString()).value_or(kAutoRow));
    }
}

bool LanguageChoiceActive() {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, kInitKey, key) !=
        platform::ERROR_SUCCESS)
        return false;
    // Writing 1 when the value is missing makes the first call report the choice as active.
    if (!key.ValueExists(kInitLangValue))
        key.SetDword(kInitLangValue, 1);
    platform::DWORD value = 0;
    platform::DWORD size = sizeof value;
    return key.QueryValue(kInitLangValue, nullptr, &value, &size) == platform::ERROR_SUCCESS &&
           value != 0;
}

} // namespace

int CurrentLanguageRow(const LanguageState& state) {
    if (state.UseAutoLanguage())
        return kAutoRow;
    return LanguageRowForId(state.SelectedLanguageId()).value_or(kAutoRow);
}

void SetUpLanguageCombo(LanguageState& state, QComboBox* combo, LanguageComboOwner owner) {
    if (!combo)
        return;
    {
        const QSignalBlocker quiet(combo);
        if (owner != LanguageComboOwner::Advance) {
            SetUpWithStoredChoice(state, combo);
        } else if (!combo->isHidden() && LanguageChoiceActive()) {
            FillNames(combo);
            combo->setCurrentIndex(CurrentLanguageRow(state));
        }
    }
    // Registered even when the advanced combo was left unfilled, and ActiveCombo still prefers it.
    state.RegisterCombo(owner, combo);
    state.SelectLanguage();
}

} // namespace pagekit::text
