// The owner of a list of particles: ticks and draws them and deletes the
// dead. The newest particle is drawn first, so older ones lie over it.
#pragma once

#include "engine/sprites/Particle.h"

namespace E2 {

class ParticleEngine {
public:
    ParticleEngine() = default;
    virtual ~ParticleEngine();
    ParticleEngine(const ParticleEngine&) = delete;
    ParticleEngine& operator=(const ParticleEngine&) = delete;

    virtual void display(SDL_Surface* screen);
    virtual void tick(Uint32 now, Uint32 dt);
    // Takes ownership; null is ignored.
    virtual void add(Particle* p);
    virtual void clear();
    virtual bool is_empty() const { return head == nullptr; }

    ParticleBase* front() const { return head; }

private:
    ParticleBase* head = nullptr;
};

}  // namespace E2
