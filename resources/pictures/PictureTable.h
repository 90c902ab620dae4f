#pragma once
// Every picture the program carries: named bitmaps (":/res/BITMAP/<name>", PNG data), icons
// (":/res/ICON/<name>", ICO data) and numbered JPEG pictures (":/res/RCDATA/<id>").
// The build reads the first two fields of each row to know the generator's outputs, so a row
// starts on its own line with "{Kind::".
// Strips hold `frames` equal pictures side by side: check and radio glyphs are (unchecked,
// checked), button glyphs (up, down), the face of a glyph-button (up, hot, down).
#include "resources/pictures/SkinPalette.h"

#include <span>
#include <string_view>

namespace pictures {

enum class Kind { Bitmap, Icon, Jpeg };

enum class Look {
    // Edition logos and program icons.
    LogoCorvane,
    LogoKx,
    LogoNerid,
    LogoPelor,
    LogoTavimax,
    LogoOrvo,
    IconCorvane,
    IconMain,
    IconNerid,
    // Jacks and connectors, painted in the row's colour.
    PinJack,
    Connector,
    KxJack,
    KxFrontJack,
    KxAc97Jack,
    KxAc97Optical,
    KxSenseRow,
    SpdifPair,
    RcaPair,
    RcaSocket,
    RcaDisabled,
    KxSpdifOut,
    // Skins of the controls.
    SwitchOn,
    SwitchOff,
    RadioGlyph,
    CheckGlyph,
    MenuLamp,
    StatusLampOn,
    StatusLampOff,
    GlyphRelock,
    GlyphMute,
    SliderTrackV,
    SliderThumbV,
    SliderTrackH,
    SliderThumbH,
    EfButtonFace,
    RzButtonUp,
    RzButtonDown,
    GlyphPlus,
    GlyphMinus,
    GlyphEdit,
    GlyphClose,
    GlyphMinimize,
    GlyphArrowUp,
    GlyphArrowDown,
    ValueWindow,
    EqResetUp,
    EqResetDown,
    EqLoadUp,
    EqLoadDown,
    EqSaveUp,
    EqSaveDown,
    EqDeleteUp,
    EqDeleteDown,
    KxResetUp,
    KxResetDown,
    KxSaveOff,
    KxSaveOn,
    KxMenuTag,
    KxMenuTagUp,
    KxMenuTagDown,
    MasterVolume,
    // Quick buttons of the sound-effect page and the demo.
    EnvUnderWater,
    EnvAuditorium,
    EnvBathroom,
    EnvSewerPipe,
    EnvArena,
    PlayHeadphone,
    PlaySpeaker,
    PlayAc3,
    DemoPlay,
    DemoStop,
    // Speakers, power, microphone and jack-sense pictures.
    SpeakerOn,
    SpeakerOff,
    SubwooferOn,
    SubwooferOff,
    HeadphoneLeftOn,
    HeadphoneLeftOff,
    HeadphoneRightOn,
    HeadphoneRightOff,
    PowerEnabled,
    PowerDisabled,
    PowerLevelLow,
    PowerLevelMid,
    PowerLevelHigh,
    PowerBar,
    PowerLevelPanel,
    MicEffectBackground,
    MicEffectButton,
    WrongMark,
    // 3D demo sprites (the 8-bit ones are the same drawings in 256 colours).
    Earth,
    Earth8Bit,
    Bee,
    Bee8Bit,
    HeadFront,
    HeadFront8Bit,
    HeadTop,
    HeadTop8Bit,
    // Numbered pictures.
    SceneMusicFront,
    SceneBeeFront,
    SceneMusicTop,
    SceneBeeTop,
    PageBackground,
    UajOption,
    UajInformation,
    SpeakerRoom,
    GuideBackground,
    GuideConnector,
    GuideUioAuto,
    GuideHeadphoneJack,
    MarkUnknown,
    MarkPowerSpeaker,
    MarkNotConnected,
    MarkMicrophone,
    MarkLineDevice,
    MarkHeadphone,
    VerdictRight,
    VerdictWrong,
    SenseHeadphone,
    SenseNoSignal,
    SenseMicrophone,
    SenseLineDevice,
    SenseNothing,
    SenseUnknown,
    SensePowerSpeaker,
    MicOutlookBeamMono,
    MicOutlookBeamStereo,
    MicOutlookOff,
    EchoLeftOff,
    EchoLeftOn,
    EchoRightOn,
    EchoRightOff,
    MicMono,
    MicStereo,
    NoiseOff,
    NoiseOn,
    TalkOff,
    TalkOn,
    MenuBackground,
    KxMenuBackground,
    KxEffectBackground,
};

struct Picture {
    Kind kind;
    std::string_view name; // bitmap or icon name; the decimal id of a numbered picture
    int width;
    int height;
    Look look;
    Rgb colour = 0; // the colour of a jack or connector
    int frames = 1;
};

// clang-format off
inline constexpr Picture kPictures[] = {
    // Logos by edition, placed by the main window (width x height as the window places them).
    {Kind::Bitmap, "CORVANELOGO", 143, 45, Look::LogoCorvane},
    {Kind::Bitmap, "KXLOGO", 200, 61, Look::LogoKx},
    {Kind::Bitmap, "NERIDLOGO", 143, 45, Look::LogoNerid},
    {Kind::Bitmap, "PELORLOGO", 183, 61, Look::LogoPelor},
    {Kind::Bitmap, "TAVIMAXLOGO", 143, 45, Look::LogoTavimax},
    // Shown transparent: its background is the colour of its bottom-left pixel.
    {Kind::Bitmap, "ORVOLOGO", 143, 45, Look::LogoOrvo},
    {Kind::Icon, "CORVANEICON", 32, 32, Look::IconCorvane},
    {Kind::Icon, "MAINICON", 32, 32, Look::IconMain},
    {Kind::Icon, "NERIDICON", 32, 32, Look::IconNerid},

    // Front-panel pin pictures, chosen by the colour field of the pin's configuration word.
    {Kind::Bitmap, "40X40BLACK", 40, 40, Look::PinJack, kJackBlack},
    {Kind::Bitmap, "40X40GRAY", 40, 40, Look::PinJack, kJackGray},
    {Kind::Bitmap, "40X40BLUE", 40, 40, Look::PinJack, kJackBlue},
    {Kind::Bitmap, "40X40GREEN", 40, 40, Look::PinJack, kJackGreen},
    {Kind::Bitmap, "40X40RED", 40, 40, Look::PinJack, kJackRed},
    {Kind::Bitmap, "40X40ORANGE", 40, 40, Look::PinJack, kJackOrange},
    {Kind::Bitmap, "40X40YELLOW", 40, 40, Look::PinJack, kJackYellow},
    {Kind::Bitmap, "40X40PURPLE", 40, 40, Look::PinJack, kJackPurple},
    {Kind::Bitmap, "40X40PINK", 40, 40, Look::PinJack, kJackPink},
    // Back-panel connectors of the generic layout.
    {Kind::Bitmap, "CONNECTOR_BLACK", 48, 36, Look::Connector, kJackBlack},
    {Kind::Bitmap, "CONNECTOR_BLUE", 48, 36, Look::Connector, kJackBlue},
    {Kind::Bitmap, "CONNECTOR_GRAY", 48, 36, Look::Connector, kJackGray},
    {Kind::Bitmap, "CONNECTOR_GREEN", 48, 36, Look::Connector, kJackGreen},
    {Kind::Bitmap, "CONNECTOR_ORANGE", 48, 36, Look::Connector, kJackOrange},
    {Kind::Bitmap, "CONNECTOR_PINK", 48, 36, Look::Connector, kJackPink},
    {Kind::Bitmap, "CONNECTOR_PURPLE", 48, 36, Look::Connector, kJackPurple},
    {Kind::Bitmap, "CONNECTOR_RED", 48, 36, Look::Connector, kJackRed},
    {Kind::Bitmap, "CONNECTOR_WHITE", 48, 36, Look::Connector, kJackWhite},
    // Digital connectors: coaxial socket and optical port side by side.
    {Kind::Bitmap, "SPDIF_BLACK_GREEN", 96, 40, Look::SpdifPair, kJackGreen},
    {Kind::Bitmap, "SPDIF_B_R", 96, 40, Look::SpdifPair, kJackRed},
    // RCA boards: socket pairs (grey when the mode does not use them) and single sockets.
    {Kind::Bitmap, "RCA_LFRF", 80, 40, Look::RcaPair, kJackWhite},
    {Kind::Bitmap, "RCA_LFRF_GRAY", 80, 40, Look::RcaPair, kJackGray},
    {Kind::Bitmap, "RCA_LBRB", 80, 40, Look::RcaPair, kJackBlue},
    {Kind::Bitmap, "RCA_LBRB_GRAY", 80, 40, Look::RcaPair, kJackGray},
    {Kind::Bitmap, "RCA_CFSUB", 80, 40, Look::RcaPair, kJackGreen},
    {Kind::Bitmap, "RCA_CFSUB_GRAY", 80, 40, Look::RcaPair, kJackGray},
    {Kind::Bitmap, "RCA_CON_WHITE", 40, 40, Look::RcaSocket, kJackWhite},
    {Kind::Bitmap, "RCA_CON_RED", 40, 40, Look::RcaSocket, kJackRed},
    {Kind::Bitmap, "RCA_CON_BLUE", 40, 40, Look::RcaSocket, kJackBlue},
    {Kind::Bitmap, "RCA_CON_GRAY", 40, 40, Look::RcaSocket, kJackGray},
    {Kind::Bitmap, "RCA_CON_GREEN", 40, 40, Look::RcaSocket, kJackGreen},
    {Kind::Bitmap, "RCA_CON_PINK", 40, 40, Look::RcaSocket, kJackPink},
    {Kind::Bitmap, "RCA_CON_BROWN", 40, 40, Look::RcaSocket, kJackBrown},
    {Kind::Bitmap, "RCA_CON_SKIN", 40, 40, Look::RcaSocket, kJackSkin},
    {Kind::Bitmap, "RCA_CON_DISABLE", 40, 40, Look::RcaDisabled, kJackGray},

    // KX edition: HD-audio connectors, front connectors (75 wide, never stretched), skin glyphs.
    {Kind::Bitmap, "KX_BLUE", 48, 40, Look::KxJack, kJackBlue},
    {Kind::Bitmap, "KX_GREEN", 48, 40, Look::KxJack, kJackGreen},
    {Kind::Bitmap, "KX_PINK", 48, 40, Look::KxJack, kJackPink},
    {Kind::Bitmap, "KX_ORANGE", 48, 40, Look::KxJack, kJackOrange},
    {Kind::Bitmap, "KX_BLACK", 48, 40, Look::KxJack, kJackBlack},
    {Kind::Bitmap, "KX_GRAY", 48, 40, Look::KxJack, kJackGray},
    {Kind::Bitmap, "KX_FRONT_GREEN", 75, 40, Look::KxFrontJack, kJackGreen},
    {Kind::Bitmap, "KX_FRONT_PINK", 75, 40, Look::KxFrontJack, kJackPink},
    {Kind::Bitmap, "KX_FRONT_BLUE", 75, 40, Look::KxFrontJack, kJackBlue},
    {Kind::Bitmap, "KX_SPDIF_OUT", 75, 40, Look::KxSpdifOut, kJackBlack},
    {Kind::Bitmap, "KX_DOWN_RESET", 56, 24, Look::KxResetDown},
    {Kind::Bitmap, "KX_UP_RESET", 56, 24, Look::KxResetUp},
    {Kind::Bitmap, "KX_OFF_SAVE", 56, 24, Look::KxSaveOff},
    {Kind::Bitmap, "KX_ON_SAVE", 56, 24, Look::KxSaveOn},
    {Kind::Bitmap, "KX_MENU_TAG", 340, 40, Look::KxMenuTag, 0, 2},
    {Kind::Bitmap, "KX_MENU_TAG_DOWN", 170, 40, Look::KxMenuTagDown},
    {Kind::Bitmap, "KX_MENU_TAG_Up", 170, 40, Look::KxMenuTagUp},
    {Kind::Bitmap, "KX_MASTER_VOLUME", 24, 24, Look::MasterVolume},
    // KX AC'97 edition: the shared jacks in their current function's colour.
    {Kind::Bitmap, "KX_BLACK_JACK", 48, 40, Look::KxAc97Jack, kJackBlack},
    {Kind::Bitmap, "KX_GREEN_JACK", 48, 40, Look::KxAc97Jack, kJackGreen},
    {Kind::Bitmap, "KX_BLUE_JACK", 48, 40, Look::KxAc97Jack, kJackBlue},
    {Kind::Bitmap, "KX_ORANGE_JACK", 48, 40, Look::KxAc97Jack, kJackOrange},
    {Kind::Bitmap, "KX_PINK_JACK", 48, 40, Look::KxAc97Jack, kJackPink},
    // The digital output's socket beside them.
    {Kind::Bitmap, "KX_DIGITAL_JACK", 48, 40, Look::KxAc97Optical},
    {Kind::Bitmap, "KX_LINEOUT", 64, 40, Look::KxSenseRow, kJackGreen},
    {Kind::Bitmap, "KX_LINEIN", 64, 40, Look::KxSenseRow, kJackBlue},
    {Kind::Bitmap, "KX_MICIN", 64, 40, Look::KxSenseRow, kJackPink},

    // Microphone page.
    {Kind::Bitmap, "MICEFFECT_BG", 260, 60, Look::MicEffectBackground},
    {Kind::Bitmap, "MicEffectBtn", 80, 40, Look::MicEffectButton, 0, 2},

    // 3D demo: the moving and draggable sources (drawn large enough for the moving picture's
    // largest size, 96; the draggable one shows them at 20 x 20) and the listener's head.
    {Kind::Bitmap, "EARTH", 96, 96, Look::Earth},
    {Kind::Bitmap, "EARTH8BIT", 96, 96, Look::Earth8Bit},
    {Kind::Bitmap, "BEE1", 96, 96, Look::Bee},
    {Kind::Bitmap, "BEE1_8BIT", 96, 96, Look::Bee8Bit},
    {Kind::Bitmap, "HEAD_FRONT", 48, 48, Look::HeadFront},
    {Kind::Bitmap, "HEAD_FRONT8BIT", 48, 48, Look::HeadFront8Bit},
    {Kind::Bitmap, "HEAD_TOP", 48, 48, Look::HeadTop},
    {Kind::Bitmap, "HEAD_TOP8BIT", 48, 48, Look::HeadTop8Bit},

    // Skins of the controls (the controls' default pictures).
    {Kind::Bitmap, "SWITCH_ON", 48, 24, Look::SwitchOn},
    {Kind::Bitmap, "SWITCH_OFF", 48, 24, Look::SwitchOff},
    {Kind::Bitmap, "RADIO_GLYPH", 36, 18, Look::RadioGlyph, 0, 2},
    {Kind::Bitmap, "CHECK_GLYPH", 36, 18, Look::CheckGlyph, 0, 2},
    {Kind::Bitmap, "MENU_LAMP", 28, 14, Look::MenuLamp, 0, 2},
    // The S/PDIF input's status lamps and its relock button.
    {Kind::Bitmap, "SPDIF_STATUS_ON", 18, 18, Look::StatusLampOn},
    {Kind::Bitmap, "SPDIF_STATUS_OFF", 18, 18, Look::StatusLampOff},
    {Kind::Bitmap, "SPDIF_RELOCK", 48, 24, Look::GlyphRelock, 0, 2},
    // A sound's mute button: sounding, then muted.
    {Kind::Bitmap, "SND_MUTE", 64, 26, Look::GlyphMute, 0, 2},
    {Kind::Bitmap, "SLIDER_TRACK_V", 12, 120, Look::SliderTrackV},
    {Kind::Bitmap, "SLIDER_THUMB_V", 26, 14, Look::SliderThumbV},
    {Kind::Bitmap, "SLIDER_TRACK_H", 120, 12, Look::SliderTrackH},
    {Kind::Bitmap, "SLIDER_THUMB_H", 14, 26, Look::SliderThumbH},
    {Kind::Bitmap, "EF_BUTTON", 192, 24, Look::EfButtonFace, 0, 3},
    {Kind::Bitmap, "RZ_BUTTON_UP", 120, 24, Look::RzButtonUp},
    {Kind::Bitmap, "RZ_BUTTON_DOWN", 120, 24, Look::RzButtonDown},
    {Kind::Bitmap, "BTN_PLUS", 40, 20, Look::GlyphPlus, 0, 2},
    {Kind::Bitmap, "BTN_MINUS", 40, 20, Look::GlyphMinus, 0, 2},
    {Kind::Bitmap, "BTN_UP", 40, 20, Look::GlyphArrowUp, 0, 2},
    {Kind::Bitmap, "BTN_DOWN", 40, 20, Look::GlyphArrowDown, 0, 2},
    {Kind::Bitmap, "BTN_EDIT", 56, 28, Look::GlyphEdit, 0, 2},
    {Kind::Bitmap, "BTN_CLOSE", 36, 18, Look::GlyphClose, 0, 2},
    {Kind::Bitmap, "BTN_MINIMIZE", 36, 18, Look::GlyphMinimize, 0, 2},
    // The small display a page shows a value in.
    {Kind::Bitmap, "VALUE_WINDOW", 56, 26, Look::ValueWindow},
    // The preset switches of the equalizers: released and held pictures.
    {Kind::Bitmap, "EQ_RESET_UP", 30, 30, Look::EqResetUp},
    {Kind::Bitmap, "EQ_RESET_DOWN", 30, 30, Look::EqResetDown},
    {Kind::Bitmap, "EQ_LOAD_UP", 30, 30, Look::EqLoadUp},
    {Kind::Bitmap, "EQ_LOAD_DOWN", 30, 30, Look::EqLoadDown},
    {Kind::Bitmap, "EQ_SAVE_UP", 30, 30, Look::EqSaveUp},
    {Kind::Bitmap, "EQ_SAVE_DOWN", 30, 30, Look::EqSaveDown},
    {Kind::Bitmap, "EQ_DELETE_UP", 30, 30, Look::EqDeleteUp},
    {Kind::Bitmap, "EQ_DELETE_DOWN", 30, 30, Look::EqDeleteDown},
    {Kind::Bitmap, "ENV_UNDERWATER", 88, 44, Look::EnvUnderWater, 0, 2},
    {Kind::Bitmap, "ENV_AUDITORIUM", 88, 44, Look::EnvAuditorium, 0, 2},
    {Kind::Bitmap, "ENV_BATHROOM", 88, 44, Look::EnvBathroom, 0, 2},
    {Kind::Bitmap, "ENV_SEWERPIPE", 88, 44, Look::EnvSewerPipe, 0, 2},
    {Kind::Bitmap, "ENV_ARENA", 88, 44, Look::EnvArena, 0, 2},
    {Kind::Bitmap, "PLAY_HEADPHONE", 88, 44, Look::PlayHeadphone, 0, 2},
    {Kind::Bitmap, "PLAY_SPEAKER", 88, 44, Look::PlaySpeaker, 0, 2},
    {Kind::Bitmap, "PLAY_AC3", 88, 44, Look::PlayAc3, 0, 2},
    {Kind::Bitmap, "DEMO_PLAY", 64, 32, Look::DemoPlay, 0, 2},
    {Kind::Bitmap, "DEMO_STOP", 64, 32, Look::DemoStop, 0, 2},
    {Kind::Bitmap, "SPK_ON", 32, 40, Look::SpeakerOn},
    {Kind::Bitmap, "SPK_OFF", 32, 40, Look::SpeakerOff},
    {Kind::Bitmap, "SUB_ON", 40, 36, Look::SubwooferOn},
    {Kind::Bitmap, "SUB_OFF", 40, 36, Look::SubwooferOff},
    {Kind::Bitmap, "HP_LEFT_ON", 24, 40, Look::HeadphoneLeftOn},
    {Kind::Bitmap, "HP_LEFT_OFF", 24, 40, Look::HeadphoneLeftOff},
    {Kind::Bitmap, "HP_RIGHT_ON", 24, 40, Look::HeadphoneRightOn},
    {Kind::Bitmap, "HP_RIGHT_OFF", 24, 40, Look::HeadphoneRightOff},
    {Kind::Bitmap, "POWER_ENABLE", 64, 64, Look::PowerEnabled},
    {Kind::Bitmap, "POWER_DISABLE", 64, 64, Look::PowerDisabled},
    {Kind::Bitmap, "POWER_LEVEL_LOW", 120, 36, Look::PowerLevelLow},
    {Kind::Bitmap, "POWER_LEVEL_MID", 120, 36, Look::PowerLevelMid},
    {Kind::Bitmap, "POWER_LEVEL_HIGH", 120, 36, Look::PowerLevelHigh},
    {Kind::Bitmap, "POWER_BAR", 640, 6, Look::PowerBar},
    {Kind::Bitmap, "POWER_LEVEL_PANEL", 276, 96, Look::PowerLevelPanel},
    {Kind::Bitmap, "JS_WRONG", 20, 20, Look::WrongMark},

    // Numbered pictures. The 3D scenes fill the demo's scene bounds.
    {Kind::Jpeg, "2000", 366, 275, Look::SceneMusicFront},
    {Kind::Jpeg, "2002", 366, 275, Look::SceneBeeFront},
    {Kind::Jpeg, "2003", 366, 275, Look::SceneMusicTop},
    {Kind::Jpeg, "2005", 366, 275, Look::SceneBeeTop},
    // Background of every content page (the area below the menu).
    {Kind::Jpeg, "2009", 720, 410, Look::PageBackground},
    {Kind::Jpeg, "2010", 300, 110, Look::UajOption},
    {Kind::Jpeg, "2011", 300, 110, Look::UajInformation},
    {Kind::Jpeg, "2013", 320, 280, Look::SpeakerRoom},
    // Connection guide: background (normal and wide), connectors, marks and verdicts.
    {Kind::Jpeg, "2016", 600, 430, Look::GuideBackground},
    {Kind::Jpeg, "2059", 760, 430, Look::GuideBackground},
    {Kind::Jpeg, "2017", 64, 48, Look::GuideConnector, kJackGreen},
    {Kind::Jpeg, "2018", 64, 48, Look::GuideUioAuto},
    {Kind::Jpeg, "2019", 64, 48, Look::GuideHeadphoneJack, kJackGreen},
    {Kind::Jpeg, "2020", 64, 48, Look::GuideConnector, kJackBlack},
    {Kind::Jpeg, "2021", 64, 48, Look::GuideConnector, kJackOrange},
    {Kind::Jpeg, "2022", 64, 48, Look::GuideConnector, kJackBlue},
    {Kind::Jpeg, "2023", 64, 48, Look::GuideConnector, kJackPink},
    {Kind::Jpeg, "2024", 64, 48, Look::GuideConnector, kJackGray},
    {Kind::Jpeg, "2025", 48, 48, Look::MarkUnknown},
    {Kind::Jpeg, "2029", 48, 48, Look::MarkPowerSpeaker},
    {Kind::Jpeg, "2030", 48, 48, Look::MarkNotConnected},
    {Kind::Jpeg, "2031", 48, 48, Look::MarkMicrophone},
    {Kind::Jpeg, "2032", 48, 48, Look::MarkLineDevice},
    {Kind::Jpeg, "2033", 48, 48, Look::MarkHeadphone},
    {Kind::Jpeg, "2026", 24, 24, Look::VerdictRight},
    {Kind::Jpeg, "2028", 24, 24, Look::VerdictWrong},
    // What a jack-sense run found on a jack.
    {Kind::Jpeg, "2035", 128, 96, Look::SenseHeadphone},
    {Kind::Jpeg, "2036", 128, 96, Look::SenseNoSignal},
    {Kind::Jpeg, "2037", 128, 96, Look::SenseMicrophone},
    {Kind::Jpeg, "2038", 128, 96, Look::SenseLineDevice},
    {Kind::Jpeg, "2039", 128, 96, Look::SenseNothing},
    {Kind::Jpeg, "2040", 128, 96, Look::SenseUnknown},
    {Kind::Jpeg, "2041", 128, 96, Look::SensePowerSpeaker},
    // Microphone page illustrations; the microphone is 40 wide (mono) or 80 wide (stereo).
    {Kind::Jpeg, "2075", 260, 150, Look::MicOutlookBeamMono},
    {Kind::Jpeg, "2076", 260, 150, Look::MicOutlookBeamStereo},
    {Kind::Jpeg, "2083", 260, 150, Look::MicOutlookOff},
    {Kind::Jpeg, "2077", 90, 110, Look::EchoLeftOff},
    {Kind::Jpeg, "2078", 90, 110, Look::EchoLeftOn},
    {Kind::Jpeg, "2084", 90, 110, Look::EchoRightOn},
    {Kind::Jpeg, "2085", 90, 110, Look::EchoRightOff},
    {Kind::Jpeg, "2080", 40, 60, Look::MicMono},
    {Kind::Jpeg, "2086", 80, 60, Look::MicStereo},
    {Kind::Jpeg, "2081", 110, 80, Look::NoiseOff},
    {Kind::Jpeg, "2082", 110, 80, Look::NoiseOn},
    {Kind::Jpeg, "2087", 110, 80, Look::TalkOff},
    {Kind::Jpeg, "2088", 110, 80, Look::TalkOn},
    // Our own numbers: menu backgrounds, the KX sound-effect background and the S/PDIF-out
    // picture of KX board 0x2A0F.
    {Kind::Jpeg, "2090", 720, 130, Look::MenuBackground},
    {Kind::Jpeg, "2091", 720, 130, Look::KxMenuBackground},
    {Kind::Jpeg, "2093", 720, 410, Look::KxEffectBackground},
    {Kind::Jpeg, "2094", 75, 40, Look::KxSpdifOut, kJackBlack},
};
// clang-format on

inline std::span<const Picture> AllPictures() {
    return kPictures;
}

// The folder of the resource path for a kind: ":/res/<folder>/<name>".
constexpr std::string_view Folder(Kind kind) {
    switch (kind) {
    case Kind::Bitmap:
        return "BITMAP";
    case Kind::Icon:
        return "ICON";
    case Kind::Jpeg:
        return "RCDATA";
    }
    return {};
}

} // namespace pictures
