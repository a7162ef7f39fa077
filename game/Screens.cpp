/*
 * Joins the static screen objects by pointer, then initialises them one after another with the
 * caller's image cache.
 */
#include "game/Screens.h"

#include "engine/sprites/ParticleImages.h"
#include "game/menus/ChoosePlayerScreen.h"
#include "game/menus/EnterNameDialog.h"
#include "game/menus/HighScoresScreen.h"
#include "game/menus/HowToPlayFirstTimeScreen.h"
#include "game/menus/HowToPlayScreen.h"
#include "game/menus/MainMenuScreen.h"
#include "game/menus/NewPlayerScreen.h"
#include "game/menus/OptionsScreen.h"
#include "game/menus/SplashScreen.h"
#include "game/menus/TitleScreen.h"
#include "game/play/PlayScreen.h"

void init_screens(SurfCache& cache) {
    high_scores_screen.main_menu = &main_menu_screen;
    play_screen.main_menu = &main_menu_screen;
    // The address of the table inside high_scores_screen, not a copy, so both screens work on the
    // same scores.
    play_screen.high_scores = &high_scores_screen.high_scores;
    splash_screen.init(cache);
    // Takes no cache argument: its handles come from the global SurfCache.
    load_particle_images();
    options_screen.init(cache);
    high_scores_screen.init(cache);
    title_screen.init(cache);
    how_to_play_screen.init(cache);
    how_to_play_first_time_screen.init(cache);
    main_menu_screen.init(cache);
    play_screen.init(cache);
    choose_player_screen.init(cache);
    new_player_screen.init(cache);
    enter_name_dialog.init(cache);
}
