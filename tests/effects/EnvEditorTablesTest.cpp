// The editor's rows: track-bar positions and values convert both ways, and selecting a row again
// never walks its value away.
#include "effects/EnvEditorTables.h"
#include "effects/EnvironmentTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using effects::EditorRow;

// What the editor keeps: integers as int32, the rest in single precision.
double Kept(const EditorRow& row, double value) {
    // Integer rows pass through unchanged, and every other row is rounded through float. The round
    // trip then starts from the value the editor would actually store, not from the exact double.
    return row.kind == effects::ValueKind::Integer ? value : static_cast<float>(value);
}

TEST(EnvEditorTables, SelectingARowAgainKeepsItsValue) {
    // Positions are stepped by 7 over 0..kTrackBarMax on both row tables. One pass from position
    // to value to position may move p, through integer rounding or snapping, but a second pass
    // must land where the first one did, so reselecting a row never drifts.
    for (const auto* rows : {&effects::kListenerRows, &effects::kRecordRows})
        for (const EditorRow& row : *rows)
            for (int p = 0; p <= effects::kTrackBarMax; p += 7) {
                const int once = effects::TrackPosition(row, Kept(row, effects::ValueAt(row, p)));
                const int twice =
                    effects::TrackPosition(row, Kept(row, effects::ValueAt(row, once)));
                ASSERT_EQ(twice, once) << row.caption << " at " << p;
                // Only plain number rows without the near-zero snap must map back to exactly p.
                if (row.kind == effects::ValueKind::Number && !row.snapsNearZero) {
                    ASSERT_EQ(once, p) << row.caption;
                }
            }
}

TEST(EnvEditorTables, EdgeCases) {
    const EditorRow& room = effects::kRecordRows[0];
    // The room row maps position 15000 to -5000 and back again, the same pair that EnvEditorTest's
    // slider test relies on.
    EXPECT_EQ(effects::ValueAt(room, 15000), -5000);
    EXPECT_EQ(effects::TrackPosition(room, -5000), 15000);
    const EditorRow& air = effects::kListenerRows[5];
    ASSERT_TRUE(air.snapsNearZero);
    // On the air absorption row, 29700 still gives -1.0, while every position from 29701 to 30000
    // snaps to -0.001.
    for (int p : {29700, 29701, 29850, 30000})
        EXPECT_DOUBLE_EQ(effects::ValueAt(air, p), p == 29700 ? -1.0 : -0.001) << p;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN value lands on position 0, and values far outside the range clamp to the two ends.
    EXPECT_EQ(effects::TrackPosition(room, nan), 0);
    EXPECT_EQ(effects::TrackPosition(room, 1e300), effects::kTrackBarMax);
    EXPECT_EQ(effects::TrackPosition(room, -1e300), 0);
}

TEST(EnvEditorTables, RecordFieldsByRow) {
    driver::ReverbSettings r = effects::kEnvironmentPresets[16];
    // Each record row is read from preset 16 and written into a zeroed copy, and it must read back
    // unchanged from that copy.
    for (const EditorRow& row : effects::kRecordRows) {
        const double v = effects::RecordValue(r, row.property);
        driver::ReverbSettings copy{};
        effects::SetRecordValue(copy, row.property, v);
        EXPECT_EQ(effects::RecordValue(copy, row.property), v) << row.caption;
    }
    EXPECT_FLOAT_EQ(static_cast<float>(effects::RecordValue(r, 6)), 0.162f) << "reflections delay";
    driver::EaxListenerBlock b{};
    b.room = -1234;
    b.airAbsorptionHF = -5.5f;
    b.environmentSize = 7.5f;
    EXPECT_EQ(effects::ListenerValue(b, 2), -1234);
    EXPECT_FLOAT_EQ(static_cast<float>(effects::ListenerValue(b, 14)), -5.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(effects::ListenerValue(b, 12)), 7.5f);
    // A property number that no row uses reads as 0.
    EXPECT_EQ(effects::ListenerValue(b, 99), 0);
}

} // namespace
