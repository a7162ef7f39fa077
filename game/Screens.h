// The menu screens: one static object each, built before the entry point
// runs (their constructors touch neither SDL nor a file) and initialised
// once at start-up, after the window opens, together with the other
// screens and the name prompt, which their own headers declare.
#pragma once

class SurfCache;
class OptionsScreen;
class MainMenuScreen;
class HowToPlayScreen;
class HowToPlayFirstTimeScreen;
class TitleScreen;
class SplashScreen;
class ChoosePlayerScreen;
class NewPlayerScreen;

extern OptionsScreen options_screen;
extern MainMenuScreen main_menu_screen;
extern HowToPlayScreen how_to_play_screen;
extern HowToPlayFirstTimeScreen how_to_play_first_time_screen;
extern TitleScreen title_screen;
extern SplashScreen splash_screen;
extern ChoosePlayerScreen choose_player_screen;
extern NewPlayerScreen new_player_screen;

// Starts or resumes the current player's game and switches to the play
// screen: the main menu's and the first-time rules' Play.
void play_game();

// Every screen's and the name prompt's init, in the order that start-up
// gives: the splash first, so that its logo is loaded at once; the
// particle images among them.
void init_screens(SurfCache& cache);
