/*
 * Handles a language change: the combo's choice is stored and followed, both language ids are
 * recomputed, and the registered caption refreshes run stage by stage. On fixed-connector boards,
 * captions that showed "No Connected" are carried over into the new language.
 */
#include "pagekit/text/LanguageChange.h"

#include "pagekit/text/LanguageFiles.h"
#include "pagekit/text/StoredLanguage.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace pagekit::text {

QString NoConnectedCaption(const LanguageState& state) {
    // "Not connected." becomes "Not connected".
    QString text = state.LookupText("UAJ", "NoConnect", "Not connected.");
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

void OnLanguageChange(LanguageState& state, const QObject* sender) {
    // Captions that say "No Connected" are not the page's own texts; keep them across the
    // refresh, in the new language.
    const bool fixedLayout = state.HasFixedConnectorLayout();
    // Collected by matching the old language's caption before any refresh overwrites them;
    // QPointer drops labels deleted in the meantime.
    std::vector<QPointer<QObject>> notConnected;
    if (fixedLayout) {
        const QString caption = NoConnectedCaption(state);
        for (QObject* label : state.FixedConnectorCaptions())
            if (label && label->property("text").toString() == caption)
                notConnected.push_back(label);
    }

    if (sender) {
        if (const QComboBox* combo = state.ActiveCombo()) {
            if (const auto row = LanguageRowForName(combo->currentText().toStdString())) {
                const WORD id = kLanguages[static_cast<std::size_t>(*row)].id;
                // Stored before SelectLanguage, which reads the stored id back; a combo text that
                // matches no row stores nothing.
                StoreLanguage(id);
                state.FollowChoice(id);
            }
        }
        state.SelectLanguage();
        state.Refreshes().Run(RefreshStage::AfterSelection);
    }

    if (fixedLayout) {
        state.Refreshes().Run(RefreshStage::FixedConnectorLayout);
        const QString caption = NoConnectedCaption(state);
        for (const QPointer<QObject>& label : notConnected)
            if (label)
                label->setProperty("text", caption);
    }
    state.Refreshes().Run(RefreshStage::Last);
}

} // namespace pagekit::text
