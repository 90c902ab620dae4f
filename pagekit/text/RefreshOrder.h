#pragma once
// What a language change refreshes, in its fixed order. Pages add their caption refresh to their
// slot (RefreshList::Add); a slot of a page that does not exist on this board simply stays empty.
#include <array>
#include <cstdint>

namespace pagekit::text {

enum class RefreshSlot : std::uint8_t {
    MenuCaptions,
    SoundEffectPage,
    SpeakerPageCaptions,
    SpdifPage,                // with ShowSpdifPage
    UniversalJackSpeakerPage, // CodecModel 14
    NeridPelorSpeakerSetUp,   // the Nerid boards with their own speaker set-up, and Pelor boards
    KxSpeakerPage,            // with KxLayout
    HdConnectorPage,          // back-panel groups visible or the Orvo board with RCA colours
    FixedLayoutBoard1A38,     // the forced-six-channel board's fixed layout
    GeneralPageTexts,         // with ShowGeneralPage
    PowerPage,
    JackSensePage,
    UajPage,
    HrtfReverb, // with ReverbSupported
    MicrophoneEffectPage,
    AdvancePage,
    FrontSpeakerPage,
    LightBandPage,
    FixedConnectorLayoutRefresh, // boards with FixedConnectorLayout
    BoardLayoutRow,              // when a layout-table row is in use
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

} // namespace pagekit::text
