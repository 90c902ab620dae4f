/*
 * Adds the system's general font as a fallback family to the menu labels, the wizard button and
 * six General page captions while the Japanese fonts flag is set.
 */
#include "pagekit/text/LanguageFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QWidget>

namespace pagekit::text {
namespace {

bool CoveredByRule(const QString& name) {
    if (name.startsWith(QLatin1String("MenuPanel_")) && name.endsWith(QLatin1String("_epLabel")))
        return true;
    if (name == QLatin1String(kWizardButton.data(), static_cast<qsizetype>(kWizardButton.size())))
        return true;
    for (std::string_view caption : kGeneralPageFontCaptions)
        if (name == QLatin1String(caption.data(), static_cast<qsizetype>(caption.size())))
            return true;
    return false;
}

} // namespace

void UseDefaultCharSet(QWidget* control) {
    if (!control)
        return;
    QFont font = control->font();
    QStringList families = font.families();
    if (families.isEmpty())
        families << font.family();
    // Skipping when the family is already present keeps repeated refreshes from growing the family
    // list.
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (families.contains(system))
        return;
    families << system;
    font.setFamilies(families);
    control->setFont(font);
}

int ApplyLanguageFonts(const LanguageState& state, QWidget* window) {
    if (!state.JapaneseFonts() || !window)
        return 0;
    int changed = 0;
    // Searches all descendants, not just direct children; the count includes controls that already
    // had the font.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (CoveredByRule(child->objectName())) {
            UseDefaultCharSet(child);
            ++changed;
        }
    }
    return changed;
}

} // namespace pagekit::text
