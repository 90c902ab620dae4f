/*
 * Reads, writes, formats and maps to the track bar the values behind the editor's rows.
 * ListenerValue and RecordValue fetch a row's value from the listener block or the reverb record,
 * and SetRecordValue stores one back. FormatValue renders a value for the list. TrackPosition and
 * ValueAt convert between a value and a position 0..kTrackBarMax, and TrackPosition checks its
 * answer against ValueAt so that a value survives the round trip.
 */
#include "effects/EnvEditorTables.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace effects {

// Property p sits 4*(p-2) bytes into the block, so property 12 is read at byte 40. Properties 2,
// 3, 7 and 9 are read as signed integers, 11 and 15 as unsigned, and the rest as floats; any id
// outside 2..15 gives 0.
double ListenerValue(const driver::EaxListenerBlock& block, std::uint32_t property) {
    if (property < 2 || property > 15)
        return 0;
    const std::size_t offset = 4 * (property - 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&block) + offset;
    switch (property) {
    case 2:
    case 3:
    case 7:
    case 9: {
        std::int32_t v;
        std::memcpy(&v, bytes, 4);
        return v;
    }
    case 11:
    case 15: {
        std::uint32_t v;
        std::memcpy(&v, bytes, 4);
        return v;
    }
    default: {
        float v;
        std::memcpy(&v, bytes, 4);
        return v;
    }
    }
}

double RecordValue(const driver::ReverbSettings& r, std::uint32_t field) {
    switch (field) {
    case 0:
        return r.room;
    case 1:
        return r.roomHF;
    case 2:
        return r.roomRolloffFactor;
    case 3:
        return r.decayTime;
    case 4:
        return r.decayHFRatio;
    case 5:
        return r.reflections;
    case 6:
        return r.reflectionsDelay;
    case 7:
        return r.reverb;
    case 8:
        return r.reverbDelay;
    case 9:
        return r.diffusion;
    case 10:
        return r.density;
    case 11:
        return r.hfReference;
    default:
        return 0;
    }
}

void SetRecordValue(driver::ReverbSettings& r, std::uint32_t field, double value) {
    // Integer fields take the value cut toward zero, so -3333.7 is stored as -3333, float fields
    // keep it in single precision, and an unknown field changes nothing.
    const auto whole = static_cast<std::int32_t>(value);
    const auto number = static_cast<float>(value);
    switch (field) {
    case 0:
        r.room = whole;
        break;
    case 1:
        r.roomHF = whole;
        break;
    case 2:
        r.roomRolloffFactor = number;
        break;
    case 3:
        r.decayTime = number;
        break;
    case 4:
        r.decayHFRatio = number;
        break;
    case 5:
        r.reflections = whole;
        break;
    case 6:
        r.reflectionsDelay = number;
        break;
    case 7:
        r.reverb = whole;
        break;
    case 8:
        r.reverbDelay = number;
        break;
    case 9:
        r.diffusion = number;
        break;
    case 10:
        r.density = number;
        break;
    case 11:
        r.hfReference = number;
        break;
    default:
        break;
    }
}

QString FormatValue(const EditorRow& row, double value) {
    const QString unit =
        QString::fromUtf8(row.suffix.data(), static_cast<qsizetype>(row.suffix.size()));
    if (!std::isfinite(value))
        return QStringLiteral("?") + unit;
    if (std::fabs(value) > 1e15) // far outside any limit, from a driver's nonsense
        return QString::number(value, 'g', 6) + unit;
    if (row.kind == ValueKind::Integer)
        return QString::number(static_cast<long long>(std::trunc(value))) + unit;
    // Rounded to the row's significant digits first, as the number format does.
    char rounded[64];
    // On the HF Reference row (5 significant digits, 1 decimal), 12345.67 becomes 12346 here.
    // Clearing OmitGroupSeparator then makes toString group the thousands, giving for example
    // "12,346.0 Hz" in an English locale.
    std::snprintf(rounded, sizeof rounded, "%.*g", row.precision, value);
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(std::strtod(rounded, nullptr), 'f', row.decimals) + unit;
}

int TrackPosition(const EditorRow& row, double value) {
    // On Room (-10000..0), the value -5000 gives 5000 * 30000 / 10000 = 15000. A zero-width range
    // gives a non-finite position and so 0.
    const double position = (value - row.minimum) * kTrackBarMax / (row.maximum - row.minimum);
    if (!std::isfinite(position))
        return 0;
    // A value the track bar set comes back a hair below its step once kept in single
    // precision; truncating that would walk the bar down one step per selection.
    constexpr double kSinglePrecisionSlack = 0.005;
    int p = static_cast<int>(
        std::clamp(std::trunc(position + kSinglePrecisionSlack), 0.0, double{kTrackBarMax}));
    // On the Reverb row (-10000..2000, 0.4 per step), the value 1 gives position 25002, whose
    // value 0.8 truncates to 0. The search below tries 25001 (0.4, so 0) and then 25003 (1.2, so
    // 1), and returns 25003. If no position within four steps matches, p stands.
    if (row.kind != ValueKind::Integer || ValueAt(row, p) == std::trunc(value))
        return p;
    // Whole values are cut toward zero, so the position found may give the next value: take the
    // nearest one that gives this value back.
    for (int step = 1; step <= 4; ++step)
        for (int near : {p - step, p + step})
            if (near >= 0 && near <= kTrackBarMax && ValueAt(row, near) == std::trunc(value))
                return near;
    return p;
}

double ValueAt(const EditorRow& row, int position) {
    double value = row.minimum + (row.maximum - row.minimum) * position / kTrackBarMax;
    if (row.kind == ValueKind::Integer)
        value = std::trunc(value);
    // On the air absorption row (-100..0), position 29800 gives about -0.67, which is above -1 and
    // so becomes -0.001.
    if (row.snapsNearZero && value > -1.0)
        value = -0.001;
    return value;
}

} // namespace effects
