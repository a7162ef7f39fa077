// The rules shown before a player's new game, while the player asks for
// them: Play starts the game, the quit keys go back to the main menu
// without one.
#pragma once

#include "game/menus/RulesScreen.h"

class HowToPlayFirstTimeScreen : public RulesScreen {
public:
    HowToPlayFirstTimeScreen();

protected:
    // The game starts before the screen is left, so the save on leaving
    // already holds it.
    void on_button() override;
    void on_quit() override;
};

// The rules before a new player's first game.
extern HowToPlayFirstTimeScreen how_to_play_first_time_screen;
