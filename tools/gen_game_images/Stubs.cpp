/*
 * Empty job adders: each takes the job list and leaves it exactly as it was.
 */
#include "tools/gen_game_images/ImageJob.h"
namespace gameimg {
void add_constellations(JobList&) {}
void add_letters(JobList&) {}
void add_word_list_images(JobList&) {}
void add_particles(JobList&) {}
void add_play_panels(JobList&) {}
void add_game_buttons(JobList&) {}
void add_dialogs(JobList&) {}
}
