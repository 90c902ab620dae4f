#pragma once
// The fonts rule of the Japanese language: while JapaneseFonts is set, the menu labels and six
// General page captions draw with the system's default font as well, so the captions' script
// is rendered. No right-to-left layout is applied for any language.
#include "pagekit/text/LanguageState.h"

#include <array>
#include <string_view>

class QWidget;

namespace pagekit::text {

// The General page captions the rule covers (besides every "MenuPanel_..._epLabel" and the
// wizard push button).
inline constexpr std::array<std::string_view, 6> kGeneralPageFontCaptions{
    "GeneralPanel_AudioDriverVersion_Label",   "GeneralPanel_DirectXVersion_Label",
    "GeneralPanel_AudioController_Label",      "GeneralPanel_AudioCodec_Label",
    "GeneralPanel_ShowIconInSystemTray_Label", "GeneralPanel_LanguageSetting_Label"};
inline constexpr std::string_view kWizardButton = "RzVkmWzardBmpButton";

// The control keeps its font and adds the system's default font behind it.
void UseDefaultCharSet(QWidget* control);

// Every caption refresh of the menu and of the General page calls this
// with the main window; does nothing unless JapaneseFonts is set. Returns the number of
// controls the rule covers.
int ApplyLanguageFonts(const LanguageState& state, QWidget* window);

} // namespace pagekit::text
