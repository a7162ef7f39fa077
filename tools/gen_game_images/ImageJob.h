// One file the generator writes: its bundle path and the function that draws
// and saves it. Each part of the game art adds its jobs to the list; the list
// is also the generator's record of every file it owns.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gameimg {

struct ImageJob {
    std::string path;  // relative to Contents, e.g. ".i/game/qualify.png"
    std::function<bool(const std::string& file)>
        make;  // draws and writes the file; false on failure
};
using JobList = std::vector<ImageJob>;

// The slow procedural sets first, so the workers start on them.
void add_backgrounds(JobList& jobs);
void add_planets(JobList& jobs);
void add_constellations(JobList& jobs);
void add_letters(JobList& jobs);
void add_word_list_images(JobList& jobs);
void add_particles(JobList& jobs);
void add_play_panels(JobList& jobs);
void add_game_buttons(JobList& jobs);
void add_dialogs(JobList& jobs);

}  // namespace gameimg
