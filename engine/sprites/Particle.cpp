#include "engine/sprites/Particle.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"
#include "engine/platform/BigEndianFile.h"
#include "engine/platform/Pool.h"
#include "engine/sprites/ParticleImages.h"

namespace E2 {

namespace {

const char kSaveTag[] = "ParticleBase";

Uint32 lerp_byte(Uint32 from, Uint32 to, float t) {
    const float v = std::floor(static_cast<float>(from) +
                               t * (static_cast<float>(to) - static_cast<float>(from)));
    return static_cast<Uint32>(v) & 0xFF;
}

// Each byte on its own, floored: not colour_lerp, which rounds.
Colour lerp_colour(Colour from, Colour to, float t) {
    Uint32 out = 0;
    for (int shift = 24; shift >= 0; shift -= 8)
        out |= lerp_byte((from.value >> shift) & 0xFF, (to.value >> shift) & 0xFF, t) << shift;
    return Colour(out);
}

// p = start + (v + a) / 1,000,000 with the velocity term from a
// single-precision product and the acceleration term halved toward zero.
// Long lives and strong pushes take both terms past 32 bits, so the sum is
// formed in double precision, exact for every position on or near a
// screen, and a particle pushed further stands far off every screen, kept
// far enough inside int that centring an image on it cannot overflow.
int axis_at(int start, int velocity, int acceleration, Uint32 age) {
    constexpr double far_away = 1 << 30;
    const double v = std::trunc(
        static_cast<double>(static_cast<float>(age) * 1000.0f * static_cast<float>(velocity)));
    const double a =
        std::trunc(static_cast<double>(acceleration) * static_cast<double>(age) * age / 2.0);
    const double p = static_cast<double>(start) + std::trunc((v + a) / 1000000.0);
    return static_cast<int>(std::max(-far_away, std::min(p, far_away)));
}

}  // namespace

void* ParticleBase::operator new(std::size_t size) { return pool_alloc(size); }
void ParticleBase::operator delete(void* p, std::size_t size) { pool_free(p, size); }

bool ParticleBase::save(std::FILE* f) {
    write_string(f, kSaveTag);
    write_vec2(f, start);
    write_vec2(f, velocity);
    write_vec2(f, acceleration);
    write_vec2(f, position);
    write_u8(f, alive ? 1 : 0);
    return true;
}

bool ParticleBase::load(std::FILE* f) {
    read_string(f);  // the tag is not checked
    read_vec2(f, start);
    read_vec2(f, velocity);
    read_vec2(f, acceleration);
    read_vec2(f, position);
    alive = read_u8(f) != 0 ? 1 : 0;
    return true;
}

void Particle::tick(Uint32, Uint32 dt) {
    if (!alive) return;
    age_ms += dt;
    if (age_ms > lifetime_ms) alive = 0;
}

Vec2<int> Particle::position_at_age() const {
    return Vec2<int>(axis_at(start.x, velocity.x, acceleration.x, age_ms),
                     axis_at(start.y, velocity.y, acceleration.y, age_ms));
}

void Particle::display(SDL_Surface*) {
    if (!alive || image >= kParticleImageCount) return;
    Surf* img = particle_images[image];
    if (!Surf::is_loaded(img)) return;

    // A particle of no lifetime stands at the end of its life: 0 / 0 would
    // feed NaN into the integer conversions below.
    const float t =
        lifetime_ms == 0 ? 1.0f : static_cast<float>(age_ms) / static_cast<float>(lifetime_ms);
    const float tc = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const Colour colour = lerp_colour(colour_from, colour_to, tc);
    const int alpha = static_cast<int>(lerp_byte(alpha_from, alpha_to, tc));
    position = position_at_age();

    const int sx = static_cast<int>(static_cast<float>(scale_from.x) +
                                    t * static_cast<float>(scale_to.x - scale_from.x));
    const int sy = static_cast<int>(static_cast<float>(scale_from.y) +
                                    t * static_cast<float>(scale_to.y - scale_from.y));
    const int w = img->width() * sx / 2048;
    const int h = img->height() * sy / 2048;
    // A job of size 0 would be read as the image's own size: a particle
    // scaled down to nothing must draw nothing instead.
    if (w <= 0 || h <= 0) return;
    BlitJobManager::instance().add(
        BlitJob(static_cast<uint32_t>(blit_kind), static_cast<uint32_t>(blit_mode), img,
                Rect<int>(position.x - w / 2, position.y - h / 2, w, h), colour, alpha));
}

}  // namespace E2
