// The in-game dialogs: the go panel, the shared round-end panel, the titles
// of its five uses, and the dialog buttons. The dialog buttons share the menu
// dialogs' glow, so they keep the menu's popup-button size of 300 x 100.
#include <cmath>
#include <string>

#include "tools/gen_game_images/Draw.h"
#include "tools/gen_game_images/ImageJob.h"
#include "tools/gen_game_images/Widgets.h"

namespace gameimg {
namespace {

const ButtonShape kPopupButton{300, 100, 12, 30};

// The round-end panel is drawn at (121, 163) and the titles at (222, 237).
constexpr int kPanelW = 782, kPanelH = 442;
constexpr int kTitleDx = 222 - 121, kTitleDy = 237 - 163;
constexpr int kTitleW = 580;

void draw_round_end_panel(Canvas& canvas) {
    draw_panel(canvas, 6, 6, kPanelW - 12, kPanelH - 12, 28, true);
    // A thin gold line between the titles and the buttons (y 466 on screen).
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* line = cairo_pattern_create_linear(120, 0, kPanelW - 120, 0);
    cairo_pattern_add_color_stop_rgba(line, 0, 1, 0.8, 0.4, 0);
    cairo_pattern_add_color_stop_rgba(line, 0.5, 1, 0.8, 0.4, 0.5);
    cairo_pattern_add_color_stop_rgba(line, 1, 1, 0.8, 0.4, 0);
    cairo_set_source(cr, line);
    cairo_rectangle(cr, 120, 292, kPanelW - 240, 1.2);
    cairo_fill(cr);
}

bool make_round_end_panel(const std::string& file) {
    Canvas canvas(kPanelW, kPanelH);
    draw_round_end_panel(canvas);
    return save_png(canvas, file);
}

bool make_go_panel(const std::string& file) {
    // The go button stands at (78, 65) of this panel, 300 x 100.
    Canvas canvas(456, 208);
    draw_panel(canvas, 4, 4, 448, 200, 24);
    LabelStyle title;
    title.fill = {1.f, 0.95f, 0.72f};
    title.fill_low = {1.f, 0.78f, 0.35f};
    title.glow = {1.f, 0.65f, 0.2f};
    draw_label(canvas, "Ready?", 34, 228, 38, title);
    LabelStyle hint;
    hint.glow_opacity = 0.3;
    hint.glow_radius = 3;
    hint.fill = {0.78f, 0.88f, 1.f};
    hint.fill_low = {0.65f, 0.78f, 0.98f};
    draw_label(canvas, "Press any key to play", 18, 228, 184, hint);
    return save_png(canvas, file);
}

LabelStyle heading_style(bool gold) {
    LabelStyle s;
    if (gold) {
        s.fill = {1.f, 0.95f, 0.72f};
        s.fill_low = {1.f, 0.78f, 0.35f};
        s.glow = {1.f, 0.62f, 0.2f};
    }
    s.glow_opacity = 0.9;
    s.glow_radius = 7;
    return s;
}

LabelStyle line_style(bool gold) {
    LabelStyle s;
    s.fill = gold ? Rgb{1.f, 0.9f, 0.6f} : Rgb{0.85f, 0.92f, 1.f};
    s.fill_low = gold ? Rgb{1.f, 0.75f, 0.35f} : Rgb{0.7f, 0.82f, 1.f};
    s.glow = gold ? Rgb{1.f, 0.6f, 0.2f} : Rgb{0.35f, 0.75f, 1.f};
    s.glow_opacity = 0.45;
    s.glow_radius = 4;
    return s;
}

struct TitleLine {
    const char* text;
    double size, mid_y;
    bool gold;
    bool heading;
};

struct Title {
    const char* name;
    int height;
    TitleLine lines[3];
    int count;
};

bool make_title(const Title& t, const std::string& file) {
    Canvas canvas(kTitleW, t.height);
    for (int i = 0; i < t.count; ++i) {
        const TitleLine& l = t.lines[i];
        draw_label(canvas, l.text, l.size, kTitleW / 2.0, l.mid_y,
                   l.heading ? heading_style(l.gold) : line_style(l.gold));
    }
    return save_png(canvas, file);
}

// The game-over heading. The final score is drawn in the game's font ending
// at x 714, y 306..342 of the screen, which is (491, 69..105) here, so the
// label sits to its left.
constexpr int kGameOverH = 120;
constexpr double kScoreMidY = 306 - 237 + 18;

bool make_game_over(const std::string& file) {
    Canvas canvas(kTitleW, kGameOverH);
    draw_label(canvas, "Game Over", 50, kTitleW / 2.0, 32, heading_style(false));
    draw_label(canvas, "Final score:", 24, 300, kScoreMidY, line_style(false), Align::right);
    return save_png(canvas, file);
}

// "New High Score!" is drawn over the game-over heading (one pixel left of
// it). Its top band is an exact copy of the panel underneath, fully opaque,
// so the heading below it disappears; the band's lower part stays clear for
// the "Final score:" label.
bool make_new_high_score(const std::string& file) {
    Canvas panel(kPanelW, kPanelH);
    draw_round_end_panel(panel);
    Canvas canvas(kTitleW, kGameOverH);
    cairo_t* cr = canvas.cr();
    const int band = 68;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kTitleW, band);
    cairo_clip(cr);
    cairo_set_source_surface(cr, panel.surface(), -kTitleDx, -kTitleDy);
    cairo_paint(cr);
    cairo_restore(cr);
    LabelStyle gold = heading_style(true);
    gold.glow_radius = 5;
    draw_label(canvas, "New High Score!", 46, kTitleW / 2.0, 32, gold);
    // Keep the glow inside the opaque band.
    cairo_surface_flush(canvas.surface());
    uint32_t* px = canvas.pixels();
    for (int y = band; y < kGameOverH; ++y) {
        for (int x = 0; x < kTitleW; ++x) px[y * kTitleW + x] = 0;
    }
    cairo_surface_mark_dirty(canvas.surface());
    return save_png(canvas, file);
}

struct StateFile {
    ButtonState state;
    const char* suffix;
};
const StateFile kStates[] = {
    {ButtonState::up, "_up"}, {ButtonState::over, "_over"}, {ButtonState::down, "_down"}};

void add_popup_button(JobList& jobs, const std::string& name, const std::string& label) {
    for (const StateFile& s : kStates) {
        jobs.push_back({".i/game/" + name + s.suffix + ".png", [label, s](const std::string& f) {
                            return make_button(kPopupButton, label, s.state, f);
                        }});
    }
}

}  // namespace

