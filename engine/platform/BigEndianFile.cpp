/*
 * Stores integers, strings and coordinate pairs with the most significant byte first. The typed
 * integer functions cast to and from read_be and write_be, which handle widths of 1, 2 and 4
 * bytes. Failures gather in the stream's own indicators, so a caller can process a run of values
 * and then ask file_read_ok or file_write_ok. The alignment helpers measure from the start of the
 * file.
 */
#include "engine/platform/BigEndianFile.h"

#include <algorithm>

namespace {

// Reads exactly N bytes; false (and the stream's indicator set) when fewer
// arrive.
template <std::size_t N>
bool read_bytes(std::FILE* f, unsigned char (&buf)[N]) {
    return std::fread(buf, 1, N, f) == N;
}

std::uint32_t read_be(std::FILE* f, int width) {
    unsigned char buf[4] = {};
    // A partial number is dropped whole: three bytes of a four-byte value give 0.
    if (std::fread(buf, 1, static_cast<std::size_t>(width), f) != static_cast<std::size_t>(width)) {
        return 0;
    }
    std::uint32_t v = 0;
    // Bytes 01 02 give 0x01, then 0x0102, whatever the byte order of the machine.
    for (int i = 0; i < width; ++i) v = (v << 8) | buf[i];
    return v;
}

std::size_t write_be(std::FILE* f, std::uint32_t v, int width) {
    unsigned char buf[4];
    for (int i = 0; i < width; ++i) {
        // For width 2 the shifts are 8 and 0, so 0x0102 goes out as 01 02.
        buf[i] = static_cast<unsigned char>(v >> (8 * (width - 1 - i)));
    }
    return std::fwrite(buf, 1, static_cast<std::size_t>(width), f);
}

}  // namespace

std::uint8_t read_u8(std::FILE* f) { return static_cast<std::uint8_t>(read_be(f, 1)); }
// The byte FF arrives as 255 and the cast makes it -1, undoing the cast in write_s8.
std::int8_t read_s8(std::FILE* f) { return static_cast<std::int8_t>(read_be(f, 1)); }
std::uint16_t read_u16(std::FILE* f) { return static_cast<std::uint16_t>(read_be(f, 2)); }
std::int16_t read_s16(std::FILE* f) { return static_cast<std::int16_t>(read_be(f, 2)); }
std::uint32_t read_u32(std::FILE* f) { return read_be(f, 4); }
std::int32_t read_s32(std::FILE* f) { return static_cast<std::int32_t>(read_be(f, 4)); }

std::string read_string(std::FILE* f) {
    unsigned char count_bytes[4];
    if (!read_bytes(f, count_bytes)) return std::string();
    const std::uint32_t n = (std::uint32_t{count_bytes[0]} << 24) |
                            (std::uint32_t{count_bytes[1]} << 16) |
                            (std::uint32_t{count_bytes[2]} << 8) | count_bytes[3];
    if (n == 0) return std::string();

    // The count comes from the file and may be damaged, so the string grows
    // only by bytes that actually arrived.
    std::string s;
    char chunk[4096];
    std::uint32_t remaining = n;
    while (remaining > 0) {
        // A count of 5000 is fetched as 4096 and then 904 bytes.
        const std::size_t want = std::min<std::size_t>(remaining, sizeof chunk);
        const std::size_t got = std::fread(chunk, 1, want, f);
        s.append(chunk, got);
        remaining -= static_cast<std::uint32_t>(got);
        if (got < want) break;
    }
    // A complete value ends in its NUL, which is not part of the string.
    if (remaining == 0) s.pop_back();
    return s;
}

void read_vec2(std::FILE* f, E2::Vec2<int>& v) {
    // The order must match write_vec2, or x and y trade places.
    v.x = read_s32(f);
    v.y = read_s32(f);
}

std::size_t write_u8(std::FILE* f, std::uint8_t v) { return write_be(f, v, 1); }
std::size_t write_s8(std::FILE* f, std::int8_t v) {
    return write_be(f, static_cast<std::uint8_t>(v), 1);
}
std::size_t write_u16(std::FILE* f, std::uint16_t v) { return write_be(f, v, 2); }
std::size_t write_s16(std::FILE* f, std::int16_t v) {
    return write_be(f, static_cast<std::uint16_t>(v), 2);
}
std::size_t write_u32(std::FILE* f, std::uint32_t v) { return write_be(f, v, 4); }
std::size_t write_s32(std::FILE* f, std::int32_t v) {
    return write_be(f, static_cast<std::uint32_t>(v), 4);
}

std::size_t write_string(std::FILE* f, const std::string& s) {
    if (s.empty()) return write_u32(f, 0);
    // The count includes the closing NUL: "ab" is stored as 00 00 00 03, 61 62, 00.
    write_u32(f, static_cast<std::uint32_t>(s.size() + 1));
    std::fwrite(s.data(), 1, s.size(), f);
    return write_u8(f, 0);
}

std::size_t write_vec2(std::FILE* f, const E2::Vec2<int>& v) {
    write_s32(f, v.x);
    return write_s32(f, v.y);
}

// Reading exactly up to the last byte does not set end-of-file; asking for more does. A file that
// ends with its final value therefore passes.
bool file_read_ok(std::FILE* f) { return !std::feof(f) && !std::ferror(f); }

bool file_write_ok(std::FILE* f) { return !std::ferror(f); }

int round_up_8(int a) {
    // Adding 7 and clearing the low three bits turns 9 into 16 and leaves 16 alone. The sum is
    // formed in 64 bits so that the addition cannot overflow.
    const std::int64_t up = (static_cast<std::int64_t>(a) + 7) & ~std::int64_t{7};
    return static_cast<int>(up);
}

namespace {

long padding_to_8(std::FILE* f) {
    const long pos = std::ftell(f);
    // A stream without a position, such as a pipe, gets no padding.
    if (pos < 0) return 0;
    // At position 13 this is 16 - 13 = 3; at 16 it is 0.
    return ((pos + 7) & ~7L) - pos;
}

}  // namespace

void skip_to_8(std::FILE* f) {
    // Seeking clears end-of-file, which would hide an earlier short read.
    if (!file_read_ok(f)) return;
    const long pad = padding_to_8(f);
    if (pad > 0) std::fseek(f, pad, SEEK_CUR);
}

void pad_to_8(std::FILE* f) {
    static const unsigned char zeros[8] = {};
    const long pad = padding_to_8(f);
    // The padding is at most 7 bytes, so the eight zeros suffice.
    if (pad > 0) std::fwrite(zeros, 1, static_cast<std::size_t>(pad), f);
}
