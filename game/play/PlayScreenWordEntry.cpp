// The play screen's word entry: input while no dialog is shown, the play
// buttons, the row operations (clear, compact, scatter, previous word) and
// submitting a word with its points, message, sound, word particles and
// the planet size that follows from the letters found.
#include <cctype>
#include <vector>

#include "engine/audio/MusicCtl.h"
#include "engine/audio/SoundHandles.h"
#include "engine/core/EffectsLevel.h"
#include "engine/core/EventPredicates.h"
#include "engine/frame/ScreenStack.h"
#include "engine/platform/RandomDerangement.h"
#include "engine/platform/RandomFraction.h"
#include "engine/sprites/RandomVec2.h"
#include "engine/sprites/SpriteEffector.h"
#include "game/play/Letter.h"
#include "game/play/PlayField.h"
#include "game/play/PlayScreen.h"
#include "game/play/RoundRules.h"
#include "game/play/WordParticle.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"

namespace {

// Below this effects level compact_word_slots puts letters straight on their slots instead of
// sliding them.
constexpr float compact_slides_level = 0.2f;
constexpr float word_particles_level = 0.5f;
constexpr int menu_music_fade_in_ms = 500;

// Word particles: a flash round each letter, and a stream into its box.
constexpr int flash_least_ms = 200;
// Multiplied by a random fraction and added to the least time: a draw of 0.5 gives 200 + 300 = 500
// ms.
constexpr float flash_span_ms = 600.0f;
constexpr std::uint32_t flash_most_ms = 800;
constexpr int stream_lifetime_ms = 1300;
constexpr int stream_stagger_ms = 40;  // a column later per letter, so they land in order
// The word list's boxes: 19 pixels at a pitch of 21 from (7, 7), so a
// box's centre is 16 + 21 x its column and row.
constexpr int box_centre_first = 16;
// Column 3 of row 2, both counted from 0, has its centre at (16 + 63, 16 + 42) = (79, 58).
constexpr int box_pitch = 21;

// Taking the array by reference fixes its length at compile time, so a row of another size or a
// bare pointer does not compile.
int occupied(Letter* const (&slots)[round_letter_slots]) {
    int n = 0;
    for (Letter* l : slots)
        if (l) ++n;
    return n;
}

// +1 or -1, decided by one draw.
int random_sign() { return std::rand() > 1073741822 ? 1 : -1; }

E2::Vec2<int> plus(const E2::Vec2<int>& a, const E2::Vec2<int>& b) {
    return E2::Vec2<int>(a.x + b.x, a.y + b.y);
}

E2::Vec2<int> rect_centre(Sprite& sprite) {
    const E2::Rect<int> r = sprite.get_rect();
    return E2::Vec2<int>(r.x + r.w / 2, r.y + r.h / 2);
}

// The sign is drawn anew on each call, so particles of one word can differ in image.
Uint16 particle_image(int length) {
    return static_cast<Uint16>(word_particle_image(length, random_sign()));
}

}  // namespace

// Dialogs get the event first, and `used` carries their answer back; play input runs only when
// proc_dialog_event returns false.
bool PlayScreen::proc_event(const SDL_Event& event) {
    bool used = true;
    if (proc_dialog_event(event, used)) return used;
    return proc_play_event(event);
}

// Offers the event to the buttons, then the letters, then the constellation and background,
// stopping at the first taker. Keys are read only if none of them took it. Every path returns
// true, so an event that did nothing still counts as used.
bool PlayScreen::proc_play_event(const SDL_Event& event) {
    if (is_quit_event(&event)) {
        on_click(&main_menu_button);
        return true;
    }
    for (ButtonSprite* b :
         {&scatter_button, &enter_button, &clear_button, &last_button, &main_menu_button})
        if (b->proc_event(event)) return true;
    Player& p = *current_player;
    // The loop leaves as soon as a letter takes the event, because a press handled in on_click
    // changes the very rows being walked.
    for (int i = 0; i < round_letter_slots; ++i) {
        if (p.pool[i] && p.pool[i]->proc_event(event)) return true;
        if (p.word_slots[i] && p.word_slots[i]->proc_event(event)) return true;
    }
    if (current_constellation(p).proc_event(event)) return true;
    if (current_background(p).proc_event(event)) return true;
    if (is_key_down(&event)) proc_play_key(event.key.keysym.sym);
    return true;
}

