#pragma once
// Which pages exist, decided once at construction from identity and driver answers. Pure: the
// main window gathers the inputs.
#include "app/PageTable.h"
#include "boards/BoardTraits.h"

#include <cstdint>
#include <optional>

namespace app {

struct PageFlagInputs {
    std::uint16_t codecModel = 0, revision = 0;
    bool kxLayout = false;
    bool alternateGeneralSet = false;
    bool reverbSupported = false;
    bool powerPageRequest = false; // registry "PmPage"
    bool audioWizardBoard = false; // boards that offer the wizard on HD codec 16
    bool showSpdifPage = false;    // from the S/PDIF group choice of the board flags
    std::optional<std::uint16_t> generalJ28, propG17, propG18;
    std::optional<std::uint32_t> generalJ21, privateStatus0;
    bool micEffectAnswers = false;
    bool general16Answers = false;
    bool propQ0Answers = false;
};

struct PageFlagDecision {
    PageFlags flags;
    // The General page is gone on the KX front-panel edition: its language combo moves to the
    // sound-effect page.
    bool languageComboOnSoundEffectPage = false;
};

// The board leaves pages out through its traits.
PageFlagDecision DecidePageFlags(const PageFlagInputs& in, const boards::BoardTraits& board);

} // namespace app
