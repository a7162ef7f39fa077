// The header look that the image store makes before decoding: the format
// and size that the decoder would find, with the stream left in place.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/ImageHeader.h"

namespace {

// Both formats store numbers with the high byte first: 640 is 0x0280 and becomes the bytes 02 80.
std::string be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }
// Splits the value into two halves: 70000 is 1 * 65536 + 4464, so be16 writes 1 and then 4464.
std::string be32(unsigned v) {
    return be16(static_cast<int>(v >> 16)) + be16(static_cast<int>(v & 0xFFFF));
}

const std::string png_sig("\x89PNG\r\n\x1a\n", 8);
const std::string soi("\xFF\xD8", 2);

// A PNG header chunk: length, type, content, checksum. The length 13 covers two 4-byte sides and
// the 5 bytes after them, which need an explicit count because they contain zeros. The checksum is
// simply 0, so these cases also require that the reader doesn't verify it.
std::string ihdr(unsigned w, unsigned h) {
    return be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5) + be32(0);
}
// A segment: marker, length (counting itself), content.
std::string segment(int marker, const std::string& content) {
    return std::string{'\xFF', static_cast<char>(marker)} +
           be16(static_cast<int>(content.size()) + 2) + content;
}
// The start of a JPEG frame header. Height comes before width, the reverse of PNG, and most cases
// use unequal sides so that a swap would show.
std::string frame(int w, int h) {
    return std::string(1, '\x08') + be16(h) + be16(w) + "\x01\x01\x11\x00";
}
// The count of 14 keeps the embedded zeros; segment() then writes the length 16, which includes
// its own two bytes.
const std::string app0 = segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));

struct Case {
    const char* name;
    std::string bytes;
    ImageFormat format;
    int width, height;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ImageHeaderCases : public testing::TestWithParam<Case> {};

TEST_P(ImageHeaderCases, GivesTheDecodersFormatAndSizeAndLeavesThePosition) {
    const Case& c = GetParam();
    // Behind an 8-byte prefix, as in an image file.
    const std::string file = "prefix!!" + c.bytes;
    // SDL reads straight from this memory without copying, so file has to outlive rw.
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    ASSERT_NE(rw, nullptr);
    SDL_RWseek(rw, 8, RW_SEEK_SET);
    const ImageHeader h = read_image_header(rw);
    // The decoder starts from the same position, so it must be back at 8 whether or not a header
    // was found.
    EXPECT_EQ(SDL_RWtell(rw), 8);
    EXPECT_EQ(h.format, c.format);
    // A failed look promises no size, so the zeros in those rows are not compared.
    if (c.format != ImageFormat::none) {
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
    }
    SDL_RWclose(rw);
}

// Defined after the strings it is built from, since globals in one file are initialised in order.
// A few rows need working out. A PNG side of 0xFFFFFFFF is held to the largest int. Cutting the
// PNG chunk to 12 bytes keeps length, type and width but loses the height; cutting the JPEG frame
// to 7 bytes keeps the height but loses the width. In the fill case substr(1) drops the segment's
// own FF because three already stand before it. The 9999 frame lies inside another segment, so
// only a reader that skips by length finds 8 by 6.
const Case cases[] = {
    {"png", png_sig + ihdr(1024, 768), ImageFormat::png, 1024, 768},
    {"png_huge", png_sig + ihdr(16000, 70000), ImageFormat::png, 16000, 70000},
    {"png_beyond_int", png_sig + ihdr(0xFFFFFFFF, 1), ImageFormat::png, 0x7FFFFFFF, 1},
    {"png_cut_in_its_header", png_sig + ihdr(5, 3).substr(0, 12), ImageFormat::none, 0, 0},
    {"png_first_chunk_not_header", png_sig + be32(13) + "IDAT" + be32(5) + be32(3),
     ImageFormat::none, 0, 0},
    {"png_signature_damaged",
     "\x89PNG\r\n\x1a"
     "x" +
         ihdr(5, 3),
     ImageFormat::none, 0, 0},
    {"jpeg_baseline", soi + app0 + segment(0xC0, frame(640, 480)), ImageFormat::jpeg, 640, 480},
    {"jpeg_progressive", soi + segment(0xC2, frame(33, 17)), ImageFormat::jpeg, 33, 17},
    // Huffman tables (C4) are not a frame header even though C4 lies
    // among the frame markers.
    {"jpeg_tables_first", soi + segment(0xC4, std::string(20, '\x01')) + segment(0xC1, frame(7, 9)),
     ImageFormat::jpeg, 7, 9},
    {"jpeg_fill_and_junk_before_a_marker",
     soi + app0 + "junk\xFF\xFF\xFF" + segment(0xC0, frame(12, 34)).substr(1), ImageFormat::jpeg,
     12, 34},
    {"jpeg_restart_marker_alone", soi + "\xFF\xD3" + segment(0xC0, frame(3, 4)), ImageFormat::jpeg,
     3, 4},
    {"jpeg_thumbnail_frame_inside_a_segment_is_skipped",
     soi + segment(0xE1, "Exif" + segment(0xC0, frame(9999, 9999))) + segment(0xC0, frame(8, 6)),
     ImageFormat::jpeg, 8, 6},
    {"jpeg_scan_before_frame",
     soi + segment(0xDA, "\x01\x01\x00\x00\x3F\x00") + segment(0xC0, frame(8, 6)),
     ImageFormat::none, 0, 0},
    {"jpeg_end_before_frame", soi + "\xFF\xD9" + segment(0xC0, frame(8, 6)), ImageFormat::none, 0,
     0},
    {"jpeg_length_below_two", soi + "\xFF\xE0" + be16(1) + segment(0xC0, frame(8, 6)),
     ImageFormat::none, 0, 0},
    {"jpeg_cut_in_its_frame", soi + segment(0xC0, frame(8, 6)).substr(0, 7), ImageFormat::none, 0,
     0},
    {"jpeg_segment_past_the_end", soi + "\xFF\xE0" + be16(5000) + "abc", ImageFormat::none, 0, 0},
    {"jpeg_without_segments", soi, ImageFormat::none, 0, 0},
    {"gif", "GIF89a\x01\x00\x01\x00", ImageFormat::none, 0, 0},
    {"nothing", "", ImageFormat::none, 0, 0},
};

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Headers, ImageHeaderCases, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
