// The high-score screen: the table of the ten best games on its background.
// The screen holds the table (whose twenty text sprites it places and
// draws) and reads it from "highscores.dat" once at start-up (init); the
// play screen is given the table alone. The main menu switches here.
#pragma once

#include "engine/frame/MenuTDE.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/TextSprite.h"
#include "game/scores/HighScores.h"

class HighScoresScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    // Escape or Cmd-Q act as the main-menu button.
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    void on_enter() override;
    void on_leave() override;
    bool on_click(ButtonSprite* button) override;

    // The table the screen shows; the play screen is given it too.
    HighScores high_scores;
    Sprite background;
    ButtonSprite main_menu_button;

    // Where the main-menu button goes; set by whoever builds the menus.
    TDE* main_menu = nullptr;
};

// The one high-score screen of the game.
extern HighScoresScreen high_scores_screen;
