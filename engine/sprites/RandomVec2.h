// Random points and vectors for particles: start points in a rectangle or
// on a segment, offsets in an ellipse, directions within an angle. Each
// draws fresh random fractions in a fixed order, so a seeded run repeats.
#pragma once

#include "engine/platform/Vec2.h"

namespace E2 {
namespace util {

template <typename T>
class Factory {
public:
    virtual ~Factory() = default;
    virtual T operator()() = 0;
};

}  // namespace util

template <typename T>
class Vec2Factory : public util::Factory<Vec2<T>> {};

template <typename T>
class RandomVec2InRect;
template <>
class RandomVec2InRect<int> : public Vec2Factory<int> {
public:
    RandomVec2InRect(int x, int y, int w, int h) : x(x), y(y), w(w), h(h) {}
    Vec2<int> operator()() override;
    int x, y, w, h;
};

template <typename T>
class RandomVec2OnSegment;
template <>
class RandomVec2OnSegment<int> : public Vec2Factory<int> {
public:
    RandomVec2OnSegment(int x0, int y0, int x1, int y1) : x0(x0), y0(y0), x1(x1), y1(y1) {}
    Vec2<int> operator()() override;
    int x0, y0, x1, y1;
};

template <typename T>
class RandomVec2InEllipse;
template <>
class RandomVec2InEllipse<int> : public Vec2Factory<int> {
public:
    RandomVec2InEllipse(int rx, int ry) : rx(rx), ry(ry) {}
    Vec2<int> operator()() override;
    int rx, ry;
};

template <typename T>
class RandomVec2InAngle;
template <>
class RandomVec2InAngle<float> : public Vec2Factory<float> {
public:
    RandomVec2InAngle(float x, float y, float spread) : x(x), y(y), spread(spread) {}
    Vec2<float> operator()() override;
    float x, y, spread;  // the base vector; the spread in radians
};

}  // namespace E2
