#pragma once
// Colours of the program's skin and of the audio jacks, as 0xRRGGBB. The picture generator paints
// with them and the controls draw their captions with the text colours.
#include <cstdint>

namespace pictures {

using Rgb = std::uint32_t;

// Skin: deep blue frame and menu, brushed silver pages.
inline constexpr Rgb kNavyDeep = 0x081327;
inline constexpr Rgb kNavy = 0x112750;
inline constexpr Rgb kBlueMid = 0x1f4c8f;
inline constexpr Rgb kBlueLight = 0x5d8fd6;
inline constexpr Rgb kAccent = 0x46b8ff;
inline constexpr Rgb kGlow = 0x9be3ff;
inline constexpr Rgb kSilverLight = 0xf1f4f8;
inline constexpr Rgb kSilver = 0xd3dae3;
inline constexpr Rgb kSilverMid = 0xaeb8c6;
inline constexpr Rgb kSilverDark = 0x7b8798;
inline constexpr Rgb kInk = 0x13203a;
inline constexpr Rgb kLampOn = 0x4cff9a;
inline constexpr Rgb kAlert = 0xe23b3b;
inline constexpr Rgb kOk = 0x2fb350;

// Jack colours (the colour field of a pin's configuration word, plus the RCA socket colours).
inline constexpr Rgb kJackBlack = 0x262626;
inline constexpr Rgb kJackGray = 0x8d939b;
inline constexpr Rgb kJackBlue = 0x2f6fd6;
inline constexpr Rgb kJackGreen = 0x3fae3f;
inline constexpr Rgb kJackRed = 0xd63a2f;
inline constexpr Rgb kJackOrange = 0xf08a1c;
inline constexpr Rgb kJackYellow = 0xf2d21b;
inline constexpr Rgb kJackPurple = 0x8d4fc8;
inline constexpr Rgb kJackPink = 0xf27fb2;
inline constexpr Rgb kJackWhite = 0xf2f2f2;
inline constexpr Rgb kJackBrown = 0x8a5a2b;
inline constexpr Rgb kJackSkin = 0xe8b98a;

} // namespace pictures
