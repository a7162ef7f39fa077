// Sine and cosine of whole degrees from tables, and a cheap atan2, for the
// particle factories that need an angle per particle.
#pragma once

namespace E2 {

// The table entry for degrees normalised into 0..359 (-90 reads 270).
float sin_deg(int degrees);
float cos_deg(int degrees);

// atan2 in radians to within about 0.07; exact at the axes and diagonals.
float fast_atan2(float y, float x);

}  // namespace E2
