// The end-of-round wait: an invisible dialog that holds the game still
// (it takes every event, quit requests included) until the round's
// animations have settled, then hides and calls the outcome it was started
// with, exactly once. It waits while word particles are still flying to
// the word list, while a letter of a found word is still fading in, and
// while the score is still counting up with its particles.
#pragma once

#include <cstdint>
#include <functional>

#include "game/play/ContinueDialog.h"

namespace E2 {
class ParticleEngine;
}
struct Player;

class TransparentDialog : public ContinueDialog {
public:
    // The play-field objects the wait watches; the play screen points them
    // at its own. A null one holds nothing up.
    struct Watched {
        const E2::ParticleEngine* word_particles = nullptr;
        // 36 rows of 8 opacities, byte row * 8 + column: row = word of the
        // current puzzle, column = letter; 255 = shown.
        const std::uint8_t* found_letter_alpha = nullptr;
        const E2::ParticleEngine* score_particles = nullptr;
    };

    void tick(Uint32 now, Uint32 elapsed) override;
    // Never drawn.
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;

    // Shows the dialog; `outcome` (one of the play screen's end-of-round
    // operations) runs when the wait is over. An empty one only hides.
    virtual void start(std::function<void()> outcome);
    // Ends the wait at once: hides the dialog and calls its outcome, if it
    // still holds one. The outcome runs at most once however often this is
    // called.
    void finish();

    Watched watched;
    std::function<void()> callback;

private:
    bool still_settling() const;
};

// Whether every letter of every found word of the player's current puzzle
// stands at 255 in `found_letter_alpha` (laid out as above). True when the
// player has no round.
bool found_words_shown(const Player& player, const std::uint8_t* found_letter_alpha);
