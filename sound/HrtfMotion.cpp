/*
 * Computes where the demo's moving source is. Advance steps an angle and a wandering elevation
 * each tick, and TimerPathPoint turns them into a point on a circle of kRadius plus a velocity
 * point kAhead radians further on. MovingPicture maps that vector to an on-screen box. For manual
 * paths the other way round applies: DragTarget and DragAllowed move a dragged picture inside the
 * scene, and ManualVector turns its centre back into a vector.
 */
#include "sound/HrtfMotion.h"

#include <cmath>
#include <numbers>

namespace sound::hrtf {
namespace {

// The velocity is the position a little further along the path.
constexpr double kAhead = 0.05;

double Radians(int degrees) {
    return degrees * std::numbers::pi / 180.0;
}

int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

} // namespace

void Advance(Motion& m, unsigned random) {
    // Three degrees per tick wraps from 357 to 0, so the angle hits a multiple of 10 every 30
    // degrees and draws a new step of -5..5 there.
    m.angle += 3;
    if (m.angle >= 360)
        m.angle = 0;
    if (m.angle % 10 == 0)
        m.elevationStep = static_cast<int>(random % 11) - 5;
    m.elevation += m.elevationStep;
    // The insect turns back near the top and the bottom.
    if (m.elevation > 350)
        m.elevationStep = -5;
    else if (m.elevation < 10)
        m.elevationStep = 5;
}

PathPoint TimerPathPoint(Path path, const Motion& m) {
    const double t = Radians(m.angle), e = Radians(m.elevation);
    const double r = kRadius;
    switch (path) {
    case Path::Horizontal:
        return {{r * std::sin(t), 0, r * std::cos(t)},
                {r * std::sin(t + kAhead), 0, r * std::cos(t + kAhead)}};
    case Path::Vertical:
        return {{r * std::sin(t), r * std::cos(t), 0},
                {r * std::sin(t + kAhead), r * std::cos(t + kAhead), 0}};
    case Path::Insect:
        return {{r * std::sin(t), r * std::cos(e), r * std::cos(t)},
                {r * std::sin(t + kAhead), r * std::cos(e + kAhead), r * std::cos(t + kAhead)}};
    case Path::ManualHorizontal:
    case Path::ManualVertical:
        break;
    }
    // Manual paths get a zero point; their vector comes from ManualVector.
    return {};
}

Box MovingPicture(const Scene& scene, const Vec3& v) {
    const double r = kRadius;
    // Nearer (negative z) draws larger: z = -r gives 96 and z = r gives 24.
    const int size = Trunc((r - 0.6 * v.z) * 60.0 / r);
    Box box;
    box.width = box.height = size;
    box.left = Trunc(scene.left + (scene.width - size) / 2 + v.x * 120.0 / r);
    box.top = Trunc((r - v.z) + scene.top + (scene.height - size) / 2 - v.y * 100.0 / r);
    return box;
}

Vec3 ManualVector(Path path, const Scene& scene, const Box& picture) {
    const int dx = picture.left + picture.width / 2 - scene.CentreX();
    const int dy = picture.top + picture.height / 2 - scene.CentreY();
    const double u = dx * kRadius / 120.0, v = -dy * kRadius / 100.0;
    return path == Path::ManualHorizontal ? Vec3{u, 0, v} : Vec3{u, v, 0};
}

Box DragTarget(const Box& picture, int x, int y) {
    Box target = picture;
    target.left = picture.left + x - picture.width / 2;
    target.top = picture.top + y - picture.height / 2;
    return target;
}

bool DragAllowed(const Scene& scene, const Box& t) {
    return scene.left < t.left && scene.top < t.top &&
           t.left <= scene.left + scene.width - t.width &&
           t.top <= scene.top + scene.height - t.height;
}

} // namespace sound::hrtf
