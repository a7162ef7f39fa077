/*
 * Writes Cairo surfaces and raw RGBA buffers to disk as PNG or JPEG streams preceded by a fixed
 * eight-byte prefix, so a reader has to skip those bytes before handing the rest to a decoder. The
 * three writers check their input first, then get a file from open_with_prefix, which creates the
 * missing folders and leaves the position just after the prefix, where the codec starts. Surface
 * pixels pass row by row through unpremultiply_row; raw RGBA goes out as it is. Failures that the
 * writers handle themselves come back as false.
 */
#include "tools/common/ImageFile.h"

#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace gen {
namespace {

constexpr unsigned char kPrefix[8] = {0, 0, 0, 0, 0, 0, 0, 0};

// Cairo stores premultiplied native-endian ARGB words.
void unpremultiply_row(const uint32_t* src, int width, bool opaque, unsigned char* out) {
    const int channels = opaque ? 3 : 4;
    for (int x = 0; x < width; ++x) {
        const uint32_t p = src[x];
        // Opaque output ignores the top byte and keeps the colours as stored, which for a
        // translucent pixel looks like compositing it over black.
        unsigned a = opaque ? 255 : (p >> 24);
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a != 0 && a != 255) {
            // Adding a / 2 rounds to nearest: a stored red of 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128.
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        if (a == 0) r = g = b = 0;
        unsigned char* o = out + x * channels;
        // A colour above its alpha is not valid premultiplied data and would divide out past 255;
        // the clamp keeps it from wrapping round in the byte.
        o[0] = static_cast<unsigned char>(r > 255 ? 255 : r);
        o[1] = static_cast<unsigned char>(g > 255 ? 255 : g);
        o[2] = static_cast<unsigned char>(b > 255 ? 255 : b);
        if (!opaque) o[3] = static_cast<unsigned char>(a);
    }
}

FILE* open_with_prefix(const std::string& path) {
    if (!make_parent_dirs(path)) return nullptr;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return nullptr;
    if (std::fwrite(kPrefix, 1, sizeof kPrefix, f) != sizeof kPrefix) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

}  // namespace

bool make_parent_dirs(const std::string& path) {
    // Cuts the path at each slash after the first character, so "a/b/c.png" makes "a", then "a/b",
    // and never the last component. Starting at 1 skips the root of an absolute path.
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        const std::string dir = path.substr(0, i);
        struct stat st;
        if (stat(dir.c_str(), &st) == 0) continue;
        if (mkdir(dir.c_str(), 0755) != 0) {
            if (stat(dir.c_str(), &st) != 0) return false;  // lost a race is fine
        }
    }
    return true;
}

bool write_prefixed_png(cairo_surface_t* surface, const std::string& path, bool opaque) {
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return false;
    // The top byte of an RGB24 pixel is undefined in Cairo, so it must not be taken as alpha,
    // whatever the caller asked for.
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24) opaque = true;

    FILE* f = open_with_prefix(path);
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports later errors by jumping back here, so this one branch cleans up both after a
    // failed creation and after a failed write.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // Four bytes a pixel covers both layouts; RGB rows use only the first three quarters.
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        unpremultiply_row(reinterpret_cast<const uint32_t*>(data + y * stride), w, opaque,
                          row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so a full disk can first show here.
    return std::fclose(f) == 0;
}

bool write_prefixed_png_rgba(const unsigned char* rgba, int width, int height,
                             const std::string& path) {
    if (!rgba || width <= 0 || height <= 0) return false;
    FILE* f = open_with_prefix(path);
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows are tightly packed with straight alpha: at width 100, row 2 starts at byte 800.
        png_write_row(png, const_cast<unsigned char*>(rgba + static_cast<size_t>(y) * width * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool write_prefixed_jpeg(cairo_surface_t* surface, const std::string& path, int quality) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return false;

    FILE* f = open_with_prefix(path);
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space already set, and resets quality and sampling, so those have to follow
    // it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Our JPEGs are dark, smooth skies with one-pixel coloured stars. Halving
    // the chroma resolution smears the stars and adds a 16-pixel block grid
    // of its own to saturated gradients, so every channel keeps full size.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    // Huffman tables fitted to the image: smaller files, same pixels, and
    // still a baseline stream.
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_ISLOW;  // integer DCT: the same bytes on every machine
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        unpremultiply_row(reinterpret_cast<const uint32_t*>(data + y * stride), w, true,
                          row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Writes out what the compressor still holds, so it must precede fclose.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

}  // namespace gen
