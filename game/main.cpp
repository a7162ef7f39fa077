// The executable: the game plugged into the engine's start-up. The screens
// are static objects of the game library, joined by game/Screens.h. The
// program's name comes from the build (LT_PROGRAM_NAME), which names the
// resource bundle after it too.
#include "engine/frame/Application.h"
#include "engine/frame/BundleFolder.h"
#include "engine/frame/Startup.h"
#include "game/Screens.h"
#include "game/menus/HighScoresScreen.h"
#include "game/menus/OptionsScreen.h"
#include "game/menus/SplashScreen.h"
#include "game/play/PlayScreen.h"
#include "game/players/DataFolderLock.h"
#include "game/players/PlayerFile.h"

namespace {

const char kBundleName[] = LT_PROGRAM_NAME ".app";

class LumivaneTarsel : public Application {
public:
    const char* name() const override { return LT_PROGRAM_NAME; }
    const char* bundle_contents() const override { return LT_PROGRAM_NAME ".app/Contents"; }
    const char* caption() const override { return "Quorrel - " LT_PROGRAM_NAME "!"; }
    bool claim_saved_files() override { return claim_app_data_folder(); }
    // The options first: the window's mode depends on them.
    void read_saved_files() override {
        options_screen.read_options();
        load_players();
    }
    int& fullscreen_option() override { return options_screen.fullscreen_option; }
    void init_screens(SurfCache& cache) override { ::init_screens(cache); }
    TDE* first_screen() override { return &splash_screen; }
    // A round that is still ending is finished first, as the player would
    // by waiting and clicking on, so that its outcome is in the record and
    // its score in the table. The options and the table are written when
    // they differ from what is on disk, also after a save that failed.
    void save_saved_files() override {
        play_screen.finish_round_for_save();
        save_players();
        options_screen.save_options_if_changed();
        high_scores_screen.high_scores.save_if_changed();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Beside the executable in the build tree; under share/ once installed.
    enter_bundle_parent(kBundleName, {".", "../share/lumivane-tarsel"});
    LumivaneTarsel app;
    return run_main(argc, argv, app);
}
