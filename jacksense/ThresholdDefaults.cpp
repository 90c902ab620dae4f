// Default thresholds (dB): high / middle / low per row and codec column.
#include "jacksense/JackThresholds.h"

namespace jacksense {
namespace {

constexpr std::uint16_t kVkm13 = 13;

// Columns: VKM13, revision 2, revision 3, revision 4, any other (the revision columns apply to
// every codec but VKM13).
constexpr ThresholdTriple kDefaults[kThresholdRows][5] = {
    // Front
    {{-2.0, -5.0, -40.0},
     {-2.9, -8.0, -20.0},
     {-2.65, -8.0, -20.0},
     {-3.343, -7.137, -20.0},
     {-3.26, -8.9, -20.0}},
    // SRear
    {{-1.2, -5.0, -30.0},
     {-2.4, -8.0, -20.0},
     {-2.6, -6.4, -20.0},
     {-3.343, -6.567, -20.0},
     {-3.65, -7.5, -20.0}},
    // SCenLfe
    {{-2.7, -6.0, -30.0},
     {-3.6, -8.0, -20.0},
     {-4.36, -8.0, -20.0},
     {-5.477, -8.115, -20.0},
     {-5.59, -9.3, -20.0}},
    // Rear
    {{-1.4, -5.0, -18.0},
     {-2.0, -4.5, -20.0},
     {-2.19, -6.5, -20.0},
     {-3.357, -6.543, -20.0},
     {-3.23, -7.8, -20.0}},
    // CenLfe
    {{-1.3, -5.0, -18.0},
     {-2.0, -6.25, -20.0},
     {-2.64, -8.1, -20.0},
     {-3.471, -7.521, -20.0},
     {-3.89, -9.7, -20.0}},
    // SFrontLineOut, SFrontLineIn, SFrontMicIn: the same on every codec
    {{-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0}},
    {{-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0}},
    {{-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0},
     {-2.0, -6.0, -20.0}},
};

std::size_t Column(std::uint16_t codecModel, std::uint16_t revision) {
    if (codecModel == kVkm13)
        return 0;
    switch (revision) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return 4;
    }
}

} // namespace

ThresholdTriple DefaultThresholds(ThresholdRow row, std::uint16_t codecModel,
                                  std::uint16_t revision) {
    return kDefaults[static_cast<std::size_t>(row) - 1][Column(codecModel, revision)];
}

} // namespace jacksense
