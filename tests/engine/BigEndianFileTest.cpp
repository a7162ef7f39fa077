/*
 * Checks the big-endian read and write helpers on real temporary streams, byte by byte. Writers
 * run on a fresh stream whose raw content is then compared, and readers run on a stream preloaded
 * with chosen bytes, so either direction can be tested without the other. Success is asked of the
 * stream through file_read_ok and file_write_ok, so one short read or failed write has to stay
 * visible after the call that hit it. Further tests cover round trips, damaged lengths and padding
 * to multiples of 8.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/platform/BigEndianFile.h"

namespace {

using Bytes = std::string;

// A real file stream holding the given bytes, positioned at the start.
struct FileWith {
    // The rewind does more than go back to the start: C requires a positioning call between
    // writing and reading on the same update stream.
    explicit FileWith(const Bytes& bytes) : f(std::tmpfile()) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
    }
    // Closing also deletes the temporary file. In read_s16(FileWith(x).f) the temporary lives
    // until the full expression ends, so the stream is still open during the read.
    ~FileWith() { std::fclose(f); }
    std::FILE* f;
};

// The bytes that `write` puts into a fresh file.
Bytes written_by(const std::function<void(std::FILE*)>& write) {
    std::FILE* f = std::tmpfile();
    write(f);
    std::rewind(f);
    Bytes out;
    // An int, not a char, so that a 0xFF byte (255) stays distinct from EOF, which is negative.
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<char>(c));
    std::fclose(f);
    return out;
}

// Takes ints so that values above 127 can be listed without a narrowing error. Zero bytes are
// kept, because the string carries its own length.
Bytes b(std::initializer_list<int> bytes) {
    Bytes out;
    for (int v : bytes) out.push_back(static_cast<char>(v));
    return out;
}

TEST(BigEndianFile, NumbersAreWrittenMostSignificantByteFirst) {
    // Signed values are expected in two's complement: -5 is FF FF FF FB, and 70000 is 0x00011170.
    // A string's count includes its closing NUL, so "abc" has count 4, but an empty string is a
    // bare count of 0 with no NUL.
    const struct {
        const char* what;
        std::function<void(std::FILE*)> write;
        Bytes bytes;
    } cases[] = {
        {"u8", [](std::FILE* f) { write_u8(f, 0xA5); }, b({0xA5})},
        {"s8", [](std::FILE* f) { write_s8(f, -1); }, b({0xFF})},
        {"u16", [](std::FILE* f) { write_u16(f, 0x1234); }, b({0x12, 0x34})},
        {"s16", [](std::FILE* f) { write_s16(f, -2); }, b({0xFF, 0xFE})},
        {"u32", [](std::FILE* f) { write_u32(f, 0x01020304u); }, b({1, 2, 3, 4})},
        {"s32", [](std::FILE* f) { write_s32(f, INT32_MIN); }, b({0x80, 0, 0, 0})},
        {"vec2", [](std::FILE* f) { write_vec2(f, E2::Vec2<int>(-5, 70000)); },
         b({0xFF, 0xFF, 0xFF, 0xFB, 0x00, 0x01, 0x11, 0x70})},
        {"string", [](std::FILE* f) { write_string(f, "abc"); }, b({0, 0, 0, 4, 'a', 'b', 'c', 0})},
        {"empty string", [](std::FILE* f) { write_string(f, ""); }, b({0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written_by(c.write), c.bytes);
    }
}

TEST(BigEndianFile, NumbersReadBackSignExtendedWhereSigned) {
    // The same bytes go through both readers, so only the sign handling can differ: 0xFFFE is -2
    // or 65534.
    const Bytes ff_fe = b({0xFF, 0xFE});
    EXPECT_EQ(read_s16(FileWith(ff_fe).f), -2);
    EXPECT_EQ(read_u16(FileWith(ff_fe).f), 65534);
    EXPECT_EQ(read_s8(FileWith(b({0x80})).f), -128);
    EXPECT_EQ(read_u8(FileWith(b({0x80})).f), 128);
    const Bytes top = b({0x80, 0, 0, 1});
    EXPECT_EQ(read_s32(FileWith(top).f), INT32_MIN + 1);
    EXPECT_EQ(read_u32(FileWith(top).f), 0x80000001u);

    FileWith f(b({0xFF, 0xFF, 0xFF, 0xFB, 0x00, 0x01, 0x11, 0x70}));
    E2::Vec2<int> v;
    read_vec2(f.f, v);
    EXPECT_EQ(v, E2::Vec2<int>(-5, 70000));
    EXPECT_TRUE(file_read_ok(f.f));
}

TEST(BigEndianFile, ReadingExactlyToTheEndStaysOk) {
    FileWith f(b({0, 0, 0, 7}));
    EXPECT_EQ(read_u32(f.f), 7u);
    EXPECT_TRUE(file_read_ok(f.f));
    // End of file is marked only when a read goes past the last byte, so the four-byte read leaves
    // the stream ok and this one gives 0 and marks it.
    EXPECT_EQ(read_u8(f.f), 0);
    EXPECT_FALSE(file_read_ok(f.f));
}

TEST(BigEndianFile, ShortNumberReadGivesZeroAndMarksTheStream) {
    const struct {
        const char* what;
        Bytes bytes;
        std::function<long(std::FILE*)> read;
    } cases[] = {
        {"u32 of 3 bytes", b({0xFF, 0xFF, 0xFF}), [](std::FILE* f) { return long(read_u32(f)); }},
        {"s32 of 3 bytes", b({0xFF, 0xFF, 0xFF}), [](std::FILE* f) { return long(read_s32(f)); }},
        {"s16 of 1 byte", b({0xFF}), [](std::FILE* f) { return long(read_s16(f)); }},
        {"u8 of nothing", b({}), [](std::FILE* f) { return long(read_u8(f)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileWith f(c.bytes);
        // The bytes present are all 0xFF, so a partly assembled number would show up as non-zero.
        EXPECT_EQ(c.read(f.f), 0);
        EXPECT_FALSE(file_read_ok(f.f));
    }
}

TEST(BigEndianFile, StringsReadBack) {
    // The last counted byte is dropped as the terminator, so count 4 gives three characters, even
    // around an inner zero. When the text is cut short, nothing is dropped and the bytes found are
    // returned with the stream marked.
    const struct {
        const char* what;
        Bytes bytes;
        std::string value;
        bool ok;
    } cases[] = {
        {"abc", b({0, 0, 0, 4, 'a', 'b', 'c', 0}), "abc", true},
        {"empty", b({0, 0, 0, 0}), "", true},
        {"count 1, NUL only", b({0, 0, 0, 1, 0}), "", true},
        {"inner zero kept", b({0, 0, 0, 4, 'a', 0, 'b', 0}), std::string("a\0b", 3), true},
        {"cut count", b({0, 0}), "", false},
        {"count 5, 3 bytes left", b({0, 0, 0, 5, 'x', 'y', 'z'}), "xyz", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileWith f(c.bytes);
        EXPECT_EQ(read_string(f.f), c.value);
        EXPECT_EQ(file_read_ok(f.f), c.ok);
    }
}

TEST(BigEndianFile, DamagedStringCountTakesOnlyWhatTheFileHolds) {
    // A four-gigabyte count in front of a few bytes must not be believed.
    FileWith f(b({0xFF, 0xFF, 0xFF, 0xFF, 'h', 'i'}));
    const std::string s = read_string(f.f);
    EXPECT_EQ(s, "hi");
    // Checks capacity as well as size, to catch a buffer reserved for the claimed 4294967295
    // bytes.
    EXPECT_LE(s.capacity(), 8192u);
    EXPECT_FALSE(file_read_ok(f.f));
}

TEST(BigEndianFile, StringRoundTripKeepsFollowingFields) {
    const std::string long_text(10000, 'q');
    std::FILE* f = std::tmpfile();
    write_string(f, long_text);
    write_string(f, "");
    // A reader that took one byte too many or too few for the empty string would misread this
    // field and the number after it.
    write_string(f, "z");
    write_u16(f, 0xBEEF);
    std::rewind(f);
    EXPECT_EQ(read_string(f), long_text);
    EXPECT_EQ(read_string(f), "");
    EXPECT_EQ(read_string(f), "z");
    EXPECT_EQ(read_u16(f), 0xBEEF);
    EXPECT_TRUE(file_read_ok(f));
    std::fclose(f);
}

TEST(BigEndianFile, FailedWriteIsVisible) {
    std::FILE* f = std::fopen("/dev/full", "wb");
    ASSERT_NE(f, nullptr);
    // Without a buffer the device's refusal reaches the write call itself; with one, it would
    // appear only at a flush or close.
    std::setvbuf(f, nullptr, _IONBF, 0);
    EXPECT_EQ(write_u32(f, 1), 0u);
    EXPECT_FALSE(file_write_ok(f));
    std::fclose(f);

    std::FILE* g = std::tmpfile();
    EXPECT_EQ(write_u32(g, 1), 4u);
    // Unlike write_u32, the result is not a byte count: "ab" takes 4 + 3 = 7 bytes, yet 1 is
    // returned.
    EXPECT_EQ(write_string(g, "ab"), 1u);
    EXPECT_TRUE(file_write_ok(g));
    std::fclose(g);
}

TEST(BigEndianFile, RoundUp8) {
    // Negative values also round upwards, so -3 gives 0 and -9 gives -8.
    const int cases[][2] = {{16, 16}, {17, 24}, {0, 0}, {1, 8}, {-3, 0}, {-8, -8}, {-9, -8}};
    for (const auto& c : cases) EXPECT_EQ(round_up_8(c[0]), c[1]) << c[0];
}

TEST(BigEndianFile, PadAndSkipToMultiplesOf8) {
    for (int used : {0, 3, 8, 9}) {
        SCOPED_TRACE(used);
        std::FILE* f = std::tmpfile();
        for (int i = 0; i < used; ++i) write_u8(f, 0x11);
        pad_to_8(f);
        const long padded = std::ftell(f);
        EXPECT_EQ(padded, round_up_8(used));
        // A marker right behind the padding shows whether the skip lands exactly there. After 3
        // bytes the skip covers 5; after 0 or 8 it must not move.
        write_u8(f, 0x77);
        std::rewind(f);
        for (int i = 0; i < used; ++i) read_u8(f);
        skip_to_8(f);
        EXPECT_EQ(std::ftell(f), padded);
        EXPECT_EQ(read_u8(f), 0x77);
        std::fclose(f);
    }
}

TEST(BigEndianFile, SkipDoesNotHideAnEarlierShortRead) {
    FileWith f(b({1, 2, 3}));
    read_u32(f.f);
    // Moving with fseek clears the end-of-file mark, so the skip must not lose the failure of the
    // four-byte read on three bytes.
    skip_to_8(f.f);
    EXPECT_FALSE(file_read_ok(f.f));
}

}  // namespace
