// Self-animating particles: sparks behind moving letters, glitter round
// hovered buttons, the pieces of a found word. Motion is closed-form from
// start, velocity, acceleration and age; colour, alpha and scale are
// tweened over the lifetime. Many are made and freed every frame, so they
// live in the small-object pool.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdio>

#include "engine/gfx/Colour.h"
#include "engine/platform/Vec2.h"

namespace E2 {

class ParticleBase {
public:
    ParticleBase() : alive(1) {}
    virtual ~ParticleBase() = default;
    virtual void tick(Uint32 now, Uint32 dt) = 0;
    virtual void display(SDL_Surface* screen) = 0;
    // The fixed 50-byte record: a tag, the four points and the alive flag.
    virtual bool save(std::FILE* f);
    virtual bool load(std::FILE* f);

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    ParticleBase* next = nullptr;  // the owning engine's list
    Uint32 lifetime_ms = 0;
    Uint32 age_ms = 0;
    Uint16 phase = 0;  // free for a subclass's own state
    Vec2<int> start;
    Vec2<int> velocity;      // pixels per second
    Vec2<int> acceleration;  // pixels per second squared
    Vec2<int> position;      // rewritten each time it is drawn
    unsigned alive : 1;
};

class Particle : public ParticleBase {
public:
    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;

    // Where the particle stands at its current age.
    Vec2<int> position_at_age() const;

    Colour colour_from = 0xFFFFFFFF;
    Colour colour_to = 0x000000FF;
    Uint16 image = 0;  // index into particle_images
    Uint8 alpha_from = 255;
    Uint8 alpha_to = 0;
    Vec2<int> scale_from{2048, 2048};  // 2048 is natural size
    Vec2<int> scale_to{2048, 2048};
    int blit_kind = 1;
    int blit_mode = 16;
};

class ParticleEmitter : public ParticleBase {
public:
    void tick(Uint32, Uint32) override {}
    void display(SDL_Surface*) override {}
};

}  // namespace E2
