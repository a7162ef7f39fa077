/*
 * Answers sine and cosine queries from two 360-entry tables, filled the first time they are needed
 * and constant from then on. Angles are first reduced to 0..359, which keeps the index in range.
 * fast_atan2 uses no table; it approximates the angle with a single division.
 */
#include "engine/platform/AngleTables.h"

#include <array>
#include <cmath>

namespace E2 {

namespace {

using Table = std::array<float, 360>;

// Each entry is the double-precision value rounded once to float, so
// sin 30 and cos 60 are exactly 0.5.
Table make_table(double (*f)(double)) {
    Table t{};
    for (int i = 0; i < 360; ++i) t[i] = static_cast<float>(f(i * M_PI / 180.0));
    return t;
}

const Table& sin_table() {
    static const Table t = make_table([](double r) { return std::sin(r); });
    return t;
}

const Table& cos_table() {
    static const Table t = make_table([](double r) { return std::cos(r); });
    return t;
}

int normalised(int degrees) {
    // The remainder takes the sign of degrees: -450 leaves -90, which then becomes 270.
    const int d = degrees % 360;
    return d < 0 ? d + 360 : d;
}

}  // namespace

float sin_deg(int degrees) { return sin_table()[normalised(degrees)]; }

float cos_deg(int degrees) { return cos_table()[normalised(degrees)]; }

float fast_atan2(float y, float x) {
    constexpr float quarter_pi = 0.7853982f;
    constexpr float three_quarter_pi = 2.3561945f;
    // The small addend keeps the divisor above zero when x and y are both 0; r is then -1 and the
    // result pi/2.
    const float a = static_cast<float>(std::fabs(static_cast<double>(y)) + 1e-10);
    float angle;
    if (x >= 0.0f) {
        const float r = (x - a) / (x + a);
        angle = quarter_pi - quarter_pi * r;
    } else {
        const float r = (x + a) / (a - x);
        angle = three_quarter_pi - quarter_pi * r;
    }
    return y >= 0.0f ? angle : -angle;
}

}  // namespace E2
