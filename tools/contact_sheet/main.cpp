// contact_sheet FOLDER OUT.png [CELL] [COLUMNS]
// Renders every image under FOLDER (searched recursively, read past the
// game's 8-byte prefix) into one PNG: a grid of cells on a dark background,
// each with the file's path and size under it. Small images are enlarged
// (pixel-exact, at most 4x) so boxes and glyphs can be inspected; large ones
// are shrunk to the cell.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// jpeglib needs FILE and size_t declared first.
#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

// Builds a contact sheet from a folder of images and reports through the exit status whether they
// all decoded. main collects paths relative to the folder, sorts them with natural_less, sizes the
// grid from their count, then handles one cell at a time. For each cell, load opens the file,
// looks at the bytes behind the prefix and hands the stream to load_png or load_jpeg. Both return
// a cairo surface that main draws and then destroys, or null, which becomes an "(unreadable)"
// cell. The sheet itself is written as a plain PNG with no prefix.
constexpr long kPrefix = 8;

struct Reader {
    FILE* f;
};

// A short read counts as an error, because cairo needs exactly the number of bytes it asks for.
cairo_status_t read_png(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    return std::fread(data, 1, length, r->f) == length ? CAIRO_STATUS_SUCCESS
                                                       : CAIRO_STATUS_READ_ERROR;
}

// Reader can live on the stack because cairo decodes the whole stream before the call returns.
// Cairo reports failure through an error surface, not null, so the status check turns that into
// the null that load's caller tests for.
cairo_surface_t* load_png(FILE* f) {
    Reader r{f};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read_png, &r);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

cairo_surface_t* load_jpeg(FILE* f) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    // Must be set between reading the header and starting decompression. It makes greyscale files
    // come out as three bytes per pixel too, which the row buffer and the packing loop rely on.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output size is valid only once decompression has started.
    const int w = cinfo.output_width, h = cinfo.output_height;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, since jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Packs a pixel into cairo's native-endian 32-bit layout: red 0x12, green 0x34, blue
            // 0x56 become 0xFF123456.
            out[x] = 0xFF000000u | row[x * 3] << 16 | row[x * 3 + 1] << 8 | row[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // Cairo must be told that the pixels were written behind its back.
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* load(const fs::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    unsigned char sig[2] = {0, 0};
    cairo_surface_t* s = nullptr;
    // The second seek puts back the two signature bytes, so the decoder starts at the beginning of
    // its stream. A file under ten bytes fails here and yields null.
    if (std::fseek(f, kPrefix, SEEK_SET) == 0 && std::fread(sig, 1, 2, f) == 2 &&
        std::fseek(f, kPrefix, SEEK_SET) == 0) {
        // The content decides the decoder, not the extension: FF D8 opens a JPEG, and anything
        // else is tried as PNG.
        s = (sig[0] == 0xFF && sig[1] == 0xD8) ? load_jpeg(f) : load_png(f);
    }
    std::fclose(f);
    return s;
}

// "planet10" after "planet9": digits compare by value.
bool natural_less(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            const unsigned long na = std::stoul(a.substr(i, ie - i));
            const unsigned long nb = std::stoul(b.substr(j, je - j));
            // For "planet9" and "planet10" this compares 9 with 10. Equal values such as "01" and
            // "1" move on past both runs, whatever their lengths.
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out, so the one with less left sorts first.
    return a.size() - i < b.size() - j;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER OUT.png [CELL] [COLUMNS]\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const int cell = argc > 3 ? std::max(32, std::atoi(argv[3])) : 180;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        // The match is case-sensitive.
        if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg")) {
            files.push_back(fs::relative(entry.path(), root).string());
        }
    }
    std::sort(files.begin(), files.end(), natural_less);
    if (files.empty()) {
        std::fprintf(stderr, "contact_sheet: no images under %s\n", argv[1]);
        return 1;
    }
    const int n = static_cast<int>(files.size());
    // By default 20 images give ceil(sqrt(28)) = 6 columns and 4 rows; the 1.4 favours columns
    // because a cell with its label is taller than wide.
    const int columns = argc > 4 ? std::max(1, std::atoi(argv[4]))
                                 : std::max(1, static_cast<int>(std::ceil(std::sqrt(n * 1.4))));
    const int rows = (n + columns - 1) / columns;
    const int label = 30, pad = 10;
    const int cw = cell + pad, ch = cell + label + pad;

    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cw + pad, rows * ch + pad);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.06, 0.06, 0.09);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);

    int failures = 0;
    for (int i = 0; i < n; ++i) {
        const double x0 = pad + (i % columns) * cw, y0 = pad + (i / columns) * ch;
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.14);
        cairo_rectangle(cr, x0, y0, cell, cell);
        cairo_fill(cr);
        cairo_surface_t* img = load(root / files[i]);
        std::string caption = files[i];
        std::string size_text;
        if (img) {
            const int w = cairo_image_surface_get_width(img),
                      h = cairo_image_surface_get_height(img);
            double scale = std::min(static_cast<double>(cell) / w, static_cast<double>(cell) / h);
            // Enlargement uses whole factors to keep pixels square: in a 180 cell, a 50 x 30 image
            // gets 3.6, floored to 3, and a 20 x 20 one gets 9, capped at 4.
            if (scale > 1) scale = std::min(4.0, std::floor(scale));
            cairo_save(cr);
            cairo_translate(cr, x0 + (cell - w * scale) / 2, y0 + (cell - h * scale) / 2);
            cairo_scale(cr, scale, scale);
            // The transform must already be in place, since cairo fixes a source to the matrix
            // current when it is set. The filter belongs to this new source, so it is chosen
            // afterwards.
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     scale >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            size_text = std::to_string(w) + " x " + std::to_string(h);
            cairo_surface_destroy(img);
        } else {
            size_text = "(unreadable)";
            ++failures;
        }
        // Two caption lines, the name shortened from the left to fit the cell.
        cairo_text_extents_t ext;
        cairo_text_extents(cr, caption.c_str(), &ext);
        while (caption.size() > 4 && ext.x_advance > cell) {
            // The ellipsis takes three bytes in UTF-8, so later passes cut four: the old ellipsis
            // and one more byte of the name. "ab/x.png" becomes "…b/x.png", then "…/x.png".
            caption = "\u2026" + caption.substr(caption.rfind("\u2026", 0) == 0 ? 4 : 1);
            cairo_text_extents(cr, caption.c_str(), &ext);
        }
        cairo_set_source_rgb(cr, 0.8, 0.82, 0.9);
        cairo_move_to(cr, x0, y0 + cell + 12);
        cairo_show_text(cr, caption.c_str());
        cairo_set_source_rgb(cr, 0.55, 0.58, 0.68);
        cairo_move_to(cr, x0, y0 + cell + 25);
        cairo_show_text(cr, size_text.c_str());
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[2]);
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) return 1;
    // The sheet is still written when some images fail, but the exit status is then 1.
    return failures == 0 ? 0 : 1;
}
