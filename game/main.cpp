// The executable: the game's static objects and its entry point.
#include <string>
#include <vector>

#include "engine/core/TDE.h"
#include "engine/frame/Application.h"
#include "engine/frame/BundleFolder.h"
#include "engine/frame/Startup.h"
#include "engine/sprites/ParticleImages.h"
#include "game/players/PlayerFile.h"

namespace {

const char kBundleName[] = "Lumivane Tarsel.app";

// Until the menu screens exist the program shows an empty screen that ends
// on a quit.
TDE blank_screen;
int fullscreen_option = 0;

class LumivaneTarsel : public Application {
public:
    const char* name() const override { return "Lumivane Tarsel"; }
    const char* bundle_contents() const override { return "Lumivane Tarsel.app/Contents"; }
    const char* caption() const override { return "Quorrel - Lumivane Tarsel!"; }
    void read_saved_files() override { load_players(); }
    int& fullscreen_option() override { return ::fullscreen_option; }
    void init_screens(SurfCache&) override { load_particle_images(); }
    TDE* first_screen() override { return &blank_screen; }
    void save_saved_files() override { save_players(); }
};

}  // namespace

int main(int argc, char** argv) {
    // Beside the executable in the build tree; under share/ once installed.
    enter_bundle_parent(kBundleName, {".", "../share/lumivane-tarsel"});
    LumivaneTarsel app;
    return run_main(argc, argv, app);
}
