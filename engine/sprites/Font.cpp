/*
 * Finds glyphs by character code and derives the automatic width of a space from them.
 */
#include "engine/sprites/Font.h"

#include <cctype>

#include "engine/gfx/Surf.h"

Font menu_font;

void Font::set_glyph(int ch, Surf* g) {
    if (ch < 0 || ch >= 128) return;
    glyphs[ch] = g;
}

Surf* Font::glyph(int ch) const {
    if (ch < 0 || ch >= 128) return nullptr;
    Surf* g = glyphs[ch];
    if (Surf::is_loaded(g)) return g;
    // The other case is returned as stored, perhaps unloaded or null, so callers still need a
    // check such as glyph_width makes.
    if (std::isupper(ch)) return glyphs[std::tolower(ch)];
    if (std::islower(ch)) return glyphs[std::toupper(ch)];
    return g;
}

void Font::set_spacing(int s, int offset) {
    spacing = s;
    line_offset = offset;
}

int Font::glyph_width(const Surf* g) { return Surf::is_loaded(g) ? g->width() : 0; }

int Font::space_width() const {
    // Negative means automatic: an i 10 wide with spacing -6 gives 4.
    if (space_width_ >= 0) return space_width_;
    const Surf* i = glyph('i');
    if (!i) return 0;
    return glyph_width(i) + spacing;
}
