/*
 * Polls on each tick whether the round's animations are done and then runs a stored callback.
 * While hidden or still settling, ticks go to the base dialog; the first settled tick calls finish
 * instead. The particle engines and opacity table are only read here, through pointers that must
 * stay valid while the dialog is shown.
 */
#include "game/play/TransparentDialog.h"

#include <algorithm>
#include <utility>

#include "engine/sprites/ParticleEngine.h"
#include "game/players/Player.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"

namespace {

constexpr int alpha_columns = 8;
constexpr std::uint8_t shown_alpha = 255;

bool flying(const E2::ParticleEngine* engine) { return engine && !engine->is_empty(); }

}  // namespace

bool found_words_shown(const Player& p, const std::uint8_t* found_letter_alpha) {
    if (!found_letter_alpha || p.puzzle_position >= p.puzzle_order.size()) return true;
    const Puzzle& puzzle = current_puzzle(p);
    const int words = std::min<int>(puzzle_word_count(puzzle), max_puzzle_words);
    for (int w = 0; w < words; ++w) {
        // Words not found are skipped, as their letters need not reach 255.
        if (!p.found[w]) continue;
        const std::uint8_t* row = found_letter_alpha + w * alpha_columns;
        // The cap at 8 keeps a longer word from reading into the next word's row.
        const int length = std::min(puzzle_word_length(puzzle, w), alpha_columns);
        for (int j = 0; j < length; ++j) {
            if (row[j] != shown_alpha) return false;
        }
    }
    return true;
}

void TransparentDialog::start(std::function<void()> outcome) {
    callback = std::move(outcome);
    ContinueDialog::show();
}

bool TransparentDialog::still_settling() const {
    if (flying(watched.word_particles)) return true;
    if (current_player && !found_words_shown(*current_player, watched.found_letter_alpha))
        return true;
    return flying(watched.score_particles);
}

void TransparentDialog::finish() {
    // Hidden before the outcome runs, so a wait started by the outcome stays shown.
    shown = 0;
    // Taken out first: the outcome may start the next wait.
    std::function<void()> outcome = std::move(callback);
    // A moved-from std::function may still hold a target; clearing it makes a second finish call
    // nothing.
    callback = nullptr;
    if (outcome) outcome();
}

void TransparentDialog::tick(Uint32 now, Uint32 elapsed) {
    if (!shown || still_settling()) {
        ContinueDialog::tick(now, elapsed);
        return;
    }
    finish();
}

void TransparentDialog::display(SDL_Surface*) {}

bool TransparentDialog::proc_event(const SDL_Event&) { return shown != 0; }
