#pragma once
// The short descriptions a screen reader reads for the controls that show no caption of their
// own: the [Accessible] section of the language files, one key per control's object name. A value
// "@Section/Key" names a text the language file has anyway, so the description is in whatever
// language the user chose even where a translation lacks the section; entries missing from the
// chosen file come from the English file the program carries.
#include <QString>

namespace pagekit::text {

class LanguageState;

// Empty when no file describes the control.
QString AccessibleDescription(const LanguageState& language, const QString& objectName);

} // namespace pagekit::text
