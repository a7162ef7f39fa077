/*
 * Moves letter moons between the two slot arrays of the current player's record and animates the
 * change. move_to_word and move_to_pool update the record first and then call move_to, which
 * either jumps or adds an effector that later ticks carry out. While the slide lasts, tick
 * compares the position with last_position and has emit_trail add sparks for the distance covered.
 * The record is thus already right while the picture is still on its way.
 */
#include "game/play/Letter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EffectsLevel.h"
#include "engine/gfx/SurfCache.h"
#include "engine/platform/RandomFraction.h"
#include "engine/sprites/RandomVec2.h"
#include "engine/sprites/SpriteEffector.h"
#include "game/play/PlayField.h"
#include "game/players/Player.h"

// Indexed by the letter minus 'a', so the order must stay alphabetical and have no gaps.
const char* const letter_moon_paths[letter_count] = {
    ".i/game/lettermoons/a.png", ".i/game/lettermoons/b.png", ".i/game/lettermoons/c.png",
    ".i/game/lettermoons/d.png", ".i/game/lettermoons/e.png", ".i/game/lettermoons/f.png",
    ".i/game/lettermoons/g.png", ".i/game/lettermoons/h.png", ".i/game/lettermoons/i.png",
    ".i/game/lettermoons/j.png", ".i/game/lettermoons/k.png", ".i/game/lettermoons/l.png",
    ".i/game/lettermoons/m.png", ".i/game/lettermoons/n.png", ".i/game/lettermoons/o.png",
    ".i/game/lettermoons/p.png", ".i/game/lettermoons/q.png", ".i/game/lettermoons/r.png",
    ".i/game/lettermoons/s.png", ".i/game/lettermoons/t.png", ".i/game/lettermoons/u.png",
    ".i/game/lettermoons/v.png", ".i/game/lettermoons/w.png", ".i/game/lettermoons/x.png",
    ".i/game/lettermoons/y.png", ".i/game/lettermoons/z.png",
};

const char* const little_letter_paths[letter_count] = {
    ".i/game/littleletters/a.png", ".i/game/littleletters/b.png", ".i/game/littleletters/c.png",
    ".i/game/littleletters/d.png", ".i/game/littleletters/e.png", ".i/game/littleletters/f.png",
    ".i/game/littleletters/g.png", ".i/game/littleletters/h.png", ".i/game/littleletters/i.png",
    ".i/game/littleletters/j.png", ".i/game/littleletters/k.png", ".i/game/littleletters/l.png",
    ".i/game/littleletters/m.png", ".i/game/littleletters/n.png", ".i/game/littleletters/o.png",
    ".i/game/littleletters/p.png", ".i/game/littleletters/q.png", ".i/game/littleletters/r.png",
    ".i/game/littleletters/s.png", ".i/game/littleletters/t.png", ".i/game/littleletters/u.png",
    ".i/game/littleletters/v.png", ".i/game/littleletters/w.png", ".i/game/littleletters/x.png",
    ".i/game/littleletters/y.png", ".i/game/littleletters/z.png",
};

const E2::Vec2<int> word_slot_positions[8] = {
    {186, 130}, {254, 130}, {322, 130}, {390, 130}, {458, 130}, {526, 130}, {594, 130}, {662, 130},
};

namespace {

constexpr float trail_sparks_per_second = 200.0f;  // at trail factor 1 and full effects
constexpr float trail_speed = 30.0f;               // pixels per second, backwards
constexpr float trail_spread = 0.7853982f;         // 45 degrees
constexpr int trail_scatter = 20;                  // pixels around the letter's centre
constexpr int trail_images = 3;                    // particle images 0 to 2

void delete_letter(Letter* letter) { delete letter; }

// The records own the letters but cannot see this class. Set before the
// first letter is made: this file's objects are initialised before any of
// its functions runs.
[[maybe_unused]] const bool letter_deleter_set = (set_letter_deleter(&delete_letter), true);

}  // namespace

Letter::Letter(char c) : character(c) { fire_on_press = 1; }

void Letter::init(SurfCache& cache) {
    // Read as signed, so bytes from 128 up turn negative on every platform and fail the range test
    // below. 'c' gives 2; 'A' gives -32 and gets no moon.
    const int i = static_cast<signed char>(character) - 'a';
    if (i >= 0 && i < letter_count) {
        Surf* moon = cache.get_loaded(letter_moon_paths[i]);
        // get_loaded loads only a handle it makes; one that was unloaded
        // since would leave the letter invisible and unclickable.
        moon->load();
        images[up] = images[over] = images[down] = moon;
    }
    set_state(up);
}

void Letter::preload_images(SurfCache& cache) {
    // Only makes the handles known to the cache; each letter's init asks for its own moon again
    // and loads it.
    for (const char* path : letter_moon_paths) cache.get_deferred(path);
}

void Letter::move_to(const E2::Vec2<int>& destination, std::uint32_t duration_ms,
                     float trail_factor) {
    // Drops a slide still under way; otherwise two effectors would pull the letter to different
    // places.
    clear_effectors();
    move_elapsed = 0;
    if (!effects_letter_slides()) {
        last_position = destination;
        set_position(destination);
        // A duration of 0 keeps tick from emitting sparks, so trail_rate may keep its old value
        // here.
        move_duration = 0;
        return;
    }
    // The trail starts from here; a value left from an earlier move would make the first tick's
    // step far too long.
    last_position = get_position();
    add_effector(new MoveToEffector(this, destination, duration_ms));
    move_duration = duration_ms;
    // Fractions are cut off: factor 0.5 at effects level 1 gives 100 sparks per second.
    trail_rate = static_cast<std::uint32_t>(trail_factor * trail_sparks_per_second * effects_level);
}

