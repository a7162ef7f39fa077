// The executable: the game plugged into the engine's start-up. The screens
// are static objects of the game library (game/menus/Screens.h).
#include "engine/frame/Application.h"
#include "engine/frame/BundleFolder.h"
#include "engine/frame/Startup.h"
#include "game/menus/OptionsScreen.h"
#include "game/menus/Screens.h"
#include "game/menus/SplashScreen.h"
#include "game/players/DataFolderLock.h"
#include "game/players/PlayerFile.h"

namespace {

const char kBundleName[] = "Lumivane Tarsel.app";

class LumivaneTarsel : public Application {
public:
    const char* name() const override { return "Lumivane Tarsel"; }
    const char* bundle_contents() const override { return "Lumivane Tarsel.app/Contents"; }
    const char* caption() const override { return "Quorrel - Lumivane Tarsel!"; }
    bool claim_saved_files() override { return claim_app_data_folder(); }
    // The options first: the window's mode depends on them.
    void read_saved_files() override {
        options_screen.read_options();
        load_players();
    }
    int& fullscreen_option() override { return options_screen.fullscreen_option; }
    void init_screens(SurfCache& cache) override { ::init_screens(cache); }
    TDE* first_screen() override { return &splash_screen; }
    void save_saved_files() override {
        save_players();
        options_screen.save_options_if_changed();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Beside the executable in the build tree; under share/ once installed.
    enter_bundle_parent(kBundleName, {".", "../share/lumivane-tarsel"});
    LumivaneTarsel app;
    return run_main(argc, argv, app);
}
