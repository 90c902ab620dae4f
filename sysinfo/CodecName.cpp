#include "sysinfo/CodecName.h"

#include <algorithm>
#include <initializer_list>

namespace sysinfo {
namespace {

bool In(std::uint16_t v, std::initializer_list<std::uint16_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

std::string FixedName(const CodecNameInputs& in, std::string name) {
    if (in.vkm35Name)
        return "VKM35";
    if (in.vkm36Name)
        return "VKM36";
    return name;
}

} // namespace

std::string GeneralPageCodecName(const CodecNameInputs& in) {
    std::string name = in.identified;
    const std::uint16_t v = in.subsystemVendorId, s = in.subsystemId;
    if ((v == 0x1A36 && In(s, {0x10C2, 0x10C3, 0x1991, 0x1993, 0x1994, 0x8176})) ||
        (v == 0x1A60 && s == 0x13BD))
        name = "VKM36-VS";
    if (v == 0x1A36 && In(s, {0x8186, 0x81AF}))
        name = "VKM41-VE";
    return FixedName(in, name);
}

std::string InformationDialogCodecName(const CodecNameInputs& in) {
    return FixedName(in, in.identified);
}

} // namespace sysinfo
