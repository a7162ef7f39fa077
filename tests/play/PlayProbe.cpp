// A test program that opens straight on the play screen, as the main
// menu's Play would, over the player files of its home folder: whoever is
// current there resumes or starts a game. Everything the title screen
// would preload is loaded first. The main-menu button leads to a blank
// screen. PLAY_PROBE_EFFECTS sets the effects level (default 0.75).
#include <cstdlib>

#include "engine/audio/Snd.h"
#include "engine/core/EffectsLevel.h"
#include "engine/core/TDE.h"
#include "engine/frame/Application.h"
#include "engine/frame/BundleFolder.h"
#include "engine/frame/Startup.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/ParticleImages.h"
#include "game/menus/HighScoresScreen.h"
#include "game/play/PlayScreen.h"
#include "game/players/PlayerFile.h"

namespace {

TDE main_menu_stand_in;
int fullscreen_option = 0;

class PlayProbe : public Application {
public:
    const char* name() const override { return "play probe"; }
    const char* bundle_contents() const override { return "Lumivane Tarsel.app/Contents"; }
    const char* caption() const override { return "Play probe"; }
    void read_saved_files() override { load_players(); }
    int& fullscreen_option() override { return ::fullscreen_option; }
    void init_screens(SurfCache& cache) override {
        load_particle_images();
        high_scores_screen.init(cache);
        play_screen.init(cache);
        play_screen.main_menu = &main_menu_stand_in;
        play_screen.high_scores = &high_scores_screen.high_scores;
    }
    TDE* first_screen() override {
        SurfCache& cache = SurfCache::instance();
        while (cache.has_pending()) cache.load_next_pending();
        while (Snd::has_pending()) Snd::load_next_pending();
        play_screen.start();
        return &play_screen;
    }
    void save_saved_files() override {
        play_screen.finish_round_for_save();
        save_players();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (const char* level = std::getenv("PLAY_PROBE_EFFECTS"))
        effects_level = std::strtof(level, nullptr);
    enter_bundle_parent("Lumivane Tarsel.app", {E2_BUNDLE_PARENT});
    PlayProbe app;
    return run_main(argc, argv, app);
}