void PlayScreen::proc_play_key(int sym) {
    // std::isalpha is only defined for unsigned char values and EOF, so the range test has to
    // stand before it. Digits fail here and match no later branch.
    if (is_alnum_key(sym) && sym < 128 && std::isalpha(sym)) {
        type_letter(static_cast<char>(std::tolower(sym)));
    } else if (sym == SDLK_DELETE || sym == SDLK_BACKSPACE) {
        take_back_last_letter();
    } else if (is_enter_key(sym)) {
        submit_word();
    } else if (sym == SDLK_TAB) {
        // Going through on_click gives the key the button's own test that the last found word can
        // be recalled.
        on_click(&last_button);
    } else if (sym == SDLK_RCTRL || sym == SDLK_LCTRL) {
        on_click(&clear_button);
    } else if (sym == SDLK_SPACE) {
        scatter();
    }
}

// Moves the first pool letter that matches, so with two equal letters each key press takes one. A
// character not in the pool changes nothing.
void PlayScreen::type_letter(char c) {
    for (Letter* l : current_player->pool) {
        if (l && l->character == c) {
            l->move_to_word(1.0f);
            update_buttons();
            return;
        }
    }
}

void PlayScreen::take_back_last_letter() {
    Letter* const* slots = current_player->word_slots;
    // Searching from the right finds the end of the word. Removing that letter opens no gap, so
    // the row needs no compacting here.
    for (int k = round_letter_slots - 1; k >= 0; --k) {
        if (slots[k]) {
            slots[k]->move_to_pool(1.0f);
            update_buttons();
            return;
        }
    }
}

bool PlayScreen::on_click(ButtonSprite* button) {
    // Any click, even one with a null button, takes down the message of the last submitted word.
    current_message = nullptr;
    if (!button) return false;
    Player& p = *current_player;
    if (button == &main_menu_button) {
        go_to_main_menu();
    } else if (button == &scatter_button) {
        scatter();
    } else if (button == &clear_button) {
        // clear_word is silent because submit_word and previous_word use it too and play sounds of
        // their own.
        clear_word();
        snd_clear->play();
    } else if (button == &enter_button) {
        submit_word();
    } else if (button == &last_button) {
        // The range test must come first: it guards the index into `found`.
        if (p.last_found_word < puzzle_word_count(current_puzzle(p)) && p.found[p.last_found_word])
            previous_word();
    } else {
        // Letters are recognised by pointer. Empty slots cannot match, since a null button was
        // turned away above.
        for (int i = 0; i < round_letter_slots; ++i) {
            if (button == p.pool[i]) {
                p.pool[i]->move_to_word(1.0f);
                update_buttons();
                return true;
            }
            if (button == p.word_slots[i]) {
                p.word_slots[i]->move_to_pool(1.0f);
                // A letter clicked in the middle of the word leaves a hole, which the letters to
                // its right close up.
                compact_word_slots();
                update_buttons();
                return true;
            }
        }
        return false;
    }
    return true;
}

// No round is ending here: the end-of-round wait and the round-end panels
// take every event before the main-menu button or the quit keys see one,
// and a game-over panel is only shown once its outcome is in the record.
// So the record is saved as it stands.
void PlayScreen::go_to_main_menu() {
    MusicCtl& music = MusicCtl::instance();
    music.fade_out(-1);
    music.play_looped(mus_menu, menu_music_fade_in_ms);
    // Saved before the switch, so the record is stored by the time the menu takes over.
    save_players();
    if (main_menu) switch_to(main_menu);
}

// Derives the buttons' states afresh from the rows and the found flags. Call it after any change
// to either, or a button keeps a state that no longer fits.
void PlayScreen::update_buttons() {
    const Player& p = *current_player;
    const bool word_started = occupied(p.word_slots) > 0;
    bool some_found = false;
    for (int w = 0; w < puzzle_word_count(current_puzzle(p)); ++w)
        if (p.found[w]) some_found = true;
    scatter_button.set_enabled(occupied(p.pool) > 0);
    clear_button.set_enabled(word_started);
    enter_button.set_enabled(word_started);
    last_button.set_enabled(some_found);
}

void PlayScreen::clear_word() {
    Letter** slots = current_player->word_slots;
    // Counted before any letter moves, so the whole row shares one factor: four letters give 0.4 +
    // 0.6 x 4 / 8 = 0.7.
    const float factor = row_factor(occupied(current_player->word_slots));
    for (int k = 0; k < round_letter_slots; ++k)
        if (slots[k]) slots[k]->move_to_pool(factor);
    update_buttons();
}

