/*
 * Holds its particles in a singly linked list threaded through their own next pointers, so a
 * particle can be in only one engine at a time.
 */
#include "engine/sprites/ParticleEngine.h"

namespace E2 {

ParticleEngine::~ParticleEngine() { clear(); }

void ParticleEngine::add(Particle* p) {
    if (!p) return;
    p->next = head;
    head = p;
}

void ParticleEngine::display(SDL_Surface* screen) {
    for (ParticleBase* p = head; p; p = p->next) p->display(screen);
}

void ParticleEngine::tick(Uint32 now, Uint32 dt) {
    for (ParticleBase* p = head; p; p = p->next) p->tick(now, dt);
    // Points at whichever pointer leads to p, so a dead head needs no case of its own.
    ParticleBase** link = &head;
    while (*link) {
        ParticleBase* p = *link;
        if (p->alive) {
            link = &p->next;
        } else {
            *link = p->next;
            delete p;
        }
    }
}

void ParticleEngine::clear() {
    while (head) {
        ParticleBase* p = head;
        // Read before the delete, which takes next with it.
        head = p->next;
        delete p;
    }
}

}  // namespace E2
