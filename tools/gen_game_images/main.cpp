// gen_game_images CONTENTS LIST: draws every image under CONTENTS/.i/game/
// and writes the bundle paths it produced, one a line, to LIST.
// The files are independent, so worker threads take them one by one; each
// file depends only on its own fixed seed, which keeps the bytes identical
// from build to build.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "tools/common/ImageFile.h"
#include "tools/gen_game_images/ImageJob.h"

using namespace gameimg;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CONTENTS_DIR LIST_FILE\n", argv[0]);
        return 2;
    }
    const std::string contents = argv[1];
    const std::string list_file = argv[2];

    JobList jobs;
    add_backgrounds(jobs);
    add_planets(jobs);
    add_constellations(jobs);
    add_letters(jobs);
    add_word_list_images(jobs);
    add_particles(jobs);
    add_play_panels(jobs);
    add_game_buttons(jobs);
    add_dialogs(jobs);

    std::set<std::string> seen;
    for (const ImageJob& job : jobs) {
        if (!seen.insert(job.path).second) {
            std::fprintf(stderr, "gen_game_images: %s is listed twice\n", job.path.c_str());
            return 1;
        }
    }

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const std::string file = contents + "/" + jobs[i].path;
            if (!gen::make_parent_dirs(file) || !jobs[i].make(file)) {
                std::fprintf(stderr, "gen_game_images: could not write %s\n", file.c_str());
                ++failures;
            }
        }
    };
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (failures != 0) return 1;

    if (!gen::make_parent_dirs(list_file)) return 1;
    std::ofstream list(list_file, std::ios::trunc);
    for (const ImageJob& job : jobs) list << job.path << '\n';
    return list.good() ? 0 : 1;
}
