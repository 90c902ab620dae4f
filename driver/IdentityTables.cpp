/*
 * Holds the fixed identity tables and looks them up. ControllerTableRow returns a controller row
 * by index for discovery and naming. CodecModelFor maps a codec's vendor, device and revision
 * words to a model number and name. AC'97 codecs are matched by device family and can split
 * further by revision through a small function per family; HD-audio codecs are matched by their
 * exact device word.
 */
#include "driver/IdentityTables.h"

namespace driver {
namespace {

// Row order is the search order of discovery, and a row's index is what the transport keeps as the
// controller row. Rows from kFirstHdAudioRow on are looked up with the HD interface suffixes. The
// size comes from kControllerRowCount, so an extra row does not compile.
constexpr ControllerRow kControllers[kControllerRowCount] = {
    {"PCI\\VEN_8086&DEV_2415", 0x8086, 0x2415, "INTEL(82801AA)"},
    {"PCI\\VEN_8086&DEV_2425", 0x8086, 0x2425, "INTEL(82801AB)"},
    {"PCI\\VEN_8086&DEV_2445", 0x8086, 0x2445, "INTEL(82801BA)"},
    {"PCI\\VEN_8086&DEV_2485", 0x8086, 0x2485, "INTEL(ICH3)"},
    {"PCI\\VEN_8086&DEV_24C5", 0x8086, 0x24C5, "INTEL(ICH4)"},
    {"PCI\\VEN_8086&DEV_24D5", 0x8086, 0x24D5, "INTEL(ICH5)"},
    {"PCI\\VEN_8086&DEV_25A6", 0x8086, 0x25A6, "INTEL(25A6)"},
    {"PCI\\VEN_8086&DEV_266E", 0x8086, 0x266E, "INTEL(ICH6) AC97"},
    {"PCI\\VEN_8086&DEV_2668", 0x8086, 0x2668, "INTEL(ICH6) Azalia"},
    {"PCI\\VEN_8086&DEV_7195", 0x8086, 0x7195, "INTEL(MX)"},
    {"PCI\\VEN_1106&DEV_3058", 0x1106, 0x3058, "VIA(3058)"},
    {"PCI\\VEN_1106&DEV_3059", 0x1106, 0x3059, "VIA(3059)"},
    {"PCI\\VEN_1039&DEV_7018", 0x1039, 0x7018, "SiS(7018)"},
    {"PCI\\VEN_1039&DEV_7012", 0x1039, 0x7012, "SiS(7012)"},
    {"PCI\\VEN_1022&DEV_7445", 0x1022, 0x7445, "AMD(7445)"},
    {"PCI\\VEN_1022&DEV_746D", 0x1022, 0x746D, "AMD(746D)"},
    {"PCI\\VEN_10B9&DEV_5451", 0x10B9, 0x5451, "ALi(5451)"},
    {"PCI\\VEN_10B9&DEV_5455", 0x10B9, 0x5455, "ALi(5455)"},
    {"PCI\\VEN_1002&DEV_4341", 0x1002, 0x4341, "ATI(4341)"},
    {"PCI\\VEN_10DE&DEV_01B1", 0x10DE, 0x01B1, "nVidia(01B1)"},
    {"PCI\\VEN_10DE&DEV_006A", 0x10DE, 0x006A, "nVidia(006A)"},
    {"PCI\\VEN_10DE&DEV_00DA", 0x10DE, 0x00DA, "nVidia(00DA)"},
    {"PCI\\VEN_1002&DEV_4361", 0x1002, 0x4361, "ATI(4361)"},
    {"PCI\\VEN_10DE&DEV_008A", 0x10DE, 0x008A, "nVidia(008A)"},
    {"PCI\\VEN_10DE&DEV_00EA", 0x10DE, 0x00EA, "nVidia(00EA)"},
    // From here on the rows name the HD-audio codecs themselves.
    {"VEN_1F3A&DEV_0C41", 0x1F3A, 0x0C41, "HD Audio"},
    {"VEN_1F3A&DEV_0A2B", 0x1F3A, 0x0A2B, "HD Audio"},
    {"VEN_1F3A&DEV_0A17", 0x1F3A, 0x0A17, "HD Audio"},
    {"VEN_1F3A&DEV_0A18", 0x1F3A, 0x0A18, "HD Audio"},
    {"VEN_1F3A&DEV_0A19", 0x1F3A, 0x0A19, "HD Audio"},
    {"VEN_1F3A&DEV_0B36", 0x1F3A, 0x0B36, "HD Audio"},
    {"VEN_1F3A&DEV_0B37", 0x1F3A, 0x0B37, "HD Audio"},
    {"VEN_1F3A&DEV_0C42", 0x1F3A, 0x0C42, "HD Audio"},
    {"VEN_1F3A&DEV_0C43", 0x1F3A, 0x0C43, "HD Audio"},
};

// AC'97 codecs by device word AND 0xFFF0; some families split by revision.
struct Ac97Row {
    // Compared with the device word after its low four bits are cleared, so 0x4745 matches 0x4740.
    std::uint16_t range;
    CodecModelResult (*pick)(std::uint16_t revision);
};

// Gives each family's lambda one return type across its branches.
constexpr CodecModelResult Fixed(std::uint16_t m, std::string_view n) {
    return {m, n};
}

constexpr Ac97Row kAc97[] = {
    {0x4320, [](std::uint16_t) { return Fixed(1, "VKM01/P"); }},
    {0x4710,
     [](std::uint16_t r) {
         // For example revision 0x05 gives model 3, 0x13 gives model 5 and 0x11 gives model 4.
         if (r < 0x10)
             return Fixed(3, "VKM03");
         return r == 0x13 ? Fixed(5, "VKM04A") : Fixed(4, "VKM04");
     }},
    {0x4720, [](std::uint16_t) { return Fixed(11, "VKM11"); }},
    {0x4730, [](std::uint16_t) { return Fixed(2, "VKM02"); }},
    {0x4740,
     [](std::uint16_t r) {
         // Revision 8 gives model 6, 9 or 0x0D gives model 7, and 7 or below gives model 8.
         if (r <= 7)
             return Fixed(8, "VKM05A");
         return r == 9 || r == 0x0D ? Fixed(7, "VKM05A") : Fixed(6, "VKM05");
     }},
    {0x4750, [](std::uint16_t) { return Fixed(10, "VKM07"); }},
    {0x4760, [](std::uint16_t) { return Fixed(12, "VKM12"); }},
    {0x4770, [](std::uint16_t) { return Fixed(9, "VKM06"); }},
    {0x4780, [](std::uint16_t) { return Fixed(13, "VKM13"); }},
    {0x4790, [](std::uint16_t) { return Fixed(14, "VKM14"); }},
};

struct HdRow {
    std::uint16_t device;
    CodecModelResult result;
};

// Exact device words, with no masking.
constexpr HdRow kHd[] = {
    {0x0B35, {15, "VKM35"}}, {0x0C41, {16, "VKM41"}}, {0x0A2B, {17, "VKM41M"}},
    {0x0A17, {18, "VKM17"}}, {0x0A18, {19, "VKM18"}}, {0x0A19, {20, "VKM19"}},
    {0x0B36, {21, "VKM36"}}, {0x0B37, {22, "VKM37"}}, {0x0C42, {23, "VKM42"}},
    {0x0C43, {24, "VKM43"}},
};

} // namespace

const ControllerRow& ControllerTableRow(int row) {
    // An index outside 0..33 falls back to the first row, so -1 or 34 returns row 0.
    return kControllers[row >= 0 && row < kControllerRowCount ? row : 0];
}

CodecModelResult CodecModelFor(std::uint16_t vendor, std::uint16_t device, std::uint16_t revision) {
    if (vendor == kAc97VendorWord) {
        for (const auto& r : kAc97)
            if (r.range == (device & 0xFFF0))
                return r.pick(revision);
    } else if (vendor == kHdAudioVendorWord) {
        for (const auto& r : kHd)
            if (r.device == device)
                return r.result;
    }
    // An unknown vendor, or a device in no row, gives model 0 with an empty name.
    return {};
}

} // namespace driver
