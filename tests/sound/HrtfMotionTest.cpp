// The 3D demo's paths: where each timer step puts the sound and its picture, how the insect's
// height wanders, and what a dragged picture stands for.
#include "sound/HrtfMotion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace sound::hrtf;

constexpr double kTolerance = 1e-6;

void ExpectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kTolerance) << what;
    EXPECT_NEAR(got.y, want.y, kTolerance) << what;
    EXPECT_NEAR(got.z, want.z, kTolerance) << what;
}

// The timer paths after `steps` steps from Play (which sets the angle to 357 and steps once).
struct StepCase {
    Path path;
    int steps;
    int elevation; // the insect's height at that step (set, not stepped)
    Vec3 position;
    Box picture;
};

const double r = kRadius, d = std::sqrt(0.5) * kRadius;
const StepCase kStepCases[] = {
    // Straight ahead: the smallest picture, just right of the middle (it is drawn a little
    // further on).
    {Path::Horizontal, 1, 0, {0, 0, r}, {488, 149, 24, 24}},
    {Path::Horizontal, 31, 0, {r, 0, 0}, {583, 131, 61, 61}},
    {Path::Horizontal, 61, 0, {0, 0, -r}, {441, 114, 95, 95}},
    {Path::Horizontal, 91, 0, {-r, 0, 0}, {346, 132, 58, 58}},
    {Path::Horizontal, 121, 0, {0, 0, r}, {488, 149, 24, 24}},
    // In the upright circle the picture keeps one size.
    {Path::Vertical, 1, 0, {0, r, 0}, {470, 31, 60, 60}},
    {Path::Vertical, 31, 0, {r, 0, 0}, {584, 136, 60, 60}},
    {Path::Vertical, 61, 0, {0, -r, 0}, {459, 231, 60, 60}},
    // The insect: the horizontal circle at the height its elevation gives.
    {Path::Insect, 1, 180, {0, -r, r}, {488, 248, 24, 24}},
    {Path::Insect, 46, 60, {d, r / 2, -d}, {532, 73, 86, 86}},
};

TEST(HrtfMotion, TimerStepsPlaceTheSoundAndItsPicture) {
    const Scene scene;
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(::testing::Message()
                     << "path " << static_cast<int>(c.path) << " step " << c.steps);
        Motion m;
        m.angle = 357;
        for (int i = 0; i < c.steps; ++i)
            Advance(m, 5); // a step of 0 at each multiple of 10
        m.elevation = c.elevation;
        const PathPoint p = TimerPathPoint(c.path, m);
        ExpectNear(p.position, c.position, "position");
        const Box b = MovingPicture(scene, p.velocity);
        EXPECT_EQ(b.left, c.picture.left);
        EXPECT_EQ(b.top, c.picture.top);
        EXPECT_EQ(b.width, c.picture.width);
        EXPECT_EQ(b.height, c.picture.height);
        // On the circles the velocity is the point 0.05 radians further on.
        if (c.path != Path::Insect) {
            const double dx = p.velocity.x - p.position.x, dy = p.velocity.y - p.position.y,
                         dz = p.velocity.z - p.position.z;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 2 * r * std::sin(0.025), 1e-9);
        }
    }
}

TEST(HrtfMotion, TheAngleGoesRoundInStepsOfThree) {
    Motion m;
    m.angle = 357;
    Advance(m, 0);
    EXPECT_EQ(m.angle, 0);
    for (int i = 0; i < 120; ++i)
        Advance(m, 0);
    EXPECT_EQ(m.angle, 0) << "120 steps make one turn";
}

// The insect's height: a new step from the random value at each angle that is a multiple of 10,
// turned back above 350 and below 10 degrees.
struct ElevationCase {
    int angle, elevation, step;
    unsigned random;
    int elevationAfter, stepAfter;
};

