/*
 * Holds one fixed layout record for each jack row. A record gives the row's widget names on the
 * page, its connector picture, caption text and name, and the group it sits in: back panel,
 * bracket or front. It also gives the threshold row that classifies it and the jack and code
 * fields it reports under. A compile-time check ties each record's position to its SenseRow value,
 * so lookups index the table directly.
 */
#include "jacksense/SenseRows.h"

namespace jacksense {
namespace {

using pagekit::CodeField;
using pagekit::SensedJack;

// clang-format off
constexpr std::array<SenseRowLayout, kSenseRows> kRows{{
    {SenseRow::LineOut, RowGroup::BackPanel, "LineOutConnector_Image", "LineOut_StaticText",
     "LineOutConnectDevice_StaticText", "LineOutDevice_StaticText",
     "LineOutCorrection_epBMPCheckBox", "LineOut_Wrong_Image", "LineOut_Image", "CONNECTOR_GREEN",
     "Line Out Connector", "LineOut", ThresholdRow::Front, SensedJack::LineOut,
     CodeField::LineOut, 0},
    {SenseRow::LineIn, RowGroup::BackPanel, "LineInConnector_Image", "LineIn_StaticText",
     "LineInConnectDevice_StaticText", "LineInDevice_StaticText",
     "LineInCorrection_epBMPCheckBox", "LineIn_Wrong_Image", "LineIn_Image", "CONNECTOR_BLUE",
     "Line In Connector", "LineIn", ThresholdRow::SRear, SensedJack::LineIn, CodeField::LineIn, 1},
    {SenseRow::MicIn, RowGroup::BackPanel, "MicInConnector_Image", "MicIn_StaticText",
     "MicInConnectDevice_StaticText", "MicInDevice_StaticText", "MicInCorrection_epBMPCheckBox",
     "MicIn_Wrong_Image", "MicIn_Image", "CONNECTOR_PINK", "Mic In Connector", "MicIn",
     ThresholdRow::SCenLfe, SensedJack::MicIn, CodeField::MicIn, 2},
    {SenseRow::Rear, RowGroup::Bracket, "SurroundConnector_Image", "Surround_StaticText",
     "RearConnectDevice_StaticText", "SurroundDevice_StaticText", "RearCorrection_epBMPCheckBox",
     "Rear_Wrong_Image", "Surround_Image", "CONNECTOR_BLACK", "Rear Speaker Connector", "Rear",
     ThresholdRow::Rear, SensedJack::Rear, CodeField::Rear, -1},
    {SenseRow::CenLfe, RowGroup::Bracket, "CENLFEConnector_Image", "CENLFE_StaticText",
     "CENLFEConnectDevice_StaticText", "CENLFEDevice_StaticText", "CENLFECorrection_epBMPCheckBox",
     "CENLFE_Wrong_Image", "CENLFE_Image", "CONNECTOR_ORANGE", "Center/Subwoofer Connector",
     "CenLfe", ThresholdRow::CenLfe, SensedJack::CenLfe, CodeField::CenLfe, -1},
    // The side row's thresholds are the universal-jack codec's own.
    {SenseRow::Side, RowGroup::Bracket, "SideConnector_Image", "Side_StaticText",
     "SideConnectDevice_StaticText", "SideDevice_StaticText", "SideCorrection_epBMPCheckBox",
     "Side_Wrong_Image", "Side_Image", "CONNECTOR_GRAY", "Side Speaker Connector", "Side",
     ThresholdRow::Rear, SensedJack::Side, CodeField::Side, -1},
    {SenseRow::FrontHeadphone, RowGroup::Front, "KX658_FrontHeadPhoneConnector_Image",
     "KX658_FrontHeadPhone_StaticText", "KX658_FrontHeadPhoneDeviceType_StaticText",
     "KX658_FrontHeaPhoneResult_StaticText", "KX658_FrontHeadPhone_epBMPCheckBox",
     "KX658_FrontHeadPhone_Wrong_Image", "KX658_FrontHeadPhone_Image", "KX_FRONT_GREEN",
     "Headphone Connector", "Headphone", ThresholdRow::SFrontLineOut, SensedJack::FrontHeadphone,
     CodeField::FrontHeadphone, 3},
    {SenseRow::FrontLineIn, RowGroup::Front, "KX658_FrontLineInConnector_Image",
     "KX658_FrontLineIn_StaticText", "KX658_FrontLineInDeviceType_StaticText",
     "KX658_FrontLineInResult_StaticText", "KX658_FrontLineIn_epBMPCheckBox",
     "KX658_FrontLineIn_Wrong_Image", "KX658_FrontLineIn_Image", "KX_FRONT_BLUE",
     "Line In Connector", "LineIn", ThresholdRow::SFrontLineIn, SensedJack::FrontLineIn,
     CodeField::FrontLineIn, 4},
    {SenseRow::FrontMicIn, RowGroup::Front, "KX658_FrontMicInConnector_Image",
     "KX658_FrontMicIn_StaticText", "KX658_FrontMicInDeviceType_StaticText",
     "KX658_FrontMicInResult_StaticText", "KX658_FrontMicIn_epBMPCheckBox",
     "KX658_FrontMicIn_Wrong_Image", "KX658_FrontMicIn_Image", "KX_FRONT_PINK",
     "Mic In Connector", "MicIn", ThresholdRow::SFrontMicIn, SensedJack::FrontMicIn,
     CodeField::FrontMicIn, 5},
}};
// clang-format on

constexpr bool InOrder() {
    // Evaluated at compile time through the static_assert below. If a record is out of place, for
    // example Rear listed second so that kRows[1].row is Rear, the build fails.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].row) != i)
            return false;
    return true;
}
// RowLayout here and the panel's Row both turn a SenseRow into an array index, so they depend on
// this check. A new SenseRow needs a record at its own position and kSenseRows grown to match.
static_assert(InOrder(), "rows are listed in SenseRow order");

} // namespace

// A fixed-extent view over the static table, so it stays valid for the program's whole run and
// iterates in SenseRow order. Rear and Side both point at the Rear thresholds, and the front rows
// reuse the back panel's caption text.
std::span<const SenseRowLayout, kSenseRows> SenseRows() {
    return kRows;
}

// There is no range check, so row must be one of the listed values. For example, SenseRow::Side
// reads record 5, whose thresholds are the Rear triple.
const SenseRowLayout& RowLayout(SenseRow row) {
    return kRows[static_cast<std::size_t>(row)];
}

} // namespace jacksense
