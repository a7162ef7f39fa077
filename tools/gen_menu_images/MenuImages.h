// The generator's own list of the files under .i/menu/ and how each is made.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/gen_menu_images/Canvas.h"

namespace menugen {

enum class Format { Png, Jpeg };

struct MenuImage {
    std::string path;  // relative to the bundle's Contents folder
    Format format;
    std::function<std::unique_ptr<Image>()> make;
};

std::vector<MenuImage> menu_images();

// Makers, grouped by the screens that show them.
std::unique_ptr<Image> make_title_background();
std::unique_ptr<Image> make_main_menu_background();
std::unique_ptr<Image> make_options_background();
std::unique_ptr<Image> make_high_scores_background();
std::unique_ptr<Image> make_how_to_play_background();
std::unique_ptr<Image> make_choose_player_background();
std::unique_ptr<Image> make_new_player_background();

std::unique_ptr<Image> make_splash_logo();
std::unique_ptr<Image> make_title_caption(const std::string& text);
std::unique_ptr<Image> make_change_player_band();

std::unique_ptr<Image> make_dialog_panel(const std::string& heading, bool name_field);

std::unique_ptr<Image> make_pointer(bool pressed);
std::unique_ptr<Image> make_text_cursor();
std::unique_ptr<Image> make_check_mark();
std::unique_ptr<Image> make_slider_knob();
std::unique_ptr<Image> make_player_plate();
std::unique_ptr<Image> make_player_glow();

// The menu font: one image per character, all of one height.
std::unique_ptr<Image> make_glyph(char c);

}  // namespace menugen
