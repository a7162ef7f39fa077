/*
 * Builds the catalogue of menu pictures without drawing any of them: menu_images() pairs each
 * output path and format with a function that makes the image when called. Single pictures are
 * listed by hand, while glyphs, button states and glows are expanded from a character string and
 * two tables. Because the functions run after menu_images() has returned, they capture values or
 * pointers to the constant tables, never its locals. The order of the list follows the code, and
 * each path must be unique or one picture would replace another.
 */
#include "tools/gen_menu_images/MenuImages.h"

#include "tools/gen_menu_images/Widgets.h"

namespace menugen {
namespace {

// The three button families and the glow each shares; every member of a
// family is the size of its glow, since the glow is added at the button's
// corner at its own size.
const ButtonFrame kMenuButton = {398, 96, 12, 12, 34};
// The in-game dialog buttons share popup_glow, so they use this same body.
const ButtonFrame kPopupButton = {300, 100, 12, 12, 32};
// Buttons and glows point at these frames rather than copying numbers, so resizing a family here
// changes both together.
const ButtonFrame kRowButton = {160, 90, 10, 13, 24};

// One row yields three files, or four with has_off. The stem becomes the file name, so it must be
// unique; labels may repeat, as "Delete" does in popup_delete and delete.
struct ButtonSet {
    const char* stem;
    const char* label;
    const ButtonFrame* frame;
    bool has_off;
};

const ButtonSet kButtons[] = {
    {"play", "Play", &kMenuButton, false},
    {"options", "Options", &kMenuButton, false},
    {"help", "How to Play", &kMenuButton, false},
    {"highscores", "High Scores", &kMenuButton, false},
    {"quit", "Quit", &kMenuButton, false},
    {"mainmenu", "Main Menu", &kMenuButton, false},
    {"continue", "Continue", &kMenuButton, true},
    {"popup_quit", "Quit", &kPopupButton, false},
    {"popup_cancel", "Cancel", &kPopupButton, false},
    {"popup_delete", "Delete", &kPopupButton, false},
    {"popup_enter", "OK", &kPopupButton, true},
    {"create", "Create", &kRowButton, false},
    {"delete", "Delete", &kRowButton, true},
};

const struct {
    const char* name;
    const ButtonFrame* frame;
} kGlows[] = {
    {"menu_glow", &kMenuButton},
    {"popup_glow", &kPopupButton},
    {"createdelete_glow", &kRowButton},
};

// Built at program start, so menu_images() must not be called from another file's static
// initialiser, where this string might not exist yet.
const std::string kDir = ".i/menu/";

// The name may include a subfolder: "glyphs/menu_a" becomes ".i/menu/glyphs/menu_a.png". Pictures
// with transparent parts belong here, since JPEG has no alpha channel.
MenuImage png(const std::string& name, std::function<std::unique_ptr<Image>()> make) {
    return {kDir + name + ".png", Format::Png, std::move(make)};
}

MenuImage jpeg(const std::string& name, std::function<std::unique_ptr<Image>()> make) {
    return {kDir + name + ".jpg", Format::Jpeg, std::move(make)};
}

// Spells out punctuation that would be awkward in a file name; letters and digits name themselves.
// A new symbol without a case here falls through to the default and is used raw, which for a slash
// would change the path.
std::string glyph_file(char c) {
    switch (c) {
        case ',':
            return "comma";
        case '!':
            return "exclamationmark";
        case '.':
            return "period";
        case '-':
            return "hyphen";
        case '?':
            return "questionmark";
        case ':':
            return "colon";
        default:
            return std::string(1, c);
    }
}

}  // namespace

std::vector<MenuImage> menu_images() {
    std::vector<MenuImage> list;
    list.push_back(png("cursor_normal", [] { return make_pointer(false); }));
    list.push_back(png("cursor_click", [] { return make_pointer(true); }));

    std::string glyphs;
    for (char c = 'a'; c <= 'z'; ++c) glyphs += c;
    for (char c = '0'; c <= '9'; ++c) glyphs += c;
    // These 42 characters are the same set that Glyphs.cpp measures to find the common size and
    // baseline. One added only here would not count in that measurement and might not fit the
    // glyph height.
    glyphs += ",!.-?:";
    for (char c : glyphs)
        list.push_back(png("glyphs/menu_" + glyph_file(c), [c] { return make_glyph(c); }));

    list.push_back(png("splashlogo", [] { return make_splash_logo(); }));
    list.push_back(jpeg("title_bg", [] { return make_title_background(); }));
    list.push_back(png("clicktobegin", [] { return make_title_caption("Click to begin"); }));
    list.push_back(png("loading", [] { return make_title_caption("Loading\u2026"); }));
    list.push_back(jpeg("mainmenu_bg", [] { return make_main_menu_background(); }));
    list.push_back(png("changeplayer_over", [] { return make_change_player_band(); }));
    list.push_back(jpeg("options_bg", [] { return make_options_background(); }));
    list.push_back(jpeg("highscores_bg", [] { return make_high_scores_background(); }));
    list.push_back(jpeg("howtoplay_bg", [] { return make_how_to_play_background(); }));
    list.push_back(jpeg("chooseplayer_bg", [] { return make_choose_player_background(); }));
    list.push_back(jpeg("newplayer_bg", [] { return make_new_player_background(); }));

    list.push_back(png("popup_quit_bg",
                       [] { return make_dialog_panel("Do you really want to quit?", false); }));
    list.push_back(png("popup_deleteplayer_bg",
                       [] { return make_dialog_panel("Delete this player?", false); }));
    list.push_back(
        png("popup_typename_bg", [] { return make_dialog_panel("Type your name", true); }));
    list.push_back(png("cursor", [] { return make_text_cursor(); }));
    list.push_back(png("checkbox", [] { return make_check_mark(); }));
    list.push_back(png("slider", [] { return make_slider_knob(); }));
    list.push_back(png("player_up", [] { return make_player_plate(); }));
    list.push_back(png("player_over", [] { return make_player_glow(); }));

    for (const ButtonSet& b : kButtons) {
        // The row lives in a constant table, so this pointer outlasts the function. The state is
        // copied below because the states array does not.
        const ButtonSet* set = &b;
        const std::pair<const char*, ButtonState> states[] = {{"_up", ButtonState::Up},
                                                              {"_over", ButtonState::Over},
                                                              {"_down", ButtonState::Down},
                                                              {"_off", ButtonState::Off}};
        for (const auto& st : states) {
            // Only continue, popup_enter and delete have an off picture, so the 13 rows give 13 x
            // 3 + 3 = 42 files.
            if (st.second == ButtonState::Off && !b.has_off) continue;
            const ButtonState state = st.second;
            list.push_back(png(std::string(b.stem) + st.first, [set, state] {
                auto image = std::make_unique<Image>(set->frame->width, set->frame->height);
                draw_button(*image, *set->frame, set->label, state);
                return image;
            }));
        }
    }
    // The frame pointer is captured by value for the same reason as the button row, and gives each
    // glow the exact size of its buttons.
    for (const auto& g : kGlows) {
        const ButtonFrame* frame = g.frame;
        list.push_back(png(g.name, [frame] {
            auto image = std::make_unique<Image>(frame->width, frame->height);
            draw_button_glow(*image, *frame);
            return image;
        }));
    }
    return list;
}

}  // namespace menugen
