/*
 * Lists the characters with their image paths, then stores a handle from the shared image cache
 * for each in menu_font.
 */
#include "engine/sprites/MenuFont.h"

#include "engine/gfx/SurfCache.h"
#include "engine/sprites/Font.h"

std::vector<std::pair<char, std::string>> menu_glyph_files() {
    const std::string dir = ".i/menu/glyphs/menu_";
    std::vector<std::pair<char, std::string>> files;
    // The character itself ends the file name: 'a' gives menu_a.png.
    for (char c = 'a'; c <= 'z'; ++c) files.emplace_back(c, dir + c + ".png");
    for (char c = '0'; c <= '9'; ++c) files.emplace_back(c, dir + c + ".png");
    // Marks are spelled out instead: ',' gives menu_comma.png.
    const struct {
        char c;
        const char* name;
    } marks[] = {
        {',', "comma"},  {'!', "exclamationmark"}, {'.', "period"},
        {'-', "hyphen"}, {'?', "questionmark"},    {':', "colon"},
    };
    for (const auto& m : marks) files.emplace_back(m.c, dir + m.name + ".png");
    return files;
}

void build_menu_font() {
    SurfCache& cache = SurfCache::instance();
    for (const auto& [c, path] : menu_glyph_files())
        menu_font.set_glyph(c, cache.get_deferred(path));
    // The spacing also enters Font::space_width, making a space 6 pixels narrower than a loaded i.
    menu_font.set_spacing(-6, 0);
}
