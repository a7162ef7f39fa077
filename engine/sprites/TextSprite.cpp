/*
 * Lays text out byte by byte with a pen: each layout moves the pen by the glyph widths plus the
 * font's spacing, queues a blit job per loaded glyph and returns where the pen ended. display
 * picks the layout from alignment and puts the cursor at the returned x. Key events append to or
 * shorten the same text_, so the next display shows the edit. Only left alignment applies scale.
 */
#include "engine/sprites/TextSprite.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"
#include "engine/core/EventPredicates.h"
#include "engine/sprites/Font.h"

namespace {

// Text bytes may come from saved files: classify them as unsigned so that
// bytes of 128 and above never reach isspace as negative values.
bool is_space_byte(unsigned char c) { return std::isspace(c) != 0; }

int round_to_int(float v) { return static_cast<int>(std::roundf(v)); }

}  // namespace

std::string to_string(int n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

int TextSprite::scaled(int n) const { return round_to_int(static_cast<float>(n) * scale); }

void TextSprite::tick(Uint32 now, Uint32 dt) {
    Sprite::tick(now, dt);
    cursor.tick(now, dt);
}

void TextSprite::queue_glyph(Surf* glyph, int gx, int gy, bool scaled_size) {
    E2::Rect<int> r(static_cast<Sint16>(gx), static_cast<Sint16>(gy), 0, 0);
    if (scaled_size) {
        r.w = static_cast<Uint16>(round_to_int(static_cast<float>(glyph->width()) * scale));
        r.h = static_cast<Uint16>(round_to_int(static_cast<float>(glyph->height()) * scale));
        // A job of size 0 would be read as the glyph's own size: a glyph
        // scaled down to nothing must draw nothing instead.
        if (r.w == 0 || r.h == 0) return;
    }
    BlitJobManager::instance().add(
        BlitJob(BlitJob::surf, BlitJob::alpha, glyph, r, 0x000000FF, 255));
}

// The advance of a byte without scale: 0 for a byte that has no loaded
// glyph, which is skipped.
int TextSprite::advance_of(unsigned char c) const {
    if (is_space_byte(c)) return font->space_width();
    Surf* g = font->glyph(c);
    if (!Surf::is_loaded(g)) return 0;
    return g->width() + font->get_spacing();
}

int TextSprite::layout_left() {
    // A scale within 0.001 of 1 keeps size 0 in the job, which stands for the glyph's own size,
    // and spares the size computation.
    const bool scaled_size = std::fabs(scale - 1.0f) > 0.001f;
    const int gy = y + round_to_int(static_cast<float>(font->get_line_offset()) * scale);
    int pen = x;
    for (unsigned char c : text_) {
        if (is_space_byte(c)) {
            pen += round_to_int(static_cast<float>(font->space_width()) * scale);
            continue;
        }
        Surf* g = font->glyph(c);
        if (!Surf::is_loaded(g)) continue;
        queue_glyph(g, pen, gy, scaled_size);
        // Each advance is rounded by itself, so the pen stays on whole pixels: width 9 and spacing
        // 1 at scale 0.75 give 7.5, and the pen moves 8.
        pen += round_to_int(static_cast<float>(g->width() + font->get_spacing()) * scale);
    }
    return pen;
}

int TextSprite::layout_right() {
    int pen = x;
    // Walks backwards so that the pen can start at the right edge; it steps left before drawing,
    // as a glyph is placed by its left side. The returned pen is therefore the left end of the
    // text.
    for (auto it = text_.rbegin(); it != text_.rend(); ++it) {
        const unsigned char c = static_cast<unsigned char>(*it);
        if (is_space_byte(c)) {
            pen -= font->space_width();
            continue;
        }
        Surf* g = font->glyph(c);
        if (!Surf::is_loaded(g)) continue;
        pen -= g->width() + font->get_spacing();
        queue_glyph(g, pen, y + font->get_line_offset(), false);
    }
    return pen;
}

int TextSprite::layout_centre() {
    int total = 0;
    for (unsigned char c : text_) total += advance_of(c);
    // Advances of 10 and 11 total 21: the pen starts at x - 10 and ends at x + 11.
    int pen = x - total / 2;
    for (unsigned char c : text_) {
        if (!is_space_byte(c)) {
            Surf* g = font->glyph(c);
            if (Surf::is_loaded(g)) queue_glyph(g, pen, y + font->get_line_offset(), false);
        }
        pen += advance_of(c);
    }
    return pen;
}

void TextSprite::place_and_draw_cursor(int cx, SDL_Surface* screen) {
    // Only x follows the text; the cursor keeps its own y.
    cursor.set_position(cx, cursor.y);
    if (is_editable() && cursor.is_visible()) cursor.display(screen);
}

void TextSprite::display(SDL_Surface* screen) {
    if (!font || text_.empty()) {
        if (is_editable()) place_and_draw_cursor(x, screen);
        return;
    }
    switch (alignment) {
        case left:
            place_and_draw_cursor(layout_left(), screen);
            return;
        case right:
            place_and_draw_cursor(layout_right(), screen);
            return;
        case centre:
            place_and_draw_cursor(layout_centre(), screen);
            return;
        default:
            if (is_editable() && cursor.is_visible()) cursor.display(screen);
            return;
    }
}

bool TextSprite::proc_event(const SDL_Event& event) {
    if (!is_editable() || !is_key_down(&event)) return false;
    const int sym = event.key.keysym.sym;
    const int c = key_to_char(sym);
    const bool room = text_.size() < max_length;
    // The range test comes first because isalnum and ispunct accept only unsigned char values and
    // EOF.
    if (c > 0 && c < 128 && (std::isalnum(c) || std::ispunct(c))) {
        if (room) text_.push_back(static_cast<char>(c));
        // A full field still uses the key: it was meant for the field.
        return true;
    }
    switch (sym) {
        case SDLK_SPACE:
            // A space cannot open the text, yet the key counts as used.
            if (!text_.empty() && room) text_.push_back(' ');
            return true;
        case SDLK_DELETE:
        case SDLK_BACKSPACE:
            if (!text_.empty()) text_.pop_back();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // With text present the key is reported unused, so that the caller can act on it.
            return text_.empty();
        default:
            return true;
    }
}
