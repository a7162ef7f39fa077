#include "game/menus/OptionsScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSwitch.h"
#include "engine/audio/MusicCtl.h"
#include "engine/core/EffectsLevel.h"
#include "engine/core/EventPredicates.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"
#include "engine/gfx/SurfCache.h"
#include "engine/platform/ErrorReport.h"
#include "engine/platform/VideoMode.h"
#include "game/menus/MainMenuScreen.h"
#include "game/menus/OptionsFile.h"
#include "game/ui/ButtonImages.h"

namespace {

// Layout.
const char* const background_file = ".i/menu/options_bg.jpg";
const char* const check_mark_file = ".i/menu/checkbox.png";
const char* const knob_file = ".i/menu/slider.png";
const ButtonImages main_menu_files = {".i/menu/mainmenu_up.png", ".i/menu/mainmenu_over.png",
                                      ".i/menu/mainmenu_down.png", nullptr,
                                      ".i/menu/menu_glow.png"};
const E2::Vec2<int> main_menu_at(313, 670);
const E2::Vec2<int> fullscreen_box_at(361, 520);
const E2::Vec2<int> window_box_at(361, 579);
const E2::Rect<int> box_click_area(0, 0, 238, 40);
// Each knob's left edge travels from 361 to 640 on a 300 x 36 track.
constexpr int slider_left = 361;
// The track spans 361 to 661, so at its far end a knob's left edge still has 21 pixels of track to
// its right.
constexpr int slider_right = 640;
constexpr int track_w = 300;
constexpr int track_h = 36;
constexpr int music_row = 286;
constexpr int sound_row = 369;
constexpr int effects_row = 449;

// Setting the music volume restarts the mixer's fade, so a drag sets it at
// most every 250 ms and only for a change of 1/64 or more.
constexpr Uint32 music_volume_interval_ms = 250;
// This is exactly 0.015625: a drag from 0.500 to 0.510 is held back, one to 0.516 goes through.
constexpr float music_volume_step = 16.0f / 1024.0f;
// Only update_music_volume writes these two, so they describe the last step of a drag and not a
// volume set at rest. Starting at -1 puts any level from 0 up at least 1 away, so the first step
// is never too small.
float last_music_volume = -1.0f;
Uint32 last_music_volume_time = 0;

// What the mixer was last given, so that a knob let go (or moved by a
// click on its track) between the rate-limited steps still takes effect.
float applied_music_volume = -1.0f;
float applied_sound_volume = -1.0f;

void place_slider(HSliderSprite& s, int row) {
    s.min_x = slider_left;
    s.max_x = slider_right;
    s.set_position(slider_left, row);
    s.track = E2::Rect<int>(slider_left, row, track_w, track_h);
}

// Every music volume set on this screen goes through here, so the recorded value stays equal to
// what the mixer was given. A direct call to set_volume would make tick compare the knob with a
// stale number.
void apply_music_volume(float v) {
    applied_music_volume = v;
    MusicCtl::instance().set_volume(v);
}

void apply_sound_volume(float v) {
    applied_sound_volume = v;
    set_sound_volume(v);
}

}  // namespace

OptionsScreen options_screen;

OptionsScreen::OptionsScreen() {
    place_slider(music_slider, music_row);
    place_slider(sound_slider, sound_row);
    place_slider(effects_slider, effects_row);
}

// The default for set_display; being static, it fits that plain function pointer. It copies the
// current width and height, so only the full-screen flag is asked to change.
bool OptionsScreen::set_display_mode(int fullscreen) {
    VideoMode request;
    request.w = VideoMode::instance()->w;
    request.h = VideoMode::instance()->h;
    request.is_fullscreen = fullscreen;
    return VideoMode::instance()->set(request);
}

