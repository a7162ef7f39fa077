#include "game/menus/HighScoresScreen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/EventPredicates.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/SurfCache.h"
#include "engine/platform/SafeFileRead.h"
#include "engine/platform/SafeFileWrite.h"
#include "engine/sprites/Font.h"
#include "game/ui/ButtonImages.h"

namespace {

// The screen's layout: the background, the button, and row i of the table
// at y = first_row_y + row_step * i, names starting at name_x, scores
// ending at score_x.
const char* const background_image = ".i/menu/highscores_bg.jpg";
const ButtonImages main_menu_images = {".i/menu/mainmenu_up.png", ".i/menu/mainmenu_over.png",
                                       ".i/menu/mainmenu_down.png", nullptr,
                                       ".i/menu/menu_glow.png"};
constexpr int main_menu_x = 313, main_menu_y = 670;
constexpr int name_x = 279, score_x = 789;
constexpr int first_row_y = 246, row_step = 38;

void report_unsaved(const std::string& path, const char* why) {
    std::fprintf(stderr, "Lumivane Tarsel: the high scores could not be saved to \"%s\": %s\n",
                 path.c_str(), why);
}

}  // namespace

HighScoresScreen high_scores_screen;

void HighScoresScreen::init(SurfCache& cache) {
    read_high_scores();
    background.surf = cache.get(background_image);
    background.set_position(0, 0);
    fetch_button_images(cache, main_menu_button, main_menu_images);
    main_menu_button.set_position(main_menu_x, main_menu_y);
    main_menu_button.add_listener(this);
    for (int i = 0; i < high_score_row_count; ++i) {
        const int y = first_row_y + row_step * i;
        names[i].font = &menu_font;
        names[i].set_position(name_x, y);
        scores[i].font = &menu_font;
        scores[i].alignment = TextSprite::right;
        scores[i].set_position(score_x, y);
    }
}

void HighScoresScreen::on_enter() { background.load(); }

void HighScoresScreen::on_leave() { background.unload(); }

void HighScoresScreen::tick(Uint32 now, Uint32 elapsed) {
    background.tick(now, elapsed);
    main_menu_button.tick(now, elapsed);
    for (int i = 0; i < high_score_row_count; ++i) {
        names[i].tick(now, elapsed);
        scores[i].tick(now, elapsed);
    }
}

void HighScoresScreen::display(SDL_Surface* screen) {
    background.display(screen);
    main_menu_button.display(screen);
    for (int i = 0; i < high_score_row_count; ++i) {
        names[i].display(screen);
        scores[i].display(screen);
    }
}

bool HighScoresScreen::proc_event(const SDL_Event& event) {
    if (is_quit_event(&event)) return on_click(&main_menu_button);
    return main_menu_button.proc_event(event) || background.proc_event(event);
}

bool HighScoresScreen::on_click(ButtonSprite* button) {
    if (button != &main_menu_button) return false;
    if (main_menu) switch_to(main_menu);
    return true;
}

int HighScoresScreen::insertion_row(std::uint32_t score) const {
    for (int i = 0; i < high_score_row_count; ++i) {
        const std::string& text = scores[i].text();
        if (text.empty() || score_of_text(text) < score) return i;
    }
    return -1;
}

bool HighScoresScreen::qualifies(std::uint32_t score) const { return insertion_row(score) >= 0; }

int HighScoresScreen::insert(const std::string& name, std::uint32_t score) {
    const int row = insertion_row(score);
    if (row < 0) return -1;
    for (int i = high_score_row_count - 2; i >= row; --i) {
        names[i + 1].text() = names[i].text();
        scores[i + 1].text() = scores[i].text();
    }
    // A longer name (from a hand-made player file) would make the saved
    // table unreadable.
    names[row].text() = name.substr(0, high_score_name_length);
    scores[row].text() = std::to_string(score);
    write_high_scores();
    return row;
}

HighScoreTable HighScoresScreen::table() const {
    HighScoreTable t;
    for (int i = 0; i < high_score_row_count; ++i) t[i] = {names[i].text(), scores[i].text()};
    return t;
}

void HighScoresScreen::set_table(const HighScoreTable& t) {
    for (int i = 0; i < high_score_row_count; ++i) {
        names[i].text() = t[i].name;
        scores[i].text() = t[i].score;
    }
}

std::string HighScoresScreen::file_path() const { return file.empty() ? high_scores_path() : file; }

void HighScoresScreen::read_high_scores() {
    HighScoreTable t = default_high_scores();
    set_table(t);
    rejected_path.clear();
    const std::string path = file_path();
    if (path.empty()) return;
    std::FILE* f = E2::open_saved_file(path);
    if (f == nullptr) {
        // Only a missing file is harmless; one that exists but cannot be
        // read must survive the next save.
        if (errno != ENOENT) rejected_path = path;
        return;
    }
    if (read_high_scores_file(t, f) == HighScoresRead::accepted)
        set_table(t);
    else
        rejected_path = path;
    std::fclose(f);
}

bool HighScoresScreen::write_high_scores() {
    const std::string path = file_path();
    if (path.empty()) {
        report_unsaved("highscores.dat", "there is no home folder to keep it in");
        return false;
    }
    if (rejected_path == path) {
        errno = 0;
        if (!E2::keep_file_aside(path)) {
            report_unsaved(path, errno != 0 ? std::strerror(errno)
                                            : "the unreadable old file could not be kept aside");
            return false;
        }
        rejected_path.clear();
    }
    const HighScoreTable t = table();
    if (!E2::write_file_safely(path, [&t](std::FILE* f) { return write_high_scores_file(t, f); })) {
        report_unsaved(path, std::strerror(errno));
        return false;
    }
    return true;
}
