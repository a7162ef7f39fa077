// Writers of the game's image container: an 8-byte prefix, then a complete
// PNG or JPEG stream. The game skips the prefix without reading it.
#pragma once

#include <cairo.h>

#include <string>

namespace gen {

// Writes a CAIRO_FORMAT_ARGB32 or RGB24 surface as an 8-bit RGBA PNG
// (RGB when `opaque`), un-premultiplying the colours. Returns false on any
// failure; the parent folder must exist.
bool write_prefixed_png(cairo_surface_t* surface, const std::string& path, bool opaque = false);

// Writes straight (not premultiplied) 8-bit RGBA rows as an RGBA PNG. Unlike
// the surface writer it keeps the colour of fully transparent pixels, which
// smooth zooming blends into the visible edge.
bool write_prefixed_png_rgba(const unsigned char* rgba, int width, int height,
                             const std::string& path);

// Writes a surface as a baseline JFIF JPEG of the given quality, with full
// resolution chroma (4:4:4) and optimised Huffman tables. Dark gradients
// need a high quality (95 or more) and dithered source pixels, or the 8 x 8
// blocks show as a faint grid.
bool write_prefixed_jpeg(cairo_surface_t* surface, const std::string& path, int quality = 97);

// Creates the folders of a path's parent, like mkdir -p.
bool make_parent_dirs(const std::string& path);

}  // namespace gen
