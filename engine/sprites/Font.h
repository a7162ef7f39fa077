// A bitmap font: one glyph image per character code 0..127, a letter
// spacing (often negative, for glyphs drawn with soft edges) and a line
// offset.
#pragma once

class Surf;

class Font {
public:
    // Ignored outside 0..127.
    void set_glyph(int ch, Surf* glyph);
    // The loaded glyph of ch; else a letter's other case; else the stored
    // handle (unloaded or null). Null outside 0..127.
    Surf* glyph(int ch) const;
    void set_spacing(int spacing, int line_offset);
    int get_spacing() const { return spacing; }
    int get_line_offset() const { return line_offset; }
    // The advance of a space: the stored width, or automatically the
    // letter i's width plus the spacing.
    int space_width() const;

    // The width a glyph handle takes: 0 while it is not loaded.
    static int glyph_width(const Surf* glyph);

private:
    int space_width_ = -1;
    int spacing = 0;
    int line_offset = 0;
    Surf* glyphs[128] = {};
};

// The font of the menus, dialogs, score, clock and high-score table; its
// glyphs are set at start-up.
extern Font menu_font;