const ElevationCase kElevationCases[] = {
    {27, 100, 5, 0, 95, -5},   // angle 30: random 0 gives -5
    {27, 100, 5, 10, 105, 5},  // random 10 gives +5
    {27, 100, 5, 16, 100, 0},  // random 16: 16 % 11 - 5 = 0
    {0, 100, 4, 0, 104, 4},    // angle 3: the step stays
    {57, 348, 5, 10, 353, -5}, // over 350: back down
    {57, 12, -5, 0, 7, 5},     // under 10: back up
    {0, 350, 0, 0, 350, 0},    // exactly 350 stays
    {357, 9, -4, 6, 10, 1},    // angle 0: random 6 gives +1; 10 is not under 10
};

TEST(HrtfMotion, TheInsectsHeightBouncesBetweenTenAndThreeHundredFifty) {
    for (const ElevationCase& c : kElevationCases) {
        SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " elevation " << c.elevation);
        Motion m{c.angle, c.elevation, c.step};
        Advance(m, c.random);
        EXPECT_EQ(m.elevation, c.elevationAfter);
        EXPECT_EQ(m.elevationStep, c.stepAfter);
    }
    // Left to run, it stays within two steps of the bounds (a new random step may still point
    // outwards once).
    Motion m;
    unsigned seed = 1;
    for (int i = 0; i < 10000; ++i) {
        seed = seed * 1103515245u + 12345u;
        Advance(m, seed >> 16);
        ASSERT_GE(m.elevation, 0);
        ASSERT_LE(m.elevation, 360);
    }
}

// A dragged picture (20 x 20) stands for a point: its centre's distance from the scene's centre
// (495, 161), 120 pixels across and 100 pixels up per radius.
struct ManualCase {
    Path path;
    int left, top;
    Vec3 vector;
};

const ManualCase kManualCases[] = {
    {Path::ManualHorizontal, 485, 151, {0, 0, 0}},
    {Path::ManualHorizontal, 605, 151, {r, 0, 0}},
    {Path::ManualHorizontal, 485, 51, {0, 0, r}}, // up the top view is ahead
    {Path::ManualHorizontal, 365, 241, {-r, 0, -0.45}},
    {Path::ManualVertical, 485, 51, {0, r, 0}},
    {Path::ManualVertical, 313, 279, {-172 * r / 120, -0.64, 0}},
};

TEST(HrtfMotion, ADraggedPictureStandsForThePointUnderItsCentre) {
    const Scene scene;
    for (const ManualCase& c : kManualCases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top);
        ExpectNear(ManualVector(c.path, scene, {c.left, c.top, 20, 20}), c.vector, "vector");
    }
}

// The mouse at (x, y) of the picture becomes its centre; the move is made only inside the scene,
// never onto its top or left edge.
struct DragCase {
    Box from;
    int x, y;
    bool allowed;
    Box to;
};

const DragCase kDragCases[] = {
    {{485, 151, 20, 20}, 15, 10, true, {490, 151, 20, 20}},
    {{315, 151, 20, 20}, 8, 10, true, {313, 151, 20, 20}},
    {{315, 151, 20, 20}, 7, 10, false, {312, 151, 20, 20}},  // onto the left edge
    {{485, 27, 20, 20}, 10, 7, false, {485, 24, 20, 20}},    // onto the top edge
    {{655, 151, 20, 20}, 13, 10, true, {658, 151, 20, 20}},  // flush with the right edge
    {{655, 151, 20, 20}, 14, 10, false, {659, 151, 20, 20}}, // past it
    {{485, 276, 20, 20}, 10, 13, true, {485, 279, 20, 20}},  // flush with the bottom
    {{485, 276, 20, 20}, 10, 14, false, {485, 280, 20, 20}},
    {{485, 151, 20, 20}, -4000, 9000, false, {-3525, 9141, 20, 20}}, // far outside
};

TEST(HrtfMotion, DragsStayInsideTheScene) {
    const Scene scene;
    for (const DragCase& c : kDragCases) {
        SCOPED_TRACE(::testing::Message()
                     << c.from.left << "," << c.from.top << " + " << c.x << "," << c.y);
        const Box to = DragTarget(c.from, c.x, c.y);
        EXPECT_EQ(to.left, c.to.left);
        EXPECT_EQ(to.top, c.to.top);
        EXPECT_EQ(DragAllowed(scene, to), c.allowed);
    }
}

} // namespace
