// The play screen's layout and drawing: every image and position fetched
// once at start-up, the six constellations' star points, and the frame
// drawn in its fixed order, ending with the word list of the round.
#include <string>

#include "engine/core/EffectsLevel.h"
#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/Font.h"
#include "engine/sprites/ParticleImages.h"
#include "game/play/Letter.h"
#include "game/play/PlayField.h"
#include "game/play/PlayScreen.h"
#include "game/play/RoundRules.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"

namespace {

// ---- Layout: every place on the play field, in pixels: top-left corners,
// but the planet's centre.

constexpr int planet_centre_x = 879, planet_centre_y = 144;
constexpr int bullseye_x = 744, bullseye_y = 1;
constexpr int qualify_x = 744, qualify_y = 289;
// The four word messages share this place, which works because current_message holds one of them
// at a time.
constexpr int message_x = 180, message_y = 543;
constexpr int letterslots_x = 186, letterslots_y = 201;
constexpr int timescore_x = 744, timescore_y = 456;
constexpr int clock_x = 848, clock_y = 510;
// Also the origin that init subtracts from star_points, so moving the picture means moving the
// points with it.
constexpr int constellation_x = 180, constellation_y = 216;
// The qualify picture stays up for the rest of the round once shown.
constexpr Uint32 qualify_hold_ms = 7200000;
// Lowest effects level at which the distant stars are drawn; the round tick moves them below it
// too.
constexpr float distant_stars_level = 0.35f;

// The member pointer lets init set up the buttons in one loop; a new button needs a row here and
// also a place in the button lists of tick and display.
struct ButtonLayout {
    ButtonSprite PlayScreen::*button;
    const char* name;  // ".i/game/" + name + "_up.png" and the other states
    const char* glow;
    // False leaves the button's off image untouched by init, so no file is asked for.
    bool has_off_image;
    int x, y;
};

const ButtonLayout button_layout[] = {
    {&PlayScreen::scatter_button, "scatter", ".i/game/gamebutton_glow.png", true, 180, 473},
    {&PlayScreen::enter_button, "enter", ".i/game/gamebutton_glow.png", true, 320, 473},
    {&PlayScreen::clear_button, "clear", ".i/game/gamebutton_glow.png", true, 462, 473},
    {&PlayScreen::last_button, "last", ".i/game/gamebutton_glow.png", true, 603, 473},
    {&PlayScreen::main_menu_button, "mainmenu", ".i/game/mainmenu_glow.png", false, 744, 680},
};

struct MessageLayout {
    MsgSprite PlayScreen::*message;
    const char* path;
};

const MessageLayout message_layout[] = {
    {&PlayScreen::already_guessed_message, ".i/game/message_alreadyguessed.png"},
    {&PlayScreen::not_in_dictionary_message, ".i/game/message_notindictionary.png"},
    {&PlayScreen::longest_word_message, ".i/game/message_longestword.png"},
    {&PlayScreen::double_points_message, ".i/game/message_doublepoints.png"},
};

struct BoxLayout {
    Surf* PlayScreen::*box;
    const char* path;
};

const BoxLayout box_layout[] = {
    {&PlayScreen::letterbox_normal, ".i/game/letterbox_normal.png"},
    {&PlayScreen::letterbox_bonus, ".i/game/letterbox_bonus.png"},
    {&PlayScreen::letterbox_missed, ".i/game/letterbox_missed.png"},
    {&PlayScreen::letterbox_star, ".i/game/letterbox_star.png"},
};

// Star j of each constellation, where pool letter j stands.
// clang-format off
const E2::Vec2<int> star_points[constellation_count][round_letter_slots] = {
    {{187, 374}, {258, 238}, {315, 325}, {425, 262}, {518, 381}, {561, 257}, {655, 328}, {422, 358}},
    {{198, 291}, {278, 228}, {333, 322}, {422, 242}, {447, 381}, {586, 341}, {654, 251}, {504, 288}},
    {{204, 348}, {279, 256}, {355, 372}, {462, 326}, {482, 232}, {537, 383}, {624, 285}, {314, 314}},
    {{200, 233}, {263, 311}, {655, 377}, {440, 333}, {497, 231}, {637, 255}, {352, 348}, {546, 355}},
    {{209, 242}, {294, 277}, {312, 382}, {397, 313}, {437, 221}, {530, 302}, {645, 371}, {485, 380}},
    {{210, 313}, {297, 248}, {330, 347}, {412, 379}, {478, 296}, {581, 229}, {642, 352}, {519, 373}},
};
// clang-format on

// The word list: rows from the top, boxes from the left, 2 pixels apart.
constexpr int word_list_x = 7, word_list_y = 7;
// Used in both directions: between the boxes of a row and between rows.
constexpr int box_gap = 2;

// The number is written without padding: numbered(".i/game/bg/bg", 3, ".jpg") gives
// ".i/game/bg/bg3.jpg".
std::string numbered(const char* before, int n, const char* after) {
    return before + std::to_string(n) + after;
}

// Hands the picture to the blit manager at its natural size, with its top-left corner at (x, y);
// alpha 255 is full opacity. The word list is drawn entirely through this, without using the
// screen surface.
void queue_image(Surf* surf, int x, int y, int alpha) {
    BlitJobManager::instance().add(
        BlitJob(BlitJob::surf, BlitJob::alpha, surf, E2::Vec2<int>(x, y), 0x000000FF, alpha));
}

}  // namespace

