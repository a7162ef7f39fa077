// A button that sprays glitter from its centre while the pointer is over
// it: the main menu's buttons.
#pragma once

#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/Particle.h"
#include "engine/sprites/ParticleEngine.h"

// Lives while a 64 x 64 box round it fits inside its button.
class ButtonParticle : public E2::Particle {
public:
    void tick(Uint32 now, Uint32 dt) override;
    E2::Rect<int> rect;
};

class ParticleButton : public ButtonSprite {
public:
    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;
    void on_state_changed(int old_state) override;

    // How many particles a frame of dt ms makes at the given rate factor.
    // Long frames (an iconified window, a stalled machine) are counted as
    // kEmitCapMs so that one frame cannot flood the engine.
    static unsigned emit_count(float rate, Uint32 dt);
    static constexpr Uint32 kEmitCapMs = 100;

    E2::ParticleEngine engine;

private:
    void emit(unsigned n);
};
