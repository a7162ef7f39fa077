// The hub of the game: play, options, high scores, how to play and quit,
// the welcome line with the current player's name, and under it the hot
// spot that leads to the other players. Quitting asks first.
#pragma once

#include "engine/frame/MenuTDE.h"
#include "engine/sprites/ParticleButton.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/TextSprite.h"
#include "game/menus/QuitDialog.h"

class MainMenuScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    bool on_click(ButtonSprite* button) override;

    // Greets the current player by name.
    void set_welcome_text();

    // Members in the order of ticking, drawing and event passing.
    Sprite background;
    ParticleButton play_button;
    ParticleButton options_button;
    ParticleButton help_button;
    ParticleButton high_scores_button;
    ParticleButton quit_button;
    ParticleButton change_player_button;
    QuitDialog quit_dialog;
    TextSprite welcome_text;

private:
    ParticleButton* const buttons[6] = {&play_button, &options_button,
                                        &help_button, &high_scores_button,
                                        &quit_button, &change_player_button};
    void play();
};

// The one main menu.
extern MainMenuScreen main_menu_screen;
