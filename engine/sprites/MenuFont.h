// The menu font's glyph files and the start-up step that registers them.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Each character with its glyph file: 'a'..'z', '0'..'9', then six marks.
// There are no upper-case glyphs: the font falls back to the other case.
std::vector<std::pair<char, std::string>> menu_glyph_files();

// Gives menu_font its glyphs as deferred handles (nothing is decoded yet)
// and its spacing of -6.
void build_menu_font();
