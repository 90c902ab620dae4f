#pragma once
// What the jack-sense pages do differently on a board: the bracket's name and colours, the
// boards that choose devices by hand, the defaults of the sensing options, and the boards whose
// universal jacks or connection guide differ.
#include "boards/BoardMatch.h"

#include <cstdint>
#include <string_view>

namespace boards {

struct JackSenseTraits {
    // The user picks devices by hand ("Manual Selection"): no wrong marks on the page, right
    // marks and the board picture in the guide, no warning before a run and sensing on unplugging
    // too by default.
    bool manualSelection = false;
    // The bracket rows' connector pictures (bitmap names).
    std::string_view surroundPicture = "CONNECTOR_BLACK";
    std::string_view cenLfePicture = "CONNECTOR_ORANGE";
    // The bracket box's caption; looked up as [JackSense] SKIT when bracketNameLookedUp.
    std::string_view bracketName;
    bool bracketNameLookedUp = false;
    bool autoSenseOffByDefault = false; // "Auto" is 0 until the user turns it on
    // The universal audio jack keeps its state in the registry: the guide reads its status and
    // the options its next-time detection.
    bool readsUajState = false;
    // Universal-jack codec: the bracket carries the side jack too, and the guide is wider.
    bool sideJackOnBracket = false;
    bool wideGuide = false;
    // The board with the nVidia controller: side thresholds of its own, eight channels set around
    // the side measurement, and its line-out and line-in rows at fixed places.
    bool nvidiaSenseCase = false;
    // The universal jacks are put back to output, line in and mic in before their captions.
    bool uioTypesReset = false;

    friend bool operator==(const JackSenseTraits&, const JackSenseTraits&) = default;
};

JackSenseTraits ComputeJackSenseTraits(const BoardKey& board, std::uint16_t codecModel);

} // namespace boards