// Needs current_player set and particle_images filled beforehand: the score is read from the
// player, and the distant stars keep the image pointers found here.
void PlayScreen::init(SurfCache& cache) {
    for (int i = 0; i < static_cast<int>(background_count); ++i) {
        backgrounds[i].surf = cache.get(numbered(".i/game/bg/bg", i, ".jpg"));
        backgrounds[i].set_position(0, 0);
    }
    for (int k = 0; k < distant_star_count; ++k)
        distant_stars[k].surf = particle_images[distant_star_image(k)];
    for (int j = 0; j < static_cast<int>(planet_count); ++j) {
        planets[j].surf = cache.get(numbered(".i/game/planets/planet", j, ".png"));
        planets[j].set_position(planet_centre_x, planet_centre_y);
        planet_thumbnails[j] = cache.get(numbered(".i/game/planet_thumbs/planet", j, ".png"));
    }
    planet_bullseye.surf = cache.get_deferred(".i/game/planet_bullseye.png");
    planet_bullseye.set_position(bullseye_x, bullseye_y);

    score_sprite.init(cache);
    // Starts the score display at the player's own score.
    score_sprite.reset_value(current_player->score);

    qualify_message.surf = cache.get_deferred(".i/game/qualify.png");
    qualify_message.set_position(qualify_x, qualify_y);
    qualify_message.set_timing(0, qualify_hold_ms, 0);
    for (const MessageLayout& m : message_layout) {
        (this->*m.message).surf = cache.get_deferred(m.path);
        (this->*m.message).set_position(message_x, message_y);
    }

    // The end-of-round wait has no images; it only watches the play field.
    transparent_dialog.watched.word_particles = &word_particles;
    // Passed as a flat array: the rows lie one after another, so letter j of word w is byte w *
    // round_letter_slots + j. With eight letter slots, word 2's letter 3 is byte 19.
    transparent_dialog.watched.found_letter_alpha = &found_letter_alpha[0][0];
    transparent_dialog.watched.score_particles = &score_particles;
    go_dialog.init(cache);
    game_over_dialog.init(cache);
    qualify_dialog.init(cache);
    bonus_planet_dialog.init(cache);
    bonus_every_planet_dialog.init(cache);
    bonus_every_word_dialog.init(cache);

    for (const ButtonLayout& b : button_layout) {
        ButtonSprite& button = this->*b.button;
        const std::string stem = std::string(".i/game/") + b.name;
        button.images[ButtonSprite::up] = cache.get_deferred(stem + "_up.png");
        button.images[ButtonSprite::over] = cache.get_deferred(stem + "_over.png");
        button.images[ButtonSprite::down] = cache.get_deferred(stem + "_down.png");
        if (b.has_off_image)
            button.images[ButtonSprite::off] = cache.get_deferred(stem + "_off.png");
        // The four word buttons name the same glow file; the main-menu button has its own.
        button.glow = cache.get_deferred(b.glow);
        button.set_position(b.x, b.y);
        button.set_state(ButtonSprite::up);
        // Clicks come back through on_click, where the button's address tells which one was
        // pressed.
        button.add_listener(this);
    }

    letterslots.surf = cache.get_deferred(".i/game/letterslots.png");
    letterslots.set_position(letterslots_x, letterslots_y);
    timescore_bg.surf = cache.get_deferred(".i/game/timescore_bg.png");
    timescore_bg.set_position(timescore_x, timescore_y);

    clock.set_position(clock_x, clock_y);
    // The clock needs a listener, but time running out is noticed in tick_round_clock, not in
    // on_time_changed.
    clock.listener = this;
    clock.font = &menu_font;

    for (const BoxLayout& b : box_layout) this->*b.box = cache.get_deferred(b.path);
    // Slot 0 is a and slot 25 is z, the indexing that display_word_list relies on.
    for (char c = 'a'; c <= 'z'; ++c)
        little_letters[c - 'a'] = cache.get_deferred(little_letter_paths[c - 'a']);

    // The table holds screen positions, while a constellation wants offsets from its picture's
    // corner. The first star of constellation 0, at (187, 374), becomes (187 - 180, 374 - 216) =
    // (7, 158).
    for (int k = 0; k < static_cast<int>(constellation_count); ++k) {
        Constellation& stars = constellations[k];
        stars.surf = cache.get(numbered(".i/game/constellation", k, ".png"));
        stars.set_position(constellation_x, constellation_y);
        for (int j = 0; j < round_letter_slots; ++j)
            stars.star_offsets[j] = E2::Vec2<int>(star_points[k][j].x - constellation_x,
                                                  star_points[k][j].y - constellation_y);
    }
}

