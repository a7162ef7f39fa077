// The rules, reached from the main menu's how-to-play button; its button
// and the quit keys lead back to the main menu.
#pragma once

#include "game/menus/RulesScreen.h"

class HowToPlayScreen : public RulesScreen {
public:
    HowToPlayScreen();

protected:
    void on_button() override;
    void on_quit() override;
};

// The rules as the main menu shows them.
extern HowToPlayScreen how_to_play_screen;
