// The options screen: full screen or window, the sound-effect and music
// volumes and the effects level. It also owns "options.dat", read at
// start-up before the window opens and written whenever the screen is
// left, and at exit when the player changed the options since.
#pragma once

#include <string>

#include "engine/frame/MenuTDE.h"
#include "engine/platform/SavedFile.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/CheckboxSprite.h"
#include "engine/sprites/HSliderSprite.h"
#include "engine/sprites/Sprite.h"
#include "game/menus/OptionsFile.h"

class OptionsScreen : public MenuTDE,
                      public ButtonSprite::Listener,
                      public CheckboxSprite::Listener {
public:
    // Sets the display to full screen (1) or a window (0); false when the
    // mode could not be set. Tests replace it.
    using DisplaySetter = bool (*)(int fullscreen);

    OptionsScreen();

    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    void on_enter() override;
    void on_leave() override;
    bool on_click(ButtonSprite* button) override;
    bool on_toggle(CheckboxSprite* box) override;

    void read_options();
    void write_options();
    // At exit: writes the options when what the player set differs from
    // what was last read or written. The display choice counts only when
    // the player made it on this screen, not when the command line or the
    // desktop put the game in a window.
    void save_options_if_changed();
    // Clamps to 0..1 (NaN becomes 1), stores it as the program's effects
    // level and moves the effects slider there.
    void set_effects_level(float level);
    void update_music_volume(Uint32 now, HSliderSprite& slider);

    int fullscreen_option = 1;
    DisplaySetter set_display = set_display_mode;

    Sprite background;
    ButtonSprite main_menu_button;
    CheckboxSprite fullscreen_box;
    CheckboxSprite window_box;
    HSliderSprite sound_slider;
    HSliderSprite music_slider;
    HSliderSprite effects_slider;

    static bool set_display_mode(int fullscreen);

private:
    void switch_display();
    // The options as they would be written now, with that display choice.
    SavedOptions options_now(int fullscreen);
    void save(const SavedOptions& options);
    // What the file was read as or last written with: what is on disk, so
    // that a save that failed is tried again at exit.
    SavedOptions last_saved;
    // The player switched the display since the file was last written.
    bool display_chosen = false;
    E2::SavedFile file{options_file_name, "the options"};
    void show_mode_in_force();
    void show_mode(int fullscreen);
    void load_images();
    void unload_images();
};

// The options screen, whose settings the whole game reads.
extern OptionsScreen options_screen;