void OptionsScreen::init(SurfCache& cache) {
    background.surf = cache.get(background_file);
    background.set_position(0, 0);
    fetch_button_images(cache, main_menu_button, main_menu_files);
    main_menu_button.set_position(main_menu_at);
    main_menu_button.add_listener(this);
    for (CheckboxSprite* box : {&fullscreen_box, &window_box}) {
        box->images[1] = cache.get(check_mark_file);
        box->add_listener(this);
        box->hit_rect = new E2::Rect<int>(box_click_area);
    }
    fullscreen_box.set_position(fullscreen_box_at);
    window_box.set_position(window_box_at);
    // At this point the boxes follow the display itself; on_enter sets them again from
    // fullscreen_option.
    fullscreen_box.set_checked(is_fullscreen() ? 1 : 0);
    // The subtraction swaps 0 and 1, so it needs checked to be exactly one of the two.
    window_box.set_checked(1 - fullscreen_box.checked);
    for (HSliderSprite* s : {&music_slider, &sound_slider, &effects_slider})
        s->surf = cache.get(knob_file);
}

// Paired with unload_images over the same sprites; the menu button's pictures are in neither, so
// entering and leaving do not touch them here.
void OptionsScreen::load_images() {
    background.load();
    fullscreen_box.load();
    window_box.load();
    for (HSliderSprite* s : {&sound_slider, &music_slider, &effects_slider}) s->load();
}

void OptionsScreen::unload_images() {
    background.unload();
    fullscreen_box.unload();
    window_box.unload();
    for (HSliderSprite* s : {&sound_slider, &music_slider, &effects_slider}) s->unload();
}

void OptionsScreen::on_enter() {
    load_images();
    // The display as it is: the command line or a wide desktop may keep
    // the game in a window whatever the saved choice says.
    show_mode(VideoMode::instance()->is_fullscreen ? 1 : 0);
}

void OptionsScreen::on_leave() {
    unload_images();
    // This comes before the save because it clamps the level and moves the slider to it, and
    // write_options takes the effects percentage from the slider.
    set_effects_level(effects_slider.get_value());
    write_options();
}

void OptionsScreen::display(SDL_Surface* screen) {
    background.display(screen);
    fullscreen_box.display(screen);
    window_box.display(screen);
    sound_slider.display(screen);
    music_slider.display(screen);
    effects_slider.display(screen);
    main_menu_button.display(screen);
}

bool OptionsScreen::proc_event(const SDL_Event& event) {
    // A quit request here only goes back to the main menu, exactly as a click on the button does.
    if (is_quit_event(&event)) return on_click(&main_menu_button);
    // The first sprite that takes the event ends the walk, so the background comes after
    // everything drawn on top of it.
    Sprite* const order[] = {&main_menu_button, &fullscreen_box, &window_box, &sound_slider,
                             &music_slider,     &effects_slider, &background};
    for (Sprite* s : order)
        if (s->proc_event(event)) return true;
    return false;
}

bool OptionsScreen::on_click(ButtonSprite* button) {
    if (button != &main_menu_button) return false;
    switch_to(&main_menu_screen);
    return true;
}

void OptionsScreen::tick(Uint32 now, Uint32 elapsed) {
    background.tick(now, elapsed);
    fullscreen_box.tick(now, elapsed);
    window_box.tick(now, elapsed);
    sound_slider.tick(now, elapsed);
    music_slider.tick(now, elapsed);
    effects_slider.tick(now, elapsed);
    main_menu_button.tick(now, elapsed);

    // At most one branch runs per tick, so the resting knobs are compared only when none is being
    // dragged. If a drag ends at 0.51 with 0.50 last applied, the step was too small for the rate
    // limit, and the next tick without a drag applies 0.51.
    if (music_slider.dragging) {
        update_music_volume(now, music_slider);
    } else if (sound_slider.dragging) {
        // The sound volume has no rate limit and is set on each tick of the drag.
        apply_sound_volume(sound_slider.get_value());
    } else if (effects_slider.dragging) {
        set_effects_level(effects_slider.get_value());
    } else {
        // The volumes end where the knobs rest, whatever the rate limit
        // skipped; the effects level follows on leaving.
        if (music_slider.get_value() != applied_music_volume)
            apply_music_volume(music_slider.get_value());
        if (sound_slider.get_value() != applied_sound_volume)
            apply_sound_volume(sound_slider.get_value());
    }
}