void Letter::move_to_word(float trail_factor) {
    Player& p = *current_player;
    // Looked up before the pool slot is cleared, so that a full word leaves the record untouched.
    // The letter must be standing in the pool, as only the pool is searched for its old place.
    const auto free = std::find(std::begin(p.word_slots), std::end(p.word_slots), nullptr);
    // The record keeps each letter in exactly one slot: with no slot to go
    // to, the letter stays where it is rather than belong to none.
    if (free == std::end(p.word_slots)) return;
    std::replace(std::begin(p.pool), std::end(p.pool), this, static_cast<Letter*>(nullptr));
    *free = this;
    // The slot's index picks its place on screen: with the first two slots taken, the letter goes
    // to index 2, at (322, 130).
    move_to(word_slot_positions[free - std::begin(p.word_slots)], letter_move_ms, trail_factor);
}

void Letter::move_to_pool(float trail_factor) {
    Player& p = *current_player;
    const auto free = std::find(std::begin(p.pool), std::end(p.pool), nullptr);
    if (free == std::end(p.pool)) return;
    // The mirror of move_to_word: here the letter must be standing in the word.
    std::replace(std::begin(p.word_slots), std::end(p.word_slots), this,
                 static_cast<Letter*>(nullptr));
    *free = this;
    const int j = static_cast<int>(free - std::begin(p.pool));
    // Pool slot j belongs to star j, so the letter may return to another star than the one it
    // left.
    move_to(current_constellation(p).star_position(j), letter_move_ms, trail_factor);
}

void Letter::tick(Uint32 now, Uint32 dt) {
    ButtonSprite::tick(now, dt);  // the slide's effector moves the letter
    // May overshoot: with a slide of 200 ms and ticks of 60 ms it reads 60, 120, 180 and 240, and
    // the fourth tick emits nothing.
    if (move_elapsed < move_duration) move_elapsed += dt;
    // The tick in which a slide ends leaves no sparks.
    if (move_elapsed < move_duration) {
        const E2::Vec2<int> at = get_position();
        if (at != last_position) {
            emit_trail(dt, at);
            last_position = at;
        }
    }
    // Outside the slide test, because sparks live on after the letter has arrived.
    trail.tick(now, dt);
}

void Letter::emit_trail(Uint32 dt, const E2::Vec2<int>& at) {
    // Rounded to whole sparks for each tick, with no remainder carried over: at 200 per second, 16
    // ms gives 3.2 and so 3 sparks, while 2 ms gives 0.4 and so none.
    const auto count =
        static_cast<std::uint32_t>(std::roundf(static_cast<float>(dt * trail_rate) / 1000.0f));
    if (count == 0) return;
    // One tick's step backwards along the motion.
    const float dx = static_cast<float>(last_position.x - at.x);
    const float dy = static_cast<float>(last_position.y - at.y);
    const float len = std::sqrt(dx * dx + dy * dy);
    // Dividing by the length gives a direction of length 1; the test guards against a division by
    // zero when there was no step.
    const float ux = len > 0.001f ? dx / len : 0.0f;
    const float uy = len > 0.001f ? dy / len : 0.0f;
    const E2::Rect<int> r = get_rect();
    const int cx = r.w / 2, cy = r.h / 2;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Runs from 0 up to just below 1. With 4 sparks and a tick of 16 ms it is 0, 0.25, 0.5 and
        // 0.75, which makes the ages below 16, 12, 8 and 4 ms.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        auto* spark = new LetterParticle();
        // Each spark lives as long as the whole slide takes, so slower slides leave longer-lasting
        // trails.
        spark->lifetime_ms = move_duration;
        // The first spark of a tick is the oldest.
        spark->age_ms = static_cast<Uint32>(std::roundf((1.0f - t) * static_cast<float>(dt)));
        // The upper bound matters if the random fraction comes out as 1: 1 * 3 would be index 3,
        // one past the last trail image.
        spark->image = static_cast<Uint16>(
            std::min(static_cast<int>(E2::random_fraction() * trail_images), trail_images - 1));
        spark->alpha_from = 255;
        spark->alpha_to = 0;
        spark->blit_kind = 1;
        spark->blit_mode = 32;
        const E2::Vec2<float> v =
            E2::RandomVec2InAngle<float>(ux * trail_speed, uy * trail_speed, trail_spread)();
        spark->velocity = E2::Vec2<int>(static_cast<int>(v.x), static_cast<int>(v.y));
        const E2::Vec2<int> jitter = E2::RandomVec2InEllipse<int>(trail_scatter, trail_scatter)();
        spark->start = E2::Vec2<int>(last_position.x + cx + static_cast<int>(dx * t) + jitter.x,
                                     last_position.y + cy + static_cast<int>(dy * t) + jitter.y);
        trail.add(spark);
    }
}

void Letter::display(SDL_Surface* screen) {
    trail.display(screen);
    ButtonSprite::display(screen);
}
