// gen_menu_images CONTENTS_DIR LIST_FILE FONT_DIR
// Draws every image under CONTENTS_DIR/.i/menu/ and writes the list of
// their paths to LIST_FILE, one a line. The work is spread over threads;
// each image is drawn from its own seed, so the bytes never depend on them.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "tools/common/ImageFile.h"
#include "tools/gen_menu_images/MenuImages.h"

namespace {

// main loads the fonts, builds the image table and has up to eight threads draw and save its
// entries through write_image; the list is written after they join. Since those calls overlap,
// make must not change shared state without a lock. One failed image does not stop the others, but
// main then exits with 1 before writing the list.
bool write_image(const menugen::MenuImage& entry, const std::string& contents) {
    std::unique_ptr<menugen::Image> image = entry.make();
    if (!image || cairo_surface_status(image->surface()) != CAIRO_STATUS_SUCCESS) return false;
    const std::string path = contents + "/" + entry.path;
    if (!gen::make_parent_dirs(path)) return false;
    if (entry.format == menugen::Format::Jpeg)
        return gen::write_prefixed_jpeg(image->surface(), path);
    return gen::write_prefixed_png(image->surface(), path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CONTENTS_DIR LIST_FILE FONT_DIR\n", argv[0]);
        return 2;
    }
    const std::string contents = argv[1], list_file = argv[2], font_dir = argv[3];
    if (!menugen::load_fonts(font_dir)) {
        std::fprintf(stderr, "cannot open the Comfortaa faces in %s\n", font_dir.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<menugen::MenuImage> images = menugen::menu_images();

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    // hardware_concurrency may return 0 when the count is unknown, and max turns that into one
    // thread; 16 cores give 8.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The atomic next++ hands each index to one thread, so a slow image holds up only its
            // own thread.
            for (size_t i = next++; i < images.size(); i = next++) {
                if (!write_image(images[i], contents)) {
                    std::fprintf(stderr, "failed to write %s\n", images[i].path.c_str());
                    ++failures;
                }
            }
        });
    }
    // Joining first makes the failure count final, and destroying a joinable std::thread would end
    // the program.
    for (std::thread& t : pool) t.join();
    if (failures > 0) return 1;

    if (!gen::make_parent_dirs(list_file)) return 1;
    std::ofstream list(list_file, std::ios::trunc);
    for (const menugen::MenuImage& m : images) list << m.path << '\n';
    // Closing flushes the buffer, so the test below catches late write errors as well as a failed
    // open.
    list.close();
    if (!list) return 1;

    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("menu images: %zu files in %.0f ms\n", images.size(), ms);
    return 0;
}