void PlayScreen::compact_word_slots() {
    Letter** slots = current_player->word_slots;
    int n = 0;
    // Packs the letters to the left in their order. n never passes k, so no letter is overwritten
    // before it is read: A _ B C becomes A B C C, with n = 3.
    for (int k = 0; k < round_letter_slots; ++k)
        if (slots[k]) slots[n++] = slots[k];
    // Clears the stale copies behind the packed letters; in the example C would otherwise stand in
    // two slots.
    for (int k = n; k < round_letter_slots; ++k) slots[k] = nullptr;

    for (int k = 0; k < n; ++k) {
        Letter* l = slots[k];
        // Drops any movement still under way, which would otherwise compete with the new position.
        l->clear_effectors();
        if (effects_level >= compact_slides_level) {
            // No trail: the effectors go on directly, not through move_to.
            l->add_effector(new ChainedEffector(
                l, new NullEffector(compact_move_ms),
                new MoveToEffector(l, word_slot_positions[k], compact_move_ms)));
        } else {
            l->set_position(word_slot_positions[k]);
        }
    }
    snd_slide->play();
}

void PlayScreen::scatter() {
    Player& p = *current_player;
    // All slots take part, the empty ones too, so gaps move about with the letters. The number of
    // letters stays the same, which is why the buttons need no update.
    E2::util::random_derangement(p.pool, p.pool + round_letter_slots);
    const float factor = row_factor(occupied(p.pool));
    Constellation& stars = current_constellation(p);
    for (int k = 0; k < round_letter_slots; ++k)
        if (p.pool[k]) p.pool[k]->move_to(stars.star_position(k), scatter_move_ms, factor);
    snd_scatter->play();
}

// Lays out the last found word again: its letters are lifted out of both rows, the rest go back to
// the pool, then the lifted ones enter the word in spelling order. last_found_word must be a valid
// index, which on_click checks.
void PlayScreen::previous_word() {
    Player& p = *current_player;
    const Puzzle& puzzle = current_puzzle(p);
    const StoredWord word = puzzle_word_out(puzzle, static_cast<int>(p.last_found_word));
    const int length = stored_word_length(word);

    Letter* picked[round_letter_slots];
    int count = 0;
    for (int j = 0; j < length && count < round_letter_slots; ++j) {
        const char c = stored_word_letter(word, j);
        Letter** slot = nullptr;
        // The pool is searched before the word row. `slot` points at the row's entry, not at the
        // letter, so that the entry can be emptied once picked; a doubled letter in the word then
        // finds a second letter.
        for (Letter** row : {p.pool, p.word_slots}) {
            for (int i = 0; i < round_letter_slots && !slot; ++i)
                if (row[i] && row[i]->character == c) slot = &row[i];
            if (slot) break;
        }
        if (!slot) continue;
        picked[count++] = *slot;
        *slot = nullptr;
    }
    // The picked letters sit in no slot now, so they stay where they are.
    clear_word();
    for (int i = 0; i < count; ++i) picked[i]->move_to_word(1.0f);
    // clear_word updated the buttons while the picked letters were in neither row, so they are
    // worked out again.
    update_buttons();
    snd_previous->play();
}

// Judges the typed word, then records and scores it if new, and only then empties the row. The
// particles and the found letters' opacity are taken from the occupied slots, so they must come
// before clear_word.
void PlayScreen::submit_word() {
    Player& p = *current_player;
    const Puzzle& puzzle = current_puzzle(p);
    current_message = nullptr;

    // Room for a letter in every slot and the terminator; empty slots are skipped.
    char typed[round_letter_slots + 1];
    int length = 0;
    for (Letter* l : p.word_slots)
        if (l) typed[length++] = l->character;
    typed[length] = '\0';

    std::uint32_t index = 0;
    const bool in_puzzle = puzzle_find_word(puzzle, typed, index);
    // `index` means something only when the word was found, so in_puzzle is tested before it is
    // used.
    const bool already = in_puzzle && p.found[index];
    const bool longest = length == puzzle_longest_length(puzzle);
    const bool star = in_puzzle && index == p.star_word;
    const WordResponse response = word_response(in_puzzle, already, longest, star);
    if (in_puzzle && !already) {
        p.found[index] = 1;
        // With particles on, the opacity is left alone here, as the streams are still on their way
        // to the boxes. Otherwise the letters are shown at full opacity at once.
        if (effects_level >= word_particles_level) {
            emit_word_particles(index, length);
        } else {
            for (int k = 0; k < round_letter_slots; ++k)
                if (p.word_slots[k]) found_letter_alpha[index][k] = 255;
        }
        // A five-letter star word earns 5 x 5 x 20 = 500 points, an ordinary one 250.
        const std::uint32_t points = word_points(static_cast<std::uint32_t>(length), star);
        score_sprite.add_points(points);
        p.score = score_plus(p.score, points);
    }
    clear_word();
    show_word_message(response.message);
    // The found flag is already set, so the planet size counts this word, and it is up to date
    // before end_round is called.
    if (in_puzzle && !already) {
        update_planet_size();
        p.last_found_word = index;
        if (every_word_found()) end_round();
    }
    update_buttons();
    play_word_sound(response.sound);
}

