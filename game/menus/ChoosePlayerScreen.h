// The five player slots, one row each with the name and the score: switch
// to another player, create one in an empty slot (the name is asked for
// with the global name prompt) or delete one after a confirmation. A check
// mark shows the current player. Changes stay in the records until the
// next save.
#pragma once

#include "engine/frame/MenuTDE.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/TextSprite.h"
#include "game/menus/DeleteDialog.h"
#include "game/players/Player.h"

class ChoosePlayerScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    void on_enter() override;
    void on_leave() override;
    bool on_click(ButtonSprite* button) override;

    // Rebuilds the rows from the player records; the main menu calls it
    // just before it switches here.
    void refresh();
    void refresh_rows();

    Sprite background;
    ButtonSprite main_menu_button;
    ButtonSprite player_buttons[player_slot_count];
    ButtonSprite create_buttons[player_slot_count];
    ButtonSprite delete_buttons[player_slot_count];
    TextSprite name_texts[player_slot_count];
    TextSprite score_texts[player_slot_count];
    DeleteDialog delete_dialog;
    int delete_row = 0;
    // The empty slot whose new player's name the prompt is asking for; the
    // slot is taken only once a name is accepted.
    int create_row = 0;
    Sprite check_mark;

private:
    enum class Row { current, empty, named };
    static Row row_state(int slot);
    void load_images();
    void unload_images();
};

// The one choose-player screen.
extern ChoosePlayerScreen choose_player_screen;
