// The game-over panel: the final score, the new-high-score picture when
// the score entered the table, and two choices, play again (confirm,
// result 1: the button on the right, Space, Return, keypad Enter) or the
// main menu (cancel, result 0: the button on the left, Escape, Cmd-Q).
// It takes every event and ignores it for its first 1000 ms. Its owner
// routes events and reads the result as for any confirm dialog.
#pragma once

#include "engine/sprites/TextSprite.h"
#include "game/play/InputLock.h"
#include "game/ui/ConfirmDialog.h"

class GameOverDialog : public ConfirmDialog {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    void show() override;

    int new_high_score = 0;  // set by the play screen before showing
    Sprite new_high_score_image;
    TextSprite score_text;  // right-aligned: its position is the text's right end
    Sprite title;
    InputLock lock;
};