// The calls run from back to front: background first, then the playing pieces, then the word list,
// with the panels last so that they cover the rest. Moving a call changes what hides what.
void PlayScreen::display(SDL_Surface* screen) {
    Player& p = *current_player;
    current_background(p).display(screen);
    if (effects_level >= distant_stars_level)
        for (DistantStar& star : distant_stars) star.display(screen);
    timescore_bg.display(screen);
    current_constellation(p).display(screen);
    clock.display(screen);
    for (ButtonSprite* b :
         {&scatter_button, &clear_button, &enter_button, &last_button, &main_menu_button})
        b->display(screen);
    // Goes before the planet, which is centred within its area and must lie over it.
    planet_bullseye.display(screen);
    planets[p.planet].display(screen);
    score_particles.display(screen);
    score_sprite.display(screen);
    letterslots.display(screen);
    // Null when no word message is due; end_round clears it as well.
    if (current_message) current_message->display(screen);
    // Decided afresh each frame from the planet size, so the picture needs no flag of its own.
    if (is_qualified(p.planet_size)) qualify_message.display(screen);
    // An empty slot is null. Pool and word letters take turns by slot number, so a letter in a
    // higher slot of either row is drawn after one in a lower slot.
    for (int i = 0; i < round_letter_slots; ++i) {
        if (p.pool[i]) p.pool[i]->display(screen);
        if (p.word_slots[i]) p.word_slots[i]->display(screen);
    }
    // After the letters, so that the flashes of a found word pass over them.
    word_particles.display(screen);
    display_word_list();
    go_dialog.display(screen);
    game_over_dialog.display(screen);
    qualify_dialog.display(screen);
    bonus_planet_dialog.display(screen);
    bonus_every_planet_dialog.display(screen);
    bonus_every_word_dialog.display(screen);
}

// After game over, and while the qualify panel is up, the words not found
// are shown in full.
bool PlayScreen::is_round_revealed() {
    // on_game_over clears in_progress, so the words stay revealed behind the game-over panel. The
    // qualify panel needs its own test, since the game goes on after it.
    return !current_player->in_progress || qualify_dialog.shown;
}

// Draws one row per word of the puzzle, found or not, so the empty boxes tell the player how long
// each word is. Letters appear inside the boxes once the word is found or the round is revealed.
void PlayScreen::display_word_list() {
    const Player& p = *current_player;
    const Puzzle& puzzle = current_puzzle(p);
    const bool revealed = is_round_revealed();
    int y = word_list_y;
    for (int w = 0; w < puzzle_word_count(puzzle); ++w) {
        // A star_word that matches no row simply leaves the list without a star.
        const bool star = static_cast<std::uint32_t>(w) == p.star_word;
        Surf* box = star ? letterbox_bonus : letterbox_normal;
        // The missed box replaces the bonus box too, but a missed star word still gets the star at
        // the end of its row.
        if (revealed && !p.found[w]) box = letterbox_missed;
        const StoredWord word = puzzle_word_out(puzzle, w);
        const int length = stored_word_length(word);
        int x = word_list_x;
        for (int j = 0; j < length; ++j) {
            // Twice on purpose: the box's translucent pixels blend twice.
            queue_image(box, x, y, 255);
            queue_image(box, x, y, 255);
            // A found word's letter is drawn once its opacity is above 0. In a revealed round a
            // missed word has opacity 0 from setup_round and is drawn at 255, while a letter still
            // fading in keeps its value, say 120. Otherwise the box stays empty.
            const int a = found_letter_alpha[w][j];
            // Stored letters must be lower case a to z, or the index leaves the table.
            Surf* letter = little_letters[stored_word_letter(word, j) - 'a'];
            if (p.found[w] && a > 0)
                queue_image(letter, x, y, a);
            else if (revealed)
                queue_image(letter, x, y, a ? a : 255);
            // Steps by the width of this row's box, so the normal, bonus and missed pictures must
            // be equally wide for the columns to line up. With a box 20 pixels wide, the third
            // letter would stand at 7 + 2 * 22 = 51.
            x += box->width() + box_gap;
        }
        // By now x is one gap past the last box, so the star follows the word whatever its length.
        if (star) queue_image(letterbox_star, x, y, 255);
        // The row's height comes from its last chosen box; pictures of unequal height would make
        // the row spacing uneven.
        y += box->height() + box_gap;
    }
}