void PlayScreen::show_word_message(WordMessage message) {
    // Indexed by WordMessage, so the entries must keep the enum's order; `none` maps to null and
    // shows nothing.
    MsgSprite* const shown[] = {nullptr, &not_in_dictionary_message, &already_guessed_message,
                                &longest_word_message, &double_points_message};
    current_message = shown[static_cast<int>(message)];
    if (current_message) current_message->restart();
}

void PlayScreen::play_word_sound(WordSound sound) {
    // Indexed by WordSound in the enum's order; a null sound is skipped.
    Snd* const sounds[] = {snd_not_in_dict, snd_already_used, snd_word_is_longest, snd_word_is_star,
                           snd_word_is_good};
    if (Snd* s = sounds[static_cast<int>(sound)]) s->play();
}

// Adds n flashes for every letter and then n streams for every letter: five letters at n = 16 make
// 160 particles. The word row must still hold its letters, whose centres are the starting points.
void PlayScreen::emit_word_particles(std::uint32_t word, int length) {
    const int n = word_particle_count(effects_level);
    Letter* const* slots = current_player->word_slots;
    for (int k = 0; k < round_letter_slots; ++k) {
        if (!slots[k]) continue;
        const E2::Vec2<int> c = rect_centre(*slots[k]);
        for (int i = 0; i < n; ++i) {
            auto* flash = new WordParticleFlash();
            flash->lifetime_ms = std::min(
                flash_least_ms + static_cast<std::uint32_t>(E2::random_fraction() * flash_span_ms),
                flash_most_ms);
            flash->image = particle_image(length);
            flash->alpha_from = 255;
            flash->alpha_to = 0;
            flash->blit_kind = 1;
            flash->blit_mode = 32;
            flash->velocity = E2::RandomVec2InEllipse<int>(400, 300)();
            flash->start = plus(c, E2::RandomVec2InEllipse<int>(30, 30)());
            word_particles.add(flash);
        }
    }
    for (int k = 0; k < round_letter_slots; ++k) {
        if (!slots[k]) continue;
        const E2::Vec2<int> c = rect_centre(*slots[k]);
        for (int i = 0; i < n; ++i) {
            auto* stream = new WordParticle();
            // Row and column are the word's index and the letter's slot, the same pair that
            // submit_word uses for found_letter_alpha.
            stream->row = static_cast<int>(word);
            stream->column = k;
            stream->lifetime_ms = stream_lifetime_ms + stream_stagger_ms * k;
            stream->image = particle_image(length);
            stream->alpha_from = 255;
            stream->alpha_to = 255;
            stream->blit_kind = 1;
            stream->blit_mode = 32;
            const float scale = std::min(0.2f + E2::random_fraction() * 0.8f, 1.0f);
            // The scale runs from 0.2 to 1 in units of 1/2048: a draw of 0.5 gives 0.6, or 1228
            // units. Both ends get the same value, so the size stays constant in flight.
            const int units = static_cast<int>(2048.0f * scale);
            stream->scale_from = E2::Vec2<int>(units, units);
            stream->scale_to = stream->scale_from;
            stream->velocity = E2::RandomVec2InEllipse<int>(50, 100)();
            stream->start = plus(c, E2::RandomVec2InEllipse<int>(30, 30)());
            // Aims at the letter's box; the random offset spreads the arrivals over its 19 pixels.
            stream->target =
                plus(E2::Vec2<int>(box_centre_first + box_pitch * k,
                                   box_centre_first + box_pitch * static_cast<int>(word)),
                     E2::RandomVec2InRect<int>(-9, -9, 19, 19)());
            word_particles.add(stream);
        }
    }
}

// Weighs words by length. With words of 3, 4 and 5 letters, finding the first two gives 256 + 7 x
// 768 / 12 = 704, not yet qualified; finding the 3 and the 5 gives 768, which is.
void PlayScreen::update_planet_size() {
    Player& p = *current_player;
    const Puzzle& puzzle = current_puzzle(p);
    std::uint32_t total = 0, found = 0;
    for (int w = 0; w < puzzle_word_count(puzzle); ++w) {
        const std::uint32_t length = static_cast<std::uint32_t>(puzzle_word_length(puzzle, w));
        total += length;
        if (p.found[w]) found += length;
    }
    const std::uint32_t size = planet_size_for(found, total);
    const std::uint32_t old = p.planet_size;
    p.planet_size = size;
    // Only a smaller size is shown at once; growth is left to show gradually.
    if (size < displayed_planet_size) displayed_planet_size = size;
    // Comparing old with new restarts the message only on the word that crosses the limit, not on
    // later ones.
    if (!is_qualified(old) && is_qualified(size)) qualify_message.restart();
}
