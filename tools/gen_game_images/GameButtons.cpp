// The four play buttons under the field, the in-game main-menu button in the
// bottom-right corner, and their glows. Each set shares one glow image, which
// the game adds at the button's corner, so each set is one size.
#include <string>

#include "tools/gen_game_images/ImageJob.h"
#include "tools/gen_game_images/Widgets.h"

namespace gameimg {
namespace {

const ButtonShape kPlayButton{136, 64, 6, 22};
const ButtonShape kMainMenuButton{280, 88, 9, 28};

struct StateFile {
    ButtonState state;
    const char* suffix;
};
const StateFile kFourStates[] = {{ButtonState::up, "_up"},
                                 {ButtonState::over, "_over"},
                                 {ButtonState::down, "_down"},
                                 {ButtonState::off, "_off"}};

void add_button(JobList& jobs, const ButtonShape& shape, const std::string& name,
                const std::string& label, int states) {
    for (int i = 0; i < states; ++i) {
        const StateFile s = kFourStates[i];
        jobs.push_back(
            {".i/game/" + name + s.suffix + ".png", [shape, label, s](const std::string& file) {
                 return make_button(shape, label, s.state, file);
             }});
    }
}

}  // namespace

void add_game_buttons(JobList& jobs) {
    add_button(jobs, kPlayButton, "scatter", "Scatter", 4);
    add_button(jobs, kPlayButton, "enter", "Enter", 4);
    add_button(jobs, kPlayButton, "clear", "Clear", 4);
    add_button(jobs, kPlayButton, "last", "Last", 4);
    jobs.push_back({".i/game/gamebutton_glow.png",
                    [](const std::string& f) { return make_button_glow(kPlayButton, f); }});
    add_button(jobs, kMainMenuButton, "mainmenu", "Main Menu", 3);
    jobs.push_back({".i/game/mainmenu_glow.png",
                    [](const std::string& f) { return make_button_glow(kMainMenuButton, f); }});
}

}  // namespace gameimg
