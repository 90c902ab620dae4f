#pragma once
// The HD codec's jack positions 0..7 on the speaker page: each position's pin complex, and the
// caption and picture that show it. Position 7 has two captions (front headphone and front line
// in), so the page has nine caption/picture pairs, in the order of boards::ConnectorSlot.
#include "boards/ConnectorLayouts.h"
#include "driver/Records.h"

#include <array>
#include <cstdint>
#include <optional>

namespace speakers {

inline constexpr std::uint32_t kJackPositions = 8;

struct ConnectorPair {
    boards::ConnectorSlot slot;
    std::uint32_t position;
    const char* caption; // static text object name
    const char* picture; // image object name
    bool front;          // in the front-panel group
};

inline constexpr std::array<ConnectorPair, boards::kCaptionedSlots> kConnectorPairs{{
    {boards::ConnectorSlot::LineOut, 0, "SpeakerConfigPanel_AzLineOutConnector_StaticText",
     "SpeakerConfigPanel_AzLineOutConnector_Image", false},
    {boards::ConnectorSlot::Rear, 1, "SpeakerConfigPanel_AzRearConnector_StaticText",
     "SpeakerConfigPanel_AzRearConnector_Image", false},
    {boards::ConnectorSlot::CenterLfe, 2, "SpeakerConfigPanel_AzCENLFEConnector_StaticText",
     "SpeakerConfigPanel_AzCENLFEConnector_Image", false},
    {boards::ConnectorSlot::Side, 3, "SpeakerConfigPanel_AzSideConnector_StaticText",
     "SpeakerConfigPanel_AzSideConnector_Image", false},
    {boards::ConnectorSlot::MicIn, 4, "SpeakerConfigPanel_AzMicInConnector_StaticText",
     "SpeakerConfigPanel_AzMicInConnector_Image", false},
    {boards::ConnectorSlot::FrontMicIn, 5, "SpeakerConfigPanel_Azalia_FrontMICIN_StaticText",
     "SpeakerConfigPanel_Azalia_FrontMicIn_Image", true},
    {boards::ConnectorSlot::LineIn, 6, "SpeakerConfigPanel_AzLineInConnector_StaticText",
     "SpeakerConfigPanel_AzLineInConnector_Image", false},
    {boards::ConnectorSlot::FrontLineIn, 7, "SpeakerConfigPanel_Azalia_FrontLINEIN_StaticText",
     "SpeakerConfigPanel_Azalia_FrontLineIn_Image", true},
    {boards::ConnectorSlot::FrontHeadphone, 7,
     "SpeakerConfigPanel_Azalia_FrontHeadPhone_StaticText",
     "SpeakerConfigPanel_Azalia_FrontHPSpk_Image", true},
}};

constexpr const ConnectorPair& PairOf(boards::ConnectorSlot slot) {
    return kConnectorPairs[static_cast<std::size_t>(slot)];
}

// The pin configuration item of a position (32 + position).
constexpr std::uint32_t PinItemOf(std::uint32_t position) {
    return 32 + position;
}

// Jack function codes of the function record.
inline constexpr std::uint32_t kFunctionSpeaker = 1, kFunctionHeadphone = 2, kFunctionLineIn = 8,
                               kFunctionMicrophone = 10, kFunctionNotConnected = 14;

// What a jack's caption says, by the codes above; nothing for a code without a caption.
enum class JackCaption {
    Speaker,
    Headphone,
    LineIn,
    MicIn,
    NotConnected,
    RearOut,
    CenterLfeOut,
    SideOut,
};

// The caption of a jack from its function record; a marked jack says "not connected". The line in
// and rear microphone jacks that were retasked as outputs (their output switch on) say what
// they carry, and so do the rear, centre/subwoofer and side speaker jacks.
std::optional<JackCaption> CaptionOfRecord(std::uint32_t position,
                                           const driver::PinFunctionRecord& record,
                                           std::optional<bool> outputSwitch);

// The byte the jack broadcast carries: low four bits the position, high four bits 2 headphone,
// 0 line in, 1 microphone, 0xA not connected.
std::uint8_t PackedJackByte(std::uint32_t position, std::uint32_t function);

} // namespace speakers
