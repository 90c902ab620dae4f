#pragma once
// The language combo boxes of the General, advanced and sound-effect pages.
#include "pagekit/text/LanguageState.h"

class QComboBox;

namespace pagekit::text {

// A page's whole language-combo set-up, run from the page's own set-up when the page exists:
// - General and sound-effect pages: the first-run language files, the 17 languages, and the
//   stored choice selected (lookups then follow it); without a stored choice the combo keeps the
//   selection it had, Auto when it had none;
// - advanced page: while the combo is not hidden and "InitLang" (written as 1 when missing) is
//   set, the 17 languages with the current language selected (Auto when none matches).
// Then the combo is registered for OnLanguageChange and the language is selected again.
// Filling never emits `activated`, so it never counts as a user's change.
void SetUpLanguageCombo(LanguageState& state, QComboBox* combo, LanguageComboOwner owner);

// The table row a combo should show for the state's current language: the selected language's
// row when lookups follow it, else Auto.
int CurrentLanguageRow(const LanguageState& state);

} // namespace pagekit::text
