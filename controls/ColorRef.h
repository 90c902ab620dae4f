#pragma once
// Colours as the pages write them: Windows colour values hold blue, green and red from the high
// byte down (0xFF0000 is pure blue, 255 pure red).
#include <QColor>

#include <cstdint>

namespace controls {

inline QColor FromColorRef(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

inline std::uint32_t ToColorRef(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

// Captions of disabled controls.
inline constexpr std::uint32_t kDisabledCaption = 0x808080;

} // namespace controls
