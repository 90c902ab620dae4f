/*
 * Picks the codec name the information texts show. BoardName swaps in a board's own name unless
 * the board keeps the identified one, then FixedName lets the two fixed-name flags override either
 * result.
 */
#include "sysinfo/CodecName.h"

namespace sysinfo {
namespace {

std::string FixedName(const CodecNameInputs& in, std::string name) {
    // VKM35 is checked first, so it wins when both flags are set.
    if (in.vkm35Name)
        return "VKM35";
    if (in.vkm36Name)
        return "VKM36";
    return name;
}

std::string BoardName(const CodecNameInputs& in) {
    switch (in.boardName) {
    case boards::BoardCodecName::Vkm36Vs:
        return "VKM36-VS";
    case boards::BoardCodecName::Vkm41Ve:
        return "VKM41-VE";
    case boards::BoardCodecName::Identified:
        break;
    }
    return in.identified;
}

} // namespace

std::string GeneralPageCodecName(const CodecNameInputs& in) {
    return FixedName(in, BoardName(in));
}

std::string InformationDialogCodecName(const CodecNameInputs& in) {
    return FixedName(in, in.identified);
}

} // namespace sysinfo
