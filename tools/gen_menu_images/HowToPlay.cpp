// The rules picture, shared by both how-to-play screens. It tells the game
// as it plays: how letters move, the keys, the points, the planet that must
// grow to qualify and the bonus planets.
#include <cmath>

#include "tools/gen_menu_images/MenuImages.h"
#include "tools/gen_menu_images/Space.h"
#include "tools/gen_menu_images/Widgets.h"

namespace menugen {
namespace {

// The panels, tables and pictures below are placed by fixed pixel numbers chosen for this size, so
// changing it moves none of them.
constexpr int kW = 1024, kH = 768;
// The two belong together: controls_panel gets its row heights from kLine, and scoring_panel
// leaves fixed gaps that hold only so many 23-pixel lines.
constexpr double kBody = 18, kLine = 23;

void heading(cairo_t* cr, const std::string& text, double x, double baseline) {
    use_font(cr, Face::Bold, 26);
    set_colour(cr, palette::kAccent);
    draw_text(cr, text, x, baseline, Align::Left);
}

// Sets the font before wrapping, because draw_paragraph works with whatever font is current. The
// returned baseline places the next row in controls_panel; scoring_panel ignores it. Font and
// colour stay set on the context afterwards.
double body(cairo_t* cr, const std::string& text, double x, double baseline, double width) {
    use_font(cr, Face::Regular, kBody);
    set_colour(cr, palette::kText);
    return draw_paragraph(cr, text, x, baseline, width, kLine);
}

// Shaft and head form one path, stroked once at the end. The two barbs run 9 pixels back from the
// tip, 0.5 radians to either side of the shaft's own direction, so the head turns with the arrow
// whatever its angle.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    const double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x1 - 9 * std::cos(a - 0.5), y1 - 9 * std::sin(a - 0.5));
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 - 9 * std::cos(a + 0.5), y1 - 9 * std::sin(a + 0.5));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_colour(cr, palette::kLavender, 0.9);
    cairo_stroke(cr);
}

// Letters on a little constellation, and the word they make in the slots.
void word_picture(cairo_t* cr, double x, double y) {
    const struct {
        char c;
        double dx, dy;
    } moons[] = {{'t', 16, 34}, {'s', 62, 8}, {'a', 108, 40}, {'r', 154, 12}, {'e', 200, 44}};
    cairo_set_line_width(cr, 1.2);
    set_colour(cr, palette::kLavender, 0.45);
    // Five moons need four links, so the loop stops one short of the last. The links are stroked
    // before the moons are drawn, which lets the moons cover the line ends.
    for (int i = 0; i + 1 < 5; ++i) {
        cairo_move_to(cr, x + moons[i].dx, y + moons[i].dy);
        cairo_line_to(cr, x + moons[i + 1].dx, y + moons[i + 1].dy);
    }
    cairo_stroke(cr);
    for (const auto& m : moons) draw_letter_moon(cr, m.c, x + m.dx, y + m.dy, 16);
    arrow(cr, x + 232, y + 28, x + 268, y + 28);
    const char word[] = "star";
    for (int k = 0; k < 4; ++k) {
        const double sx = x + 298 + k * 36;
        // A shallow cradle like the play screen's word slots.
        cairo_new_sub_path(cr);
        // Cairo's y axis points down, so angles around half pi trace the bottom of the circle,
        // here down to y + 53. The new sub-path above stops cairo_arc from joining the arc to a
        // point left by the previous letter.
        cairo_arc(cr, sx, y + 26, 27, M_PI * 0.33, M_PI * 0.67);
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        set_colour(cr, palette::kAccent, 0.75);
        cairo_stroke(cr);
        draw_letter_moon(cr, word[k], sx, y + 28, 15);
    }
}

struct KeyRule {
    const char* key;
    const char* text;
};

const KeyRule kKeys[] = {
    {"A\u2013Z", "Type a letter, or click its moon, to add it to your word."},
    {"Backspace", "Send the last letter back, or click a letter of the word."},
    {"Return", "Submit the word, as the Enter button does."},
    {"Space", "Scatter the letters over the stars (the Scatter button)."},
    {"Tab", "Bring back the last word you found (the Last button)."},
    {"Ctrl", "Clear the word (the Clear button)."},
};

// Rows flow downwards here: each key's text decides where the next row starts, so a longer rule
// pushes the later ones towards the panel's bottom edge at y 660.
void controls_panel(Image& image) {
    cairo_t* cr = image.cr();
    draw_panel(image, 20, 100, 486, 560, 24, 0.84);
    heading(cr, "Make words", 44, 140);
    body(cr, "Make words from the letters on the stars.", 44, 168, 440);
    word_picture(cr, 50, 196);
    double y = 284;
    for (const KeyRule& k : kKeys) {
        draw_key(cr, k.key, 44, y, 30);
        const double end = body(cr, k.text, 168, y + 21, 322);
        // A one-line rule ends at y + 44, so the 46-pixel minimum wins and leaves room for the
        // 30-pixel key. With two lines the end is y + 67, and the next row starts at y + 63.
        y = std::max(y + 46, end - 4);
    }
}

