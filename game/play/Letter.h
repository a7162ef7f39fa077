// A letter moon of the round: a button showing its letter, which tells the
// play screen as soon as it is pressed, and moves between the pool (the
// stars of the round's constellation) and the word slots. A letter that
// slides leaves a trail of sparks, drawn under it; how dense the trail is,
// and whether letters slide at all, follow the effects level.
#pragma once

#include <cstdint>

#include "engine/platform/Vec2.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/Particle.h"
#include "engine/sprites/ParticleEngine.h"

// A spark of a letter's trail.
class LetterParticle : public E2::Particle {};

class Letter : public ButtonSprite {
public:
    explicit Letter(char c);

    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;
    // Fetches the moon of its letter, loaded, as the up, over and down
    // images; a byte that is no letter gets none.
    void init(SurfCache& cache) override;
    // Letters make no button sounds.
    void play_click_sound() override {}
    void play_over_sound() override {}

    // Queues all 26 moons for preloading.
    static void preload_images(SurfCache& cache);

    // Slides to `destination` over `duration_ms`, with a trail as dense as
    // `trail_factor` (1 for a letter moving alone) and the effects level
    // say; below the level for slides it jumps there at once. A slide under
    // way stops where the letter is.
    void move_to(const E2::Vec2<int>& destination, std::uint32_t duration_ms, float trail_factor);
    // From the pool into the current player's first free word slot, and
    // from the word into the first free pool slot. The slots change at
    // once; the picture follows.
    void move_to_word(float trail_factor);
    void move_to_pool(float trail_factor);

    char character;
    E2::ParticleEngine trail;
    std::uint32_t move_elapsed = 0;
    std::uint32_t move_duration = 0;  // 0 while not sliding
    std::uint32_t trail_rate = 0;     // sparks per second of the slide
    E2::Vec2<int> last_position;

private:
    void emit_trail(Uint32 dt, const E2::Vec2<int>& now_at);
};

constexpr int letter_count = 26;
// ".i/game/lettermoons/a.png" to "z.png".
extern const char* const letter_moon_paths[letter_count];
// ".i/game/littleletters/a.png" to "z.png": the word list's small letters.
extern const char* const little_letter_paths[letter_count];
// Word slot k at (186 + 68 k, 130).
extern const E2::Vec2<int> word_slot_positions[8];
