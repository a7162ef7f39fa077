/*
 * While the button is enabled and hovered or pressed, each tick adds new particles to the engine,
 * which owns and ages them. As soon as that stops, or the effect is switched off, the engine is
 * emptied at once. The particles are drawn before the button, so its image lies over them.
 */
#include "engine/sprites/ParticleButton.h"

#include <algorithm>

#include "engine/core/EffectsLevel.h"
#include "engine/gfx/BlitJob.h"
#include "engine/platform/RandomFraction.h"
#include "engine/sprites/RandomVec2.h"

namespace {

constexpr Uint16 kButtonParticleImage = 2;
constexpr int kHalfBox = 32;

bool inside(const E2::Rect<int>& r, int px, int py) {
    return r.x <= px && px < r.x + r.w && r.y <= py && py < r.y + r.h;
}

}  // namespace

void ButtonParticle::tick(Uint32 now, Uint32 dt) {
    E2::Particle::tick(now, dt);
    // Two opposite corners are enough, since both shapes are upright rectangles.
    if (!inside(rect, position.x - kHalfBox, position.y - kHalfBox) ||
        !inside(rect, position.x + kHalfBox, position.y + kHalfBox))
        alive = 0;
}

unsigned ParticleButton::emit_count(float rate, Uint32 dt) {
    dt = std::min(dt, kEmitCapMs);
    // The fraction is dropped: rate 0.5 and 16 ms give 0.5 * 1.6 + 0.5 = 1.3, so 1, while 500 ms
    // counts as 100 and gives 5.
    const auto n = static_cast<unsigned>(rate * (static_cast<float>(dt) / 10.0f) + rate);
    return std::max(n, 1u);
}

void ParticleButton::on_state_changed(int old_state) { ButtonSprite::on_state_changed(old_state); }

void ParticleButton::display(SDL_Surface* screen) {
    engine.display(screen);
    ButtonSprite::display(screen);
}

void ParticleButton::tick(Uint32 now, Uint32 dt) {
    Sprite::tick(now, dt);
    state_ms += dt;
    // Comes before emit: ButtonParticle::tick judges the position that display writes, so a new
    // particle has to be drawn before its first tick.
    engine.tick(now, dt);
    const bool hovered = state == over || state == down;
    if (is_enabled() && hovered && effects_button_particles())
        emit(emit_count(effects_button_particle_rate(), dt));
    else
        engine.clear();
}

void ParticleButton::emit(unsigned n) {
    E2::RandomVec2InEllipse<int> spread(90, 10);
    for (unsigned i = 0; i < n; ++i) {
        auto* p = new ButtonParticle;
        p->rect = get_rect();
        const float r = E2::random_fraction();
        // Between 1000 and 2000 ms: a fraction of 0.5 gives 2 * 750 = 1500.
        p->lifetime_ms = 2 * std::min(500 + static_cast<Uint32>(500.0f * r), 1000u);
        p->image = kButtonParticleImage;
        p->alpha_from = 255;
        p->alpha_to = 0;
        p->blit_kind = BlitJob::surf;
        p->blit_mode = BlitJob::additive;
        const E2::Vec2<int> v = spread();
        // Mostly sideways: up to 180 pixels per second across but only 20 up or down.
        p->velocity = E2::Vec2<int>(2 * v.x, 2 * v.y);
        p->start = E2::Vec2<int>(p->rect.x + p->rect.w / 2, p->rect.y + p->rect.h / 2);
        engine.add(p);
    }
}
