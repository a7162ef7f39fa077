#include "engine/gfx/ImageHeader.h"

#include <algorithm>
#include <cstdint>

namespace {

const std::uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool read_bytes(SDL_RWops* rw, std::uint8_t* out, int n) { return SDL_RWread(rw, out, 1, n) == n; }

bool read_byte(SDL_RWops* rw, std::uint8_t& out) { return read_bytes(rw, &out, 1); }

std::uint32_t be(const std::uint8_t* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

int clamp_to_int(std::uint32_t v) { return v > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(v); }

// The first chunk of a PNG stream must be IHDR, which starts with the width
// and the height.
ImageHeader read_png(SDL_RWops* rw) {
    std::uint8_t ihdr[16];
    ImageHeader h;
    if (!read_bytes(rw, ihdr, 16) || be(ihdr, 4) != 13 || be(ihdr + 4, 4) != 0x49484452) return h;
    h.format = ImageFormat::png;
    h.width = clamp_to_int(be(ihdr + 8, 4));
    h.height = clamp_to_int(be(ihdr + 12, 4));
    return h;
}

// The start-of-frame markers: C0 to CF less DHT (C4), JPG (C8) and DAC (CC).
bool is_start_of_frame(std::uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Markers that stand alone, without a length: TEM, RST0 to RST7.
bool has_no_length(std::uint8_t m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD7); }

// The next marker code, found as the decoder finds it: bytes before a 0xFF
// are passed over, as are fill bytes and stuffed zeros.
bool next_marker(SDL_RWops* rw, std::uint8_t& marker) {
    for (;;) {
        std::uint8_t c = 0;
        do {
            if (!read_byte(rw, c)) return false;
        } while (c != 0xFF);
        do {
            if (!read_byte(rw, c)) return false;
        } while (c == 0xFF);
        if (c != 0) {
            marker = c;
            return true;
        }
    }
}

// Walks the segments after the start-of-image marker up to the frame
// header, which gives the height and then the width. Scan data, the end of
// the image or a second start-of-image before it mean there is no frame.
ImageHeader read_jpeg(SDL_RWops* rw) {
    ImageHeader h;
    std::uint8_t marker = 0;
    while (next_marker(rw, marker)) {
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return h;
        if (has_no_length(marker)) continue;
        std::uint8_t length_bytes[2];
        if (!read_bytes(rw, length_bytes, 2)) return h;
        const int length = static_cast<int>(be(length_bytes, 2));
        if (length < 2) return h;
        if (is_start_of_frame(marker)) {
            std::uint8_t frame[5];
            if (length < 7 || !read_bytes(rw, frame, 5)) return h;
            h.format = ImageFormat::jpeg;
            h.height = static_cast<int>(be(frame + 1, 2));
            h.width = static_cast<int>(be(frame + 3, 2));
            return h;
        }
        if (SDL_RWseek(rw, length - 2, RW_SEEK_CUR) < 0) return h;
    }
    return h;
}

}  // namespace

ImageHeader read_image_header(SDL_RWops* rw) {
    const int start = SDL_RWtell(rw);
    ImageHeader h;
    std::uint8_t magic[8];
    if (start >= 0 && read_bytes(rw, magic, 2)) {
        if (magic[0] == 0xFF && magic[1] == 0xD8) {
            h = read_jpeg(rw);
        } else if (read_bytes(rw, magic + 2, 6) && std::equal(magic, magic + 8, png_signature)) {
            h = read_png(rw);
        }
    }
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return h;
}
