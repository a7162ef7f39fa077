#include "game/play/WordParticle.h"

#include <algorithm>
#include <cstdlib>

#include "engine/sprites/ParticleImages.h"
#include "game/play/PlayField.h"

namespace {

// Before its end the first flight hands over to the final one, which then
// lasts exactly this long.
constexpr Uint32 final_flight_ms = 500;
constexpr Uint32 final_flight_lead_ms = 1000;
constexpr int bend = 500;  // pixels per second squared

}  // namespace

WordParticle::~WordParticle() { mark_cell(); }

void WordParticle::tick(Uint32 now, Uint32 dt) {
    if (phase == first_flight) {
        if (age_ms + final_flight_lead_ms >= lifetime_ms) {
            start_final_flight();
            return;
        }
    } else if (age_ms + dt >= lifetime_ms) {
        mark_cell();
    }
    E2::Particle::tick(now, dt);
}

void WordParticle::start_final_flight() {
    // Where it was last drawn: the display computes the same point from
    // the same age, and this one is right also for a particle never drawn.
    const E2::Vec2<int> here = position_at_age();
    age_ms = 0;
    lifetime_ms = final_flight_ms;
    const int s = std::rand() > 1073741822 ? -bend : bend;
    start = here;
    const float dx = static_cast<float>(target.x - start.x);
    const float dy = static_cast<float>(target.y - start.y);
    // With this velocity and an acceleration of (s, s) the parabola ends on
    // the target exactly when the flight's 500 ms are up; s bends it to
    // one side or the other.
    const float ms = static_cast<float>(final_flight_ms);
    const float sf = static_cast<float>(s);
    velocity = E2::Vec2<int>(static_cast<int>(dx * 1000.0f / ms - 500.0f * sf / 2000.0f),
                             static_cast<int>(dy * 1000.0f / ms - 500.0f * sf / 2000.0f));
    acceleration = E2::Vec2<int>(s, s);
    scale_to = E2::Vec2<int>(scale_from.x / 3, scale_from.y / 3);
    phase = final_flight;
}

void WordParticle::mark_cell() {
    if (row < 0 || row >= found_letter_rows || column < 0 || column >= found_letter_columns) return;
    std::uint8_t& cell = found_letter_alpha[row][column];
    if (cell == 0) cell = 1;
}

int word_particle_image(int length, int sign) {
    return std::max(0, std::min(length + 1 + sign, kParticleImageCount - 1));
}
