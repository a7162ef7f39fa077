/*
 * Turns random fractions into whole-number points and vectors. The std::min caps keep a fraction
 * above the expected top from carrying a result past its range.
 */
#include "engine/sprites/RandomVec2.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/AngleTables.h"
#include "engine/platform/RandomFraction.h"

namespace E2 {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

Vec2<int> RandomVec2InRect<int>::operator()() {
    // Drawn in separate statements because the order in which call arguments are evaluated is not
    // fixed, and x must come first.
    const float r1 = random_fraction();
    const int dx = std::min(static_cast<int>(static_cast<float>(w) * r1), w);
    const float r2 = random_fraction();
    const int dy = std::min(static_cast<int>(static_cast<float>(h) * r2), h);
    return Vec2<int>(x + dx, y + dy);
}

Vec2<int> RandomVec2OnSegment<int>::operator()() {
    const float t = std::min(random_fraction(), 1.0f);
    return Vec2<int>(static_cast<int>(static_cast<float>(x0) + t * static_cast<float>(x1 - x0)),
                     static_cast<int>(static_cast<float>(y0) + t * static_cast<float>(y1 - y0)));
}

Vec2<int> RandomVec2InEllipse<int>::operator()() {
    const float a = std::min(2.0f * random_fraction() - 1.0f, 1.0f) * kTwoPi;
    // Each axis shrinks by its own fraction, and with neither above 1 the point stays within the
    // ellipse.
    const float s = std::min(random_fraction(), 1.0f);
    const float u = std::min(random_fraction(), 1.0f);
    const float sx = static_cast<float>(rx) * s;
    const float sy = static_cast<float>(ry) * u;
    return Vec2<int>(static_cast<int>(static_cast<double>(sx) * std::cos(static_cast<double>(a))),
                     static_cast<int>(static_cast<double>(sy) * std::sin(static_cast<double>(a))));
}

Vec2<float> RandomVec2InAngle<float>::operator()() {
    const float u = std::min(random_fraction() - 0.5f, 0.5f);
    // Up to half the spread to either side, in whole degrees: u = 0.25 with a spread of 1 radian
    // gives 14.
    const int d = static_cast<int>(std::roundf(u * spread * kDegreesPerRadian));
    const float c = cos_deg(d), s = sin_deg(d);
    // A d of 90 turns (1, 0) into (0, -1), which is upwards on the screen.
    return Vec2<float>(std::roundf(c * x + s * y), std::roundf(-s * x + c * y));
}

}  // namespace E2
