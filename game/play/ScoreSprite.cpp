#include "game/play/ScoreSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/EffectsLevel.h"
#include "engine/platform/RandomFraction.h"
#include "engine/sprites/Font.h"
#include "engine/sprites/ParticleImages.h"
#include "engine/sprites/RandomVec2.h"
#include "game/play/PlayField.h"
#include "game/play/RoundRules.h"
#include "game/players/Player.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"

namespace {

const E2::Vec2<int> score_text_position(882, 621);
constexpr std::uint32_t score_rate = 100;
// About one digit's advance in the menu font, for the spread of the sparks.
constexpr std::uint32_t digit_advance = 23;
constexpr int spark_drop = 18;

// The length of the word found last, 3 while the round has none.
int last_word_length() {
    const Player& p = *current_player;
    // Without a current puzzle there is no word to measure, so the lookup below is not reached.
    if (p.puzzle_position >= p.puzzle_order.size()) return 3;
    const Puzzle& puzzle = current_puzzle(p);
    const std::uint32_t w = p.last_found_word;
    // A fresh game has last_found_word at 0, so the found flag tells whether word 0 was really
    // found.
    if (w < puzzle_word_count(puzzle) && p.found[w]) {
        return puzzle_word_length(puzzle, static_cast<int>(w));
    }
    return 3;
}

}  // namespace

ScoreSprite::ScoreSprite() = default;

void ScoreSprite::init(SurfCache&) {
    text.font = &menu_font;
    text.alignment = TextSprite::centre;
    text.set_position(score_text_position);
    rate = score_rate;
}

// Leaves `pending` alone, so a count-up under way goes on from n.
void ScoreSprite::set_value(std::uint32_t n) {
    shown = n;
    text.text() = std::to_string(n);
}

void ScoreSprite::reset_value(std::uint32_t n) {
    pending = 0;
    set_value(n);
}

// What is shown and pending together never pass the largest score, so the
// count-up stops there as the score does.
void ScoreSprite::add_points(std::uint32_t n) {
    pending = score_plus(shown, score_plus(pending, n)) - shown;
}

void ScoreSprite::tick(Uint32 now, Uint32 dt) {
    Sprite::tick(now, dt);
    if (pending != 0) {
        // At rate 100 a 50 ms tick moves 5 points; the cap at `pending` keeps the subtraction
        // below from wrapping.
        const std::uint32_t step = std::min((dt * rate) / 1000, pending);
        emit_particles(step);
        pending -= step;
        set_value(shown + step);
    }
    text.tick(now, dt);
}

void ScoreSprite::emit_particles(std::uint32_t step) {
    const float k = effects_rate_factor(effects_level);
    // Below an effects level of 0.5 there are no sparks, and the round's
    // words need not be looked at.
    if (k <= 0.0f) return;
    const int L = last_word_length();
    // A five-letter word with a step of 4 and a factor of 1 gives 3 x 4 x 0.5 = 6 sparks.
    const auto n = static_cast<std::uint32_t>(
        std::roundf(static_cast<float>(L - 2) * static_cast<float>(step) * 0.5f * k));
    const int tx = text.x, ty = text.y;
    // Half the text's estimated width: four digits reach 46 pixels to either side of the centre.
    const int hw =
        static_cast<int>(static_cast<std::uint32_t>(text.text().size()) * digit_advance / 2);
    for (std::uint32_t i = 0; i < n; ++i) {
        auto* p = new ScoreParticle();
        p->lifetime_ms =
            std::min(100u + static_cast<std::uint32_t>(E2::random_fraction() * 300.0f), 400u);
        // Word length picks the picture, capped at the last index of the image table.
        p->image = static_cast<Uint16>(std::min(L, kParticleImageCount - 1));
        p->alpha_from = 255;
        p->alpha_to = 32;
        p->blit_kind = 1;
        p->blit_mode = 32;
        const std::uint32_t s =
            std::min(50u + static_cast<std::uint32_t>(E2::random_fraction() * 100.0f), 150u);
        // For five letters s + 100 lies between 150 and 250, so the speed is 75 to 125 up or down.
        const int speed =
            static_cast<int>(static_cast<float>(s + 20u * static_cast<std::uint32_t>(L)) * 0.5f);
        p->velocity = E2::Vec2<int>(0, std::rand() > 1073741822 ? speed : -speed);
        p->start = E2::RandomVec2OnSegment<int>(tx - hw, ty, tx + hw, ty)();
        p->start.y += spark_drop;
        score_particles.add(p);
    }
}

void ScoreSprite::display(SDL_Surface* screen) {
    Sprite::display(screen);
    text.display(screen);
}