// Six columns of 59 after an 86-pixel label column, plus 8, make the box 448 wide, so from x 542
// it ends at 990, inside the panel's edge at 1004.
void score_table(cairo_t* cr, double x, double y) {
    const double label_w = 86, col = 59, row = 30;
    rounded_rect(cr, x, y, label_w + 6 * col + 8, 2 * row + 6, 12);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.12, 0.7);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    set_colour(cr, palette::kLavender, 0.6);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 8, y + row + 3);
    cairo_line_to(cr, x + label_w + 6 * col, y + row + 3);
    set_colour(cr, palette::kLavender, 0.3);
    cairo_stroke(cr);
    use_font(cr, Face::Regular, 16);
    set_colour(cr, palette::kTextDim);
    draw_text(cr, "letters", x + 12, y + 22, Align::Left);
    draw_text(cr, "points", x + 12, y + row + 25, Align::Left);
    for (int len = 3; len <= 8; ++len) {
        // Columns count from length 3, so 3 is centred at x + 115.5 and 8 at x + 410.5.
        const double cx = x + label_w + (len - 3) * col + col / 2;
        use_font(cr, Face::Bold, 18);
        set_colour(cr, palette::kText);
        draw_text(cr, std::to_string(len), cx, y + 22, Align::Centre);
        set_colour(cr, palette::kGold);
        // The same rule as the sentence above the table: 3 letters give 90 points, 8 give 640.
        draw_text(cr, std::to_string(len * len * 10), cx, y + row + 25, Align::Centre);
    }
}

// Boxes step by 21 pixels, 19 wide with a gap of 2, and the star takes the fifth place. The row is
// 103 wide, so the text that scoring_panel starts at x + 116 clears it by 13.
void star_word_boxes(cairo_t* cr, double x, double y) {
    for (int j = 0; j < 4; ++j) {
        rounded_rect(cr, x + j * 21, y, 19, 19, 4);
        cairo_set_source_rgba(cr, 0.95, 0.78, 0.35, 0.35);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        set_colour(cr, palette::kGold, 0.9);
        cairo_stroke(cr);
    }
    draw_star_shape(cr, x + 4 * 21 + 9.5, y + 9.5, 9.5, 4);
    set_colour(cr, palette::kGold);
    cairo_fill(cr);
}

void planet_picture(cairo_t* cr, double x, double y) {
    const double radii[3] = {12, 20, 30};
    const double xs[3] = {x + 14, x + 74, x + 150};
    for (int i = 0; i < 3; ++i) {
        paint_planet(cr, xs[i], y, radii[i], hex(0x8fc8ff), hex(0x151a5a), hex(0x7fd8ff), 21 + i);
        // The gaps are tight: the first arrow is 10 pixels long and the second 8, barely more than
        // its head. Larger radii without wider spacing would shrink an arrow to nothing and then
        // turn it round.
        if (i < 2) arrow(cr, xs[i] + radii[i] + 8, y, xs[i + 1] - radii[i + 1] - 10, y);
    }
    use_font(cr, Face::Bold, 20);
    set_colour(cr, palette::kGold);
    draw_text(cr, "Qualified!", xs[2] + 44, y + 7, Align::Left);
}

// Unlike controls_panel, every block has a fixed y. Text that wraps to more lines does not push
// the next block down: the planet paragraph starting at 428 has room for five lines, the last at
// 520, before the heading at 548.
void scoring_panel(Image& image) {
    cairo_t* cr = image.cr();
    draw_panel(image, 518, 100, 486, 560, 24, 0.84);
    const double x = 542, width = 440;
    heading(cr, "Points", x, 140);
    body(cr, "A new word scores its length \u00d7 length \u00d7 10:", x, 168, width);
    score_table(cr, x, 184);
    star_word_boxes(cr, x, 268);
    body(cr, "The star word scores double.", x + 116, 283, width - 116);

    heading(cr, "Grow the planet", x, 336);
    planet_picture(cr, x, 374);
    body(cr,
         "Every word you find makes the planet grow. Grow it past the qualifying size "
         "before the clock runs out to go on to the next planet; if it stays smaller, the "
         "game is over.",
         x, 428, width);

    heading(cr, "Bonus planets", x, 548);
    body(cr,
         "Find every word of a round to win a bonus planet for your collection of 50. "
         "The round that wins the 50th, and every such round after it, adds 10,000 points.",
         x, 576, width);
}

}  // namespace

// The sky goes first because it fills the picture, then the title and the panels over it. The
// panels span x 20 to 506 and 518 to 1004, leaving equal margins, and end at y 660, above the box
// at 692.
std::unique_ptr<Image> make_how_to_play_background() {
    auto image = std::make_unique<Image>(kW, kH);
    paint_space(*image, {707, hex(0x3552d8), hex(0x7a3cc8), 0.5, 0.3, 0.15, 0.8, 0.7});
    cairo_t* cr = image->cr();
    draw_title(*image, "How to Play", 512, 74, 56);
    controls_panel(*image);
    scoring_panel(*image);
    // The empty box at (13, 692); its label stays inside the 256 x 40 area
    // that the first-time screen makes clickable.
    draw_box_frame(cr, 13, 692, 40, false);
    use_font(cr, Face::Bold, 17);
    set_colour(cr, palette::kText);
    draw_text(cr, "Show these rules", 60, 709, Align::Left);
    draw_text(cr, "before a new game", 60, 729, Align::Left);
    return image;
}

}  // namespace menugen
