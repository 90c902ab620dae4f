#pragma once
// What a language change refreshes, in its fixed order. Pages add their caption refresh to their
// slot (RefreshList::Add); a slot of a page that does not exist on this board simply stays empty.
#include <array>
#include <cstdint>

namespace app::text {

enum class RefreshSlot : std::uint8_t {
    MenuCaptions,                // Part 1.3
    SoundEffectPage,             // Part 3.1
    SpeakerPageCaptions,         // Part 5.1
    SpdifPage,                   // Part 6.1, with ShowSpdifPage
    UniversalJackSpeakerPage,    // Part 5.7, CodecModel 14
    NeridPelorSpeakerSetUp,      // Part 5.1, Nerid boards 0x0080/0x4471/0x4472 and Pelor boards
    KxSpeakerPage,               // Part 5.6, with KxLayout
    HdConnectorPage,             // Part 5.3, back-panel groups visible or Orvo board 0x815E
    FixedLayoutBoard1A38,        // Part 5.3, board (0x1A38, 0x203D)
    GeneralPageTexts,            // Part 2.5, with ShowGeneralPage
    PowerPage,                   // Part 4.3
    JackSensePage,               // Part 7.2
    UajPage,                     // Part 5.5
    HrtfReverb,                  // Part 4.2, with ReverbSupported
    MicrophoneEffectPage,        // Part 3.5
    AdvancePage,                 // Part 5.4
    FrontSpeakerPage,            // Part 5.4
    LightBandPage,               // Part 3.4
    FixedConnectorLayoutRefresh, // Part 5.3, boards with FixedConnectorLayout
    BoardLayoutRow,              // Part 5.3, when a layout-table row is in use
};

// When a slot runs: after the new language is selected (only for a change made in a combo box),
// between the two halves of the "No Connected" keeping (fixed-connector boards only), or last.
enum class RefreshStage : std::uint8_t { AfterSelection, FixedConnectorLayout, Last };

struct RefreshOrderRow {
    RefreshSlot slot;
    RefreshStage stage;
};

inline constexpr std::array<RefreshOrderRow, 20> kRefreshOrder{{
    {RefreshSlot::MenuCaptions, RefreshStage::AfterSelection},
    {RefreshSlot::SoundEffectPage, RefreshStage::AfterSelection},
    {RefreshSlot::SpeakerPageCaptions, RefreshStage::AfterSelection},
    {RefreshSlot::SpdifPage, RefreshStage::AfterSelection},
    {RefreshSlot::UniversalJackSpeakerPage, RefreshStage::AfterSelection},
    {RefreshSlot::NeridPelorSpeakerSetUp, RefreshStage::AfterSelection},
    {RefreshSlot::KxSpeakerPage, RefreshStage::AfterSelection},
    {RefreshSlot::HdConnectorPage, RefreshStage::AfterSelection},
    {RefreshSlot::FixedLayoutBoard1A38, RefreshStage::AfterSelection},
    {RefreshSlot::GeneralPageTexts, RefreshStage::AfterSelection},
    {RefreshSlot::PowerPage, RefreshStage::AfterSelection},
    {RefreshSlot::JackSensePage, RefreshStage::AfterSelection},
    {RefreshSlot::UajPage, RefreshStage::AfterSelection},
    {RefreshSlot::HrtfReverb, RefreshStage::AfterSelection},
    {RefreshSlot::MicrophoneEffectPage, RefreshStage::AfterSelection},
    {RefreshSlot::AdvancePage, RefreshStage::AfterSelection},
    {RefreshSlot::FrontSpeakerPage, RefreshStage::AfterSelection},
    {RefreshSlot::LightBandPage, RefreshStage::AfterSelection},
    {RefreshSlot::FixedConnectorLayoutRefresh, RefreshStage::FixedConnectorLayout},
    {RefreshSlot::BoardLayoutRow, RefreshStage::Last},
}};

} // namespace app::text