void add_dialogs(JobList& jobs) {
    jobs.push_back({".i/game/popup_go_bg.png", make_go_panel});
    jobs.push_back({".i/game/popup_bg.png", make_round_end_panel});
    // Heights: the bonus titles end above the thumbnail at y 359 (122 below
    // the title's top); the others above the button at y 466.
    const Title titles[] = {
        {"popup_qualify",
         200,
         {{"Qualified!", 50, 38, true, true},
          {"On to the next planet", 26, 100, false, false},
          {"The words you missed are shown in the list", 18, 146, false, false}},
         3},
        {"popup_bonusplanet",
         120,
         {{"Bonus planet!", 50, 38, true, true}, {"You found every word", 24, 96, false, false}},
         2},
        {"popup_lastplanet",
         120,
         {{"All 50 planets collected!", 40, 34, true, true},
          {"+10,000 points", 28, 94, true, false}},
         2},
        {"popup_qualify_everyword",
         200,
         {{"Every word found!", 48, 38, true, true},
          {"+10,000 bonus points", 30, 102, true, false},
          {"Your planet collection is complete", 18, 148, false, false}},
         3},
    };
    for (const Title& t : titles) {
        jobs.push_back({std::string(".i/game/") + t.name + ".png",
                        [t](const std::string& file) { return make_title(t, file); }});
    }
    jobs.push_back({".i/game/popup_gameover.png", make_game_over});
    jobs.push_back({".i/game/popup_newhighscore.png", make_new_high_score});
    add_popup_button(jobs, "popup_go", "Continue");
    add_popup_button(jobs, "popup_playagain", "Play Again");
    add_popup_button(jobs, "popup_mainmenu", "Main Menu");
}

}  // namespace gameimg
