#pragma once
// The change handler of the language combo boxes.
#include "pagekit/text/LanguageState.h"

class QObject;

namespace pagekit::text {

// Connect each language combo box's `activated` signal (a user's choice, never a programmatic
// one) to a handler that calls this with the combo as sender. With a sender the choice of the
// active combo is stored and every registered caption refresh runs in its order; without one only
// the fixed-connector captions and the board layout row are refreshed.
void OnLanguageChange(LanguageState& state, const QObject* sender);

// "No Connected" of the current file, one trailing full stop removed.
QString NoConnectedCaption(const LanguageState& state);

} // namespace pagekit::text