void OptionsScreen::update_music_volume(Uint32 now, HSliderSprite& slider) {
    const float v = slider.get_value();
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967196 to 100 it
    // gives 200. A gap of exactly 250 is still too short.
    if (now - last_music_volume_time <= music_volume_interval_ms) return;
    // Returning leaves the stored volume alone, so small moves add up: after 0.500, a move to
    // 0.510 is skipped, but 0.520 is measured from 0.500 and passes.
    if (std::fabs(v - last_music_volume) < music_volume_step) return;
    last_music_volume = v;
    last_music_volume_time = now;
    apply_music_volume(v);
}

bool OptionsScreen::on_toggle(CheckboxSprite* box) {
    // The toggled box must already hold its new state here. Unchecking one box therefore checks
    // the other, as 1 - 0 gives 1, and the pair never ends up empty.
    if (box == &fullscreen_box) {
        window_box.set_checked(1 - fullscreen_box.checked);
    } else if (box == &window_box) {
        fullscreen_box.set_checked(1 - window_box.checked);
    } else {
        return false;
    }
    switch_display();
    return true;
}

// The boxes ask for a mode; the display may refuse it. Every image is
// converted for the display it was loaded on, so all of them go and the
// ones that were loaded come back on the new one.
void OptionsScreen::switch_display() {
    const int wanted = fullscreen_box.checked;
    const int before = VideoMode::instance()->is_fullscreen;
    SurfCache& cache = SurfCache::instance();
    cache.remember_loaded();
    cache.unload_all();
    BlitJobManager::instance().invalidate();
    if (!set_display(wanted) && !set_display(before)) {
        E2::report_error(std::string("the display could not be switched to ") +
                         (wanted ? "full screen" : "a window") +
                         " nor set back; the game ends: " + SDL_GetError());
        screen_stack.clear();
        return;
    }
    cache.reload_remembered();
    show_mode_in_force();
    display_chosen = true;
}

void OptionsScreen::show_mode_in_force() {
    fullscreen_option = VideoMode::instance()->is_fullscreen ? 1 : 0;
    show_mode(fullscreen_option);
}

void OptionsScreen::show_mode(int fullscreen) {
    fullscreen_box.set_checked(fullscreen);
    window_box.set_checked(1 - fullscreen);
}

void OptionsScreen::set_effects_level(float level) {
    // Written as a negation because every comparison with NaN is false; a plain test for level > 1
    // would let NaN through.
    if (!(level <= 1.0f)) level = 1.0f;
    if (level < 0.0f) level = 0.0f;
    effects_level = level;
    effects_slider.set_value(level);
}

void OptionsScreen::read_options() {
    SavedOptions saved;
    const bool read =
        file.read(options_path(), [&saved](std::FILE* f) { return read_options_file(f, saved); });
    // Without a sound file the levels are the defaults and the display
    // choice stays as it was.
    if (read) fullscreen_option = saved.fullscreen;
    sound_slider.set_value(percent_to_level(saved.sound_percent));
    music_slider.set_value(percent_to_level(saved.music_percent));
    set_effects_level(percent_to_level(saved.effects_percent));
    apply_music_volume(music_slider.get_value());
    apply_sound_volume(sound_slider.get_value());
    // As the screen understands the file: levels it would store otherwise
    // (above 100, say) are no change of the player's.
    last_saved = options_now(fullscreen_option);
    display_chosen = false;
}

SavedOptions OptionsScreen::options_now(int fullscreen) {
    SavedOptions o;
    o.fullscreen = fullscreen;
    o.sound_percent = level_to_percent(sound_slider.get_value());
    o.music_percent = level_to_percent(music_slider.get_value());
    o.effects_percent = level_to_percent(effects_slider.get_value());
    return o;
}

void OptionsScreen::write_options() { save(options_now(fullscreen_option)); }

void OptionsScreen::save_options_if_changed() {
    const SavedOptions now =
        options_now(display_chosen ? fullscreen_option : last_saved.fullscreen);
    if (!(now == last_saved)) save(now);
}

void OptionsScreen::save(const SavedOptions& o) {
    if (!file.save(options_path(), [&o](std::FILE* f) { return write_options_file(f, o); }))
        return;
    last_saved = o;
    display_chosen = false;
}
