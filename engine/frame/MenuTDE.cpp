/*
 * Both focus handlers act only on the shared music controller and ignore the AppState they are
 * given.
 */
#include "engine/frame/MenuTDE.h"

#include "engine/audio/MusicCtl.h"
#include "engine/audio/SoundHandles.h"

void MenuTDE::on_input_focus_lost(const AppState&) { MusicCtl::instance().fade_out(200); }

void MenuTDE::on_input_focus_gained(const AppState&) {
    MusicCtl& music = MusicCtl::instance();
    music.clear();
    music.fade_out(200);
    music.play_looped(mus_menu, 500);
}
