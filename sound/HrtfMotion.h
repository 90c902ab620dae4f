#pragma once
// Where the 3D demo's sound is: the five paths around the listener's head, the moving picture
// drawn for the timer paths, and the position a dragged picture stands for. Coordinates are the
// sound system's (x right, y up, z ahead of the listener, head-relative); the radius of every
// path is 0.5. Picture positions are pixels of the page.
#include <cstdint>

namespace sound::hrtf {

inline constexpr double kRadius = 0.5;

enum class Path : int {
    Horizontal = 0,
    Vertical = 1,
    Insect = 2,
    ManualHorizontal = 3, // seen from above: left/right and ahead/behind
    ManualVertical = 4,   // seen from the front: left/right and up/down
};
inline constexpr int kPathCount = 5;
inline constexpr bool OnTimer(Path p) {
    return p == Path::Horizontal || p == Path::Vertical || p == Path::Insect;
}

// The scene picture's bounds on the page.
struct Scene {
    int left = 312, top = 24, width = 366, height = 275;
    int CentreX() const { return left + width / 2; }
    int CentreY() const { return top + height / 2; }
};

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// The timer paths' state: the angle around the head and the insect's elevation, in degrees.
struct Motion {
    int angle = 0;         // 0..357 in steps of 3
    int elevation = 0;     // the insect's height angle
    int elevationStep = 5; // its change per step
};

// One timer step. `random` is the generator's next value after reseeding with the time in
// seconds; it is used when the new angle is a multiple of 10.
void Advance(Motion& m, unsigned random);

// The position and the velocity (the position 0.05 radians further on) of a timer path.
struct PathPoint {
    Vec3 position, velocity;
};
PathPoint TimerPathPoint(Path path, const Motion& m);

// The moving picture: a square that grows as the sound comes nearer the viewer.
struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};
Box MovingPicture(const Scene& scene, const Vec3& velocity);

// The vector a dragged picture stands for, from its place on the scene (manual paths only).
Vec3 ManualVector(Path path, const Scene& scene, const Box& picture);

// Where a drag would put the picture: the mouse at (x, y) of the picture is its new centre.
Box DragTarget(const Box& picture, int x, int y);
// A drag is made only while the picture stays inside the scene, never touching its top or left
// edge.
bool DragAllowed(const Scene& scene, const Box& target);

} // namespace sound::hrtf
