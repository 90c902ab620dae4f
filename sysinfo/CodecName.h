#pragma once
// The codec name the information texts show: the identified name, with the names some boards
// sell their codec under.
#include "boards/BoardFlags.h"

#include <cstdint>
#include <string>

namespace sysinfo {

struct CodecNameInputs {
    std::string identified; // from the codec identification
    boards::BoardCodecName boardName = boards::BoardCodecName::Identified;
    bool vkm35Name = false, vkm36Name = false; // the boards marked for a fixed codec name
};

// The General page applies the board's own name; the hardware dialog only the fixed names.
std::string GeneralPageCodecName(const CodecNameInputs& in);
std::string InformationDialogCodecName(const CodecNameInputs& in);

} // namespace sysinfo
