/*
 * The timed effectors add each frame's dt to a running total and set done when their time is up. A
 * chain ticks only its front member, so no two members share a frame.
 */
#include "engine/sprites/SpriteEffector.h"

#include "engine/sprites/Sprite.h"

MoveToEffector::MoveToEffector(Sprite* target, const E2::Vec2<int>& dest, unsigned duration_ms)
    : SpriteEffector(target), start(target->get_position()), dest(dest), duration_ms(duration_ms) {}

void MoveToEffector::tick(Uint32, Uint32 dt) {
    if (done) return;
    elapsed_ms += dt;
    // Landing on dest directly avoids a rounded end point, and a duration of 0 leaves here before
    // the division below.
    if (elapsed_ms > duration_ms || duration_ms == 0) {
        target->set_position(dest);
        done = 1;
        return;
    }
    const float t = static_cast<float>(elapsed_ms) / static_cast<float>(duration_ms);
    const float x = static_cast<float>(start.x) + t * static_cast<float>(dest.x - start.x);
    const float y = static_cast<float>(start.y) + t * static_cast<float>(dest.y - start.y);
    // The cast drops the fraction: from 0 to 10 over 400 ms, 100 ms gives 2.5 and so x 2.
    target->set_position(E2::Vec2<int>(static_cast<int>(x), static_cast<int>(y)));
}

NullEffector::NullEffector(unsigned duration_ms)
    : SpriteEffector(nullptr), duration_ms(duration_ms) {}

void NullEffector::tick(Uint32, Uint32 dt) {
    elapsed_ms += dt;
    if (elapsed_ms > duration_ms) done = 1;
}

ChainedEffector::ChainedEffector(Sprite* target, SpriteEffector* first, SpriteEffector* second)
    : SpriteEffector(target) {
    if (first) members.push_back(first);
    if (second) members.push_back(second);
}

ChainedEffector::~ChainedEffector() {
    for (SpriteEffector* e : members) delete e;
}

void ChainedEffector::append(SpriteEffector* e) {
    if (e) members.push_back(e);
}

void ChainedEffector::tick(Uint32 now, Uint32 dt) {
    if (members.empty()) {
        done = 1;
        return;
    }
    SpriteEffector* first = members.front();
    first->tick(now, dt);
    if (first->is_done()) {
        members.pop_front();
        // The chain owns the member, and it is already off the list, so the destructor cannot
        // delete it twice.
        delete first;
        if (members.empty()) done = 1;
    }
}
