// Sprite effectors: small heap objects that animate one sprite over time.
// The sprite ticks them every frame and deletes each once it reports done.
#pragma once

#include <SDL/SDL.h>

#include <list>

#include "engine/platform/Vec2.h"

class Sprite;

class SpriteEffector {
public:
    explicit SpriteEffector(Sprite* target) : target(target) {}
    virtual ~SpriteEffector() = default;
    virtual bool is_done() const { return done != 0; }
    // The holder deletes a stopped effector without ticking it again.
    virtual void stop() { done = 1; }
    virtual void tick(Uint32 now, Uint32 dt) = 0;

protected:
    Sprite* target;  // not owned
    int done = 0;
};

// Slides the target in a straight line, linear in time, from where it
// stood when the effector was built.
class MoveToEffector : public SpriteEffector {
public:
    MoveToEffector(Sprite* target, const E2::Vec2<int>& dest, unsigned duration_ms);
    void tick(Uint32 now, Uint32 dt) override;

private:
    E2::Vec2<int> start;
    E2::Vec2<int> dest;
    Uint32 elapsed_ms = 0;
    Uint32 duration_ms;
};

// Only lets time pass: the pause before a queued move.
class NullEffector : public SpriteEffector {
public:
    explicit NullEffector(unsigned duration_ms);
    void tick(Uint32 now, Uint32 dt) override;

private:
    Uint32 elapsed_ms = 0;
    Uint32 duration_ms;
};

// Runs its members one after another; the next begins on the frame after
// the one before it reports done.
class ChainedEffector : public SpriteEffector {
public:
    ChainedEffector(Sprite* target, SpriteEffector* first, SpriteEffector* second);
    ~ChainedEffector() override;
    void tick(Uint32 now, Uint32 dt) override;
    virtual void append(SpriteEffector* e);

    const std::list<SpriteEffector*>& get_members() const { return members; }

private:
    std::list<SpriteEffector*> members;  // owned
};
