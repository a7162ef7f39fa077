// The particles of a found word. Each letter bursts into flashes and sends
// a stream of word particles that drift away from it, then turn and fly on
// a parabola into the letter's box in the word list, where they switch the
// box's little letter on. A particle deleted before it arrives (the engine
// cleared) switches it on all the same, so no letter is left dark.
#pragma once

#include "engine/platform/Vec2.h"
#include "engine/sprites/Particle.h"

// The burst around each letter of a found word.
class WordParticleFlash : public E2::Particle {};

class WordParticle : public E2::Particle {
public:
    enum Flight { first_flight = 0, final_flight = 1 };  // kept in `phase`

    ~WordParticle() override;
    void tick(Uint32 now, Uint32 dt) override;

    // The cell of found_letter_alpha that the particle switches on; a
    // particle made without one marks nothing.
    int row = -1;     // the word's index in the puzzle
    int column = -1;  // the letter's index in the word
    E2::Vec2<int> target;

private:
    void start_final_flight();
    void mark_cell();
};

// The particle picture of a word of `length` letters, bent by `sign` (+1
// or -1): length + 1 + sign, kept inside the particle image table.
int word_particle_image(int length, int sign);
