/*
 * Writes the input to a scratch file, loads it as a Surf and checks the heap use, size, pixel
 * format and unloading. It then flips the first eight bytes and loads again; both loads must agree
 * on success, size and pixel sum. load() makes all the checks that concern a single load and stops
 * at the first fault, while check_image_prefix compares the two results. The scratch object also
 * sets up the SDL video mode, so it has to exist before any Surf is loaded.
 */
#include <SDL/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/MissingImageFile.h"
#include "engine/gfx/Surf.h"
#include "tests/fuzz/AllocationMeter.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {

constexpr std::size_t prefix_bytes = 8;

// A load holds the decoded picture and its copy in the display's format,
// at most 4 bytes a pixel each, and the decoder's own state.
constexpr std::size_t decoder_allowance = 1 << 20;

// A 64 by 48 image may hold 2 * 4 * 64 * 48 = 24576 bytes on top of the decoder's 1048576.
std::size_t allowed_bytes(std::size_t w, std::size_t h) {
    return 2 * 4 * w * h + decoder_allowance;
}

// A 32-bit display to convert into (without a video mode nothing loads)
// and one scratch file that every check writes over.
class ImageScratch {
public:
    ImageScratch() {
        // SDL reads the variable in SDL_Init, so it is set first. The 0 keeps a driver the
        // environment already names.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE)) {
            std::fprintf(stderr, "no video mode: %s\n", SDL_GetError());
            std::abort();
        }
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/e2-image-fuzz-XXXXXX";
        std::vector<char> dir(pattern.begin(), pattern.end());
        dir.push_back('\0');
        if (mkdtemp(dir.data()) == nullptr) std::abort();
        folder_ = dir.data();
        path_ = folder_ + "/image.png";
    }
    ~ImageScratch() {
        ::unlink(path_.c_str());
        ::rmdir(folder_.c_str());
        // This also frees the display surface, which belongs to SDL and is not freed by its
        // caller.
        SDL_Quit();
    }

    // Both loads of a check use this one path; each write empties the file first, and closing it
    // puts all the bytes in place before the load.
    const std::string& write(const std::vector<std::uint8_t>& bytes) const {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (f == nullptr) std::abort();
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path_;
    }

private:
    std::string folder_, path_;
};

// Built on the first load and kept until the program exits, so SDL starts once however many inputs
// are run.
ImageScratch& scratch() {
    static ImageScratch s;
    return s;
}

// What a load gave: whether it loaded, the size, and a sum over every
// byte of every row, which also makes the sanitizer see a short buffer.
struct Loaded {
    // A failed load leaves size and sum at 0, so two failed loads compare as equal.
    bool loaded = false;
    int w = 0, h = 0;
    std::uint32_t sum = 0;
    std::string fault;
    std::size_t held = 0;
};

// The surface is used without a null check, so call this only for a loaded image.
std::string surface_fault(const Surf& s) {
    const SDL_Surface* surface = s.surface;
    if (surface->w <= 0 || surface->h <= 0) return "a loaded image has no pixels";
    if (s.width() != surface->w || s.height() != surface->h) return "the size reads wrong";
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel != 4 || format->Amask == 0) {
        return "a loaded image is not in the display's format with alpha";
    }
    // Pitch may exceed the pixels' own bytes but not fall short: a width of 10 needs at least 40.
    if (surface->pixels == nullptr || surface->pitch < surface->w * 4) {
        return "a loaded image has a short row";
    }
    return "";
}

// Order counts: bytes 1, 2 give 33 but 2, 1 give 63. The unsigned sum simply wraps. Rows are
// stepped by pitch, and padding after the last pixel is left out because it is not part of the
// image. Four bytes a pixel are assumed, which surface_fault has checked by then.
std::uint32_t pixel_sum(const SDL_Surface* surface) {
    std::uint32_t sum = 0;
    const auto* rows = static_cast<const std::uint8_t*>(surface->pixels);
    const std::size_t row_bytes = static_cast<std::size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y) {
        const std::uint8_t* row = rows + static_cast<std::size_t>(y) * surface->pitch;
        for (std::size_t i = 0; i < row_bytes; ++i) sum = sum * 31 + row[i];
    }
    return sum;
}

Loaded load(const std::vector<std::uint8_t>& bytes) {
    // The file is written before the meter starts, so the writing does not count towards the load.
    Surf s(scratch().write(bytes), nullptr);
    Loaded out;
    {
        AllocationMeter meter;
        s.load();
        out.held = meter.peak_bytes();
    }
    if (E2::image_file_missing()) {
        out.fault = "a file that exists was reported missing";
        return out;
    }
    out.loaded = s.is_loaded();
    // A failed load has no size to judge by, so it gets the limit of the largest image allowed.
    const std::size_t allowed = out.loaded ? allowed_bytes(s.width(), s.height())
                                           : allowed_bytes(max_image_side, max_image_side);
    if (out.held > allowed) {
        out.fault = "loading a " + std::to_string(bytes.size()) + "-byte file held " +
                    std::to_string(out.held) + " bytes";
        return out;
    }
    if (!out.loaded) {
        if (s.width() != 0 || s.height() != 0) out.fault = "an unloaded image has a size";
        return out;
    }
    out.fault = surface_fault(s);
    if (!out.fault.empty()) return out;
    out.w = s.width();
    out.h = s.height();
    if (out.w > max_image_side || out.h > max_image_side) {
        out.fault = "an image larger than any the game has was loaded";
        return out;
    }
    // Summed before the unload, after which the surface must be null.
    out.sum = pixel_sum(s.surface);
    s.unload();
    if (s.is_loaded() || s.surface != nullptr || s.width() != 0) {
        out.fault = "an unloaded image still holds its pixels";
    }
    return out;
}

// The signatures the two formats of an image file start with.
bool holds_png_or_jpeg(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const std::uint8_t jpeg[] = {0xFF, 0xD8};
    const auto starts_with = [&bytes](const std::uint8_t* sig, std::size_t n) {
        return bytes.size() >= prefix_bytes + n &&
               std::equal(sig, sig + n, bytes.begin() + prefix_bytes);
    };
    // The signature sits after the prefix, so a PNG needs at least 16 bytes and a JPEG at least
    // 10.
    return starts_with(png, sizeof png) || starts_with(jpeg, sizeof jpeg);
}

}  // namespace

std::string check_image_prefix(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    const Loaded first = load(bytes);
    if (!first.fault.empty()) return first.fault;
    // This holds one way only: a file with the right signature may still fail to load.
    if (first.loaded && !holds_png_or_jpeg(bytes)) return "a file in another format was loaded";

    // Any other prefix must give the same image.
    for (std::size_t i = 0; i < prefix_bytes && i < bytes.size(); ++i) bytes[i] ^= 0xFF;
    // Only the prefix differs from the first load (0x89 there is now 0x76), so any difference in
    // the result comes from it.
    const Loaded other = load(bytes);
    if (!other.fault.empty()) return other.fault;
    if (other.loaded != first.loaded || other.w != first.w || other.h != first.h ||
        other.sum != first.sum) {
        return "the 8-byte prefix changed what was loaded";
    }
    return "";
}
