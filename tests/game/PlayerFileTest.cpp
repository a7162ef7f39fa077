// The player files: the exact byte layout, the round trip of every field,
// and damaged or hostile files, which must never crash, index outside a
// table or be destroyed by the next save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"
#include "tests/engine/TempDir.h"

namespace {

// Expected bytes are spelled out with this helper, most significant byte first, so the
// expectations don't lean on the writer under test. For example be32(256) gives 00 00 01 00.
std::string be32(std::uint32_t v) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}

// Writes the record to an unnamed temporary file and returns what landed there. The file starts
// empty, so the position after the write is also its size.
std::string file_bytes(const Player& p) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    EXPECT_TRUE(write_player(p, f));
    std::string bytes(static_cast<std::size_t>(std::ftell(f)), '\0');
    // Switching from writing to reading on one stream needs a repositioning call in between;
    // without it the read would also start at the end of the data.
    std::rewind(f);
    EXPECT_EQ(std::fread(&bytes[0], 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return bytes;
}

// Feeds the first length bytes to read_player as if they were a whole file, so a cut file needs no
// copy. fmemopen may refuse a zero size, so an empty temporary file stands in for length 0. The
// const_cast only satisfies its void* parameter: the stream is opened for reading.
PlayerFileRead read_bytes(Player& p, const std::string& bytes, std::size_t length) {
    std::FILE* f =
        length > 0 ? fmemopen(const_cast<char*>(bytes.data()), length, "rb") : std::tmpfile();
    EXPECT_NE(f, nullptr);
    const PlayerFileRead result = read_player(p, f);
    std::fclose(f);
    return result;
}

PlayerFileRead read_bytes(Player& p, const std::string& bytes) {
    return read_bytes(p, bytes, bytes.size());
}

// Compares field by field with EXPECT, so one run reports every field that differs and not just
// the first. A field added to the file format has to be added here too, or its round trip goes
// unchecked.
void expect_same(const Player& a, const Player& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.time_left_ms, b.time_left_ms);
    EXPECT_EQ(a.play_time_ms, b.play_time_ms);
    EXPECT_EQ(a.in_progress, b.in_progress);
    EXPECT_EQ(a.is_empty, b.is_empty);
    EXPECT_EQ(a.is_current, b.is_current);
    EXPECT_EQ(a.constellation, b.constellation);
    EXPECT_EQ(a.planet, b.planet);
    EXPECT_EQ(a.new_planet, b.new_planet);
    EXPECT_EQ(a.planet_size, b.planet_size);
    EXPECT_EQ(a.background, b.background);
    EXPECT_EQ(a.planets_collected, b.planets_collected);
    for (int k = 0; k < max_puzzle_words; ++k) EXPECT_EQ(a.found[k], b.found[k]) << "found " << k;
    EXPECT_EQ(a.star_word, b.star_word);
    EXPECT_EQ(a.last_found_word, b.last_found_word);
    EXPECT_EQ(a.show_how_to_play, b.show_how_to_play);
    EXPECT_EQ(a.puzzle_order, b.puzzle_order);
    EXPECT_EQ(a.puzzle_position, b.puzzle_position);
}

// A game in progress with every field away from its reset value and every
// range at its far end.
void fill_game(Player& p, const std::string& name = "Stella") {
    // The fixed seed makes separate calls produce the same puzzle order. Tests rely on this when
    // they build a second record as the expected value instead of copying the first.
    std::srand(4242);
    new_game(p);
    p.name = name;
    p.score = 123456;
    p.time_left_ms = 98765;
    p.play_time_ms = 0xDEADBEEF;
    p.is_empty = 0;
    p.is_current = 1;
    p.constellation = 5;
    // The three planet values depend on one another: with 50 collected, the highest valid planet
    // number is 49. Raising planet or new_planet alone would make the record one that the reader
    // drops.
    p.planets_collected = 50;
    p.planet = 48;
    p.new_planet = 49;
    p.planet_size = 1024;
    p.background = 19;
    // Must be set before current_puzzle is called below, because the position selects the puzzle
    // whose word count limits the word numbers. 12026 is the last index of an order of 12,027
    // entries.
    p.puzzle_position = 12026;
    const std::uint32_t count = puzzle_word_count(current_puzzle(p));
    // The highest valid word number, so a limit that is off by one in the reader shows up as a
    // dropped game.
    p.star_word = count - 1;
    p.last_found_word = count - 2;
    // Sets every second flag, so a round trip that shifts the flags by one place fails.
    for (std::uint32_t k = 0; k < count; k += 2) p.found[k] = 1;
    p.show_how_to_play = 0;
}

// The byte offset of a field counted from the first byte after the name.
std::size_t after_name(const std::string& file, std::size_t offset) {
    // Decodes the name's byte count at offset 8. The casts to uint8_t come first because a plain
    // char of 0x80 or more could be negative and would spread ones into the higher bits.
    const std::uint32_t count = (std::uint32_t(std::uint8_t(file[8])) << 24) |
                                (std::uint32_t(std::uint8_t(file[9])) << 16) |
                                (std::uint32_t(std::uint8_t(file[10])) << 8) |
                                std::uint8_t(file[11]);
    // The 12 bytes are magic, a second 32-bit word and the name count. With "Stella" the count is
    // 7, so offset 23 (new_planet) is byte 42 of the file.
    return 12 + count + offset;
}

// Overwrites four bytes in place. The length stays the same, so later offsets remain valid and a
// test damages only the field it means to.
void put32(std::string& file, std::size_t at, std::uint32_t v) { file.replace(at, 4, be32(v)); }

// What a slot looks like when the header was sound and the game was dropped.
void expect_game_dropped(const Player& p, const Player& original) {
    // The identity fields come from the file even though its game was refused: a player with a
    // damaged game still keeps name and play time.
    EXPECT_EQ(p.name, original.name);
    EXPECT_EQ(p.play_time_ms, original.play_time_ms);
    EXPECT_EQ(p.is_empty, original.is_empty);
    EXPECT_EQ(p.is_current, original.is_current);
    EXPECT_EQ(p.in_progress, 0);
    EXPECT_EQ(p.score, 0u);
    EXPECT_TRUE(p.puzzle_order.empty());
    EXPECT_EQ(p.puzzle_position, 0u);
    EXPECT_EQ(p.constellation, 0u);
    EXPECT_EQ(p.background, 0u);
    EXPECT_EQ(p.planet, 0u);
    EXPECT_EQ(p.planet_size, 256u);
    EXPECT_EQ(p.star_word, 0u);
    EXPECT_EQ(p.last_found_word, 0u);
    for (int f : p.found) EXPECT_EQ(f, 0);
    // Every saved field of the game, also those not named above, is the
    // one of a slot that never started a game.
    Player fresh;
    // These fields may legitimately differ from a new slot, so they are copied before the
    // comparison. planets_collected is among them because it stays at 50 in most cases but becomes
    // 1 when the count itself was out of range; the callers that care check it themselves.
    fresh.name = p.name;
    fresh.play_time_ms = p.play_time_ms;
    fresh.is_empty = p.is_empty;
    fresh.is_current = p.is_current;
    fresh.planets_collected = p.planets_collected;
    fresh.show_how_to_play = p.show_how_to_play;
    // Comparing the written bytes covers fields without a check of their own above, such as
    // time_left_ms and new_planet.
    EXPECT_EQ(file_bytes(p), file_bytes(fresh));
}

// Loading and saving work on the global players table and current_player, so the fixture resets
// both around each test. The temporary folder belongs to the fixture object, which googletest
// creates anew for each test.
class PlayerFileTest : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }
    // Runs before and after a test, so neither leftovers from other suites nor this test's own
    // records leak across. Tests also call it between a save and a load, to prove that the values
    // came from the files.
    static void reset_all() {
        for (Player& p : players) {
            reset_player(p);
            p.is_current = 0;
        }
        current_player = &players[0];
    }
    std::string path(int slot) const { return dir / player_file_name(slot); }

    test::TempDir dir;
};

TEST_F(PlayerFileTest, AResetSlotIsExactly110Bytes) {
    const Player p;
    // The explicit lengths matter: a std::string built from a plain literal would stop at the
    // first NUL. The name count of 6 is the five letters of "empty" plus the terminator.
    const std::string expected = be32(0x8B95186F) + be32(0) + be32(6) + std::string("empty\0", 6) +
                                 be32(0) + be32(0) + be32(0) +      // score, clock, play time
                                 std::string("\x00\x01\x00", 3) +   // in progress, empty, current
                                 be32(0) + be32(0) + be32(0) +      // constellation, planet, new
                                 be32(256) + be32(0) + be32(1) +    // size, background, collected
                                 be32(0) + be32(0) + be32(0) +      // star, last found, position
                                 std::string(36, '\0') + be32(0) +  // found flags, no order
                                 std::string("\x01", 1);            // show how to play
    // Checks the expectation itself first: 12 bytes before the name, 6 of name, 91 through the
    // order count and 1 last flag make 110.
    ASSERT_EQ(expected.size(), 110u);
    EXPECT_EQ(file_bytes(p), expected);
}

TEST_F(PlayerFileTest, NamesAreCountedStrings) {
    Player p;
    p.name = "Andromedaxxxxx";  // 14 letters, the longest a player can type
    std::string bytes = file_bytes(p);
    // The count includes the terminator, so 14 letters are stored as 15 bytes.
    EXPECT_EQ(bytes.substr(8, 4 + 15), be32(15) + "Andromedaxxxxx" + std::string(1, '\0'));
    EXPECT_EQ(bytes.size(), 100u + 4 + 15);

    p.name = "";
    bytes = file_bytes(p);
    // An empty name is stored as count 0 without even a terminator, which leaves 12 + 91 + 1 = 104
    // bytes. The reader has to accept this although there is no final NUL to find.
    EXPECT_EQ(bytes.substr(8, 4), be32(0));
    EXPECT_EQ(bytes.size(), 104u);
    Player back;
    EXPECT_EQ(read_bytes(back, bytes), PlayerFileRead::accepted);
    EXPECT_EQ(back.name, "");
}

TEST_F(PlayerFileTest, EveryFieldOfAGameSurvivesTheRoundTrip) {
    Player p;
    fill_game(p);
    const std::string bytes = file_bytes(p);
    // 48208 is 100 fixed bytes plus 12,027 order entries of 4 bytes; the 4 is the name count and
    // the 7 is "Stella" with its terminator.
    EXPECT_EQ(bytes.size(), 48208u + 4 + 7);
    EXPECT_EQ(bytes.substr(after_name(bytes, 23), 4), be32(49));  // new_planet

    Player back;
    ASSERT_EQ(read_bytes(back, bytes), PlayerFileRead::accepted);
    expect_same(back, p);

    // -1 for "no planet won" is written as 0xFFFFFFFF and reads back.
    p.new_planet = -1;
    const std::string none = file_bytes(p);
    EXPECT_EQ(none.substr(after_name(none, 23), 4), be32(0xFFFFFFFF));
    Player back2;
    ASSERT_EQ(read_bytes(back2, none), PlayerFileRead::accepted);
    EXPECT_EQ(back2.new_planet, -1);
}

TEST_F(PlayerFileTest, ASlotWithoutAGameReadsBackWithAnEmptyOrder) {
    Player p;
    p.name = "Rigel";
    p.play_time_ms = 5000;
    p.is_empty = 0;
    p.planets_collected = 7;
    p.show_how_to_play = 0;
    const std::string bytes = file_bytes(p);
    // The order count sits at offset 87, after 51 bytes of fields and 36 found flags. Zero is
    // valid here only because no game is in progress.
    EXPECT_EQ(bytes.substr(after_name(bytes, 87), 4), be32(0));
    Player back;
    ASSERT_EQ(read_bytes(back, bytes), PlayerFileRead::accepted);
    expect_same(back, p);
}

TEST_F(PlayerFileTest, AnyNonzeroFlagByteReadsAsOne) {
    Player p;
    fill_game(p);
    p.in_progress = 1;
    p.is_empty = 0;
    // Cleared first, so the 1 expected below can only come from the patched byte.
    p.found[0] = 0;
    std::string bytes = file_bytes(p);
    bytes[after_name(bytes, 12)] = '\x80';  // in_progress
    bytes[after_name(bytes, 13)] = '\x02';  // is_empty
    bytes[after_name(bytes, 51)] = '\xFF';  // found[0]
    // show_how_to_play is the last byte of the file, behind the order, so back() reaches it
    // whatever the lengths of name and order.
    bytes.back() = '\x10';                  // show_how_to_play
    Player back;
    ASSERT_EQ(read_bytes(back, bytes), PlayerFileRead::accepted);
    EXPECT_EQ(back.in_progress, 1);
    EXPECT_EQ(back.is_empty, 1);
    EXPECT_EQ(back.found[0], 1);
    EXPECT_EQ(back.show_how_to_play, 1);
}

TEST_F(PlayerFileTest, AWrongMagicLeavesTheRecordAsItWas) {
    Player original;
    fill_game(original);
    std::string bytes = file_bytes(original);
    // Changes only the first byte of the magic. The rest is a valid game, so nothing but the magic
    // can cause the rejection.
    bytes[0] = '\x8C';
    Player p;
    p.name = "before";
    p.score = 9;
    // The record was given its own values first, which shows that a rejected read writes nothing
    // into it, not even reset values.
    EXPECT_EQ(read_bytes(p, bytes), PlayerFileRead::rejected);
    EXPECT_EQ(p.name, "before");
    EXPECT_EQ(p.score, 9u);
    EXPECT_TRUE(p.puzzle_order.empty());
}

TEST_F(PlayerFileTest, AFileCutAtAnyLengthKeepsOnlyWhatCanBeTrusted) {
    Player game;
    fill_game(game);
    Player idle;
    idle.name = "Deneb";
    idle.is_empty = 0;
    idle.play_time_ms = 321;
    for (const Player* original : {&game, &idle}) {
        const std::string bytes = file_bytes(*original);
        // Through the order count: the player's fixed fields are complete.
        const std::size_t header_end = after_name(bytes, 91);
        // Stops one short of the full size, since the complete file is valid. For "Deneb", with
        // 110 bytes and a header end of 109, only length 109 reaches the dropped branch.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            Player p;
            const PlayerFileRead result = read_bytes(p, bytes, length);
            if (length < header_end) {
                // ASSERT ends the test at the first bad length; EXPECT could print a failure for
                // each of some 48,000 lengths.
                ASSERT_EQ(result, PlayerFileRead::rejected) << "length " << length;
                ASSERT_EQ(p.name, "empty") << "length " << length;
                ASSERT_EQ(p.is_empty, 1) << "length " << length;
            } else {
                ASSERT_EQ(result, PlayerFileRead::game_dropped) << "length " << length;
                ASSERT_EQ(p.name, original->name) << "length " << length;
                ASSERT_EQ(p.play_time_ms, original->play_time_ms) << "length " << length;
                ASSERT_EQ(p.in_progress, 0) << "length " << length;
                ASSERT_TRUE(p.puzzle_order.empty()) << "length " << length;
                // The flag is the file's last byte, so every cut loses it and the reset value 1
                // remains, even though the game was saved with 0.
                ASSERT_EQ(p.show_how_to_play, 1) << "length " << length;
            }
        }
    }
}

TEST_F(PlayerFileTest, AFileLongerThanItsSizeDropsTheGame) {
    Player original;
    fill_game(original);
    // A single extra NUL is tested as well as a long tail, so a reader that only notices large
    // excess would fail.
    for (const std::string& tail : {std::string(1, '\0'), std::string(4096, 'x')}) {
        Player p;
        EXPECT_EQ(read_bytes(p, file_bytes(original) + tail), PlayerFileRead::game_dropped);
        expect_game_dropped(p, original);
    }
}

TEST_F(PlayerFileTest, HugeOrWrongCountsNeverReachTheTables) {
    Player original;
    fill_game(original);
    const std::string good = file_bytes(original);
    struct Case {
        const char* what;
        // A function rather than a number, because the order count's place depends on the name
        // length in the given file.
        std::size_t (*at)(const std::string&);
        std::uint32_t value;
        PlayerFileRead result;
    } cases[] = {
        {"name count 4 billion", [](const std::string&) -> std::size_t { return 8; }, 0xFFFFFFFF,
         PlayerFileRead::rejected},
        {"name count past the file", [](const std::string&) -> std::size_t { return 8; }, 48000,
         PlayerFileRead::rejected},
        {"name count 257", [](const std::string&) -> std::size_t { return 8; }, 257,
         PlayerFileRead::rejected},
        {"name count one short", [](const std::string&) -> std::size_t { return 8; }, 6,
         PlayerFileRead::rejected},
        {"order count 4 billion", [](const std::string& f) { return after_name(f, 87); },
         0xFFFFFFFF, PlayerFileRead::game_dropped},
        {"order count 12,026", [](const std::string& f) { return after_name(f, 87); }, 12026,
         PlayerFileRead::game_dropped},
        {"order count 12,028", [](const std::string& f) { return after_name(f, 87); }, 12028,
         PlayerFileRead::game_dropped},
        {"order count 0 with the order present",
         [](const std::string& f) { return after_name(f, 87); }, 0, PlayerFileRead::game_dropped},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        // The offset is worked out before the value is written. For the name count this order
        // matters, as after_name would otherwise use the damaged count.
        put32(bytes, c.at(bytes), c.value);
        Player p;
        EXPECT_EQ(read_bytes(p, bytes), c.result) << c.what;
        if (c.result == PlayerFileRead::rejected) {
            EXPECT_EQ(p.name, "empty") << c.what;
        } else {
            expect_game_dropped(p, original);
        }
    }
}

TEST_F(PlayerFileTest, OutOfRangeFieldsDropTheGameButKeepThePlayer) {
    Player original;
    fill_game(original);
    const std::string good = file_bytes(original);
    // The word count of this game's own puzzle is the first invalid word number, so the two word
    // cases sit exactly on the limit.
    const std::uint32_t count = puzzle_word_count(current_puzzle(original));
    const std::size_t order_at = after_name(good, 91);
    struct Case {
        const char* what;
        std::size_t offset;  // after the name, or order entry when >= 91
        std::uint32_t value;
    } cases[] = {
        {"constellation 6", 15, 6},
        {"planet not collected", 19, 50},
        {"new planet not collected", 23, 50},
        {"new planet -2", 23, 0xFFFFFFFE},
        {"planet size 255", 27, 255},
        {"planet size 1025", 27, 1025},
        {"background 20", 31, 20},
        {"no planets collected", 35, 0},
        {"51 planets collected", 35, 51},
        {"star word past the puzzle", 39, count},
        {"last found word past the puzzle", 43, count},
        {"position past the order", 47, 12027},
        {"position 4 billion", 47, 0xFFFFFFFF},
        {"order entry past the puzzles", 91 + 4 * 100, 12027},
        {"order entry repeated", 91 + 4 * 100, original.puzzle_order[101]},
        {"order entry 4 billion", 91 + 4 * 12026, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        const std::size_t at =
            c.offset >= 91 ? order_at + (c.offset - 91) : after_name(bytes, c.offset);
        // The name is unchanged in all these cases, so the header is sound and the expected result
        // is a dropped game, not a rejected file.
        put32(bytes, at, c.value);
        Player p;
        EXPECT_EQ(read_bytes(p, bytes), PlayerFileRead::game_dropped) << c.what;
        expect_game_dropped(p, original);
        // Offset 35 holds the planet count itself. A bad count of 0 or 51 cannot be kept, so the
        // slot falls back to 1; in the other cases the valid 50 survives the loss of the game.
        const bool collected_ok = c.offset != 35;
        EXPECT_EQ(p.planets_collected, collected_ok ? 50u : 1u) << c.what;
    }

    {
        // A record that held another game before the read keeps none of it.
        std::string bytes = good;
        // Constellation 6 is one past the last valid number, 5, and is enough to drop the game
        // being read.
        put32(bytes, after_name(bytes, 15), 6);
        Player p;
        fill_game(p, "Other");
        // Neither value matches a new slot or the file, so if the old record showed through, the
        // byte comparison in expect_game_dropped would catch it.
        p.time_left_ms = 5;
        p.new_planet = -1;
        EXPECT_EQ(read_bytes(p, bytes), PlayerFileRead::game_dropped);
        expect_game_dropped(p, original);
    }

    // A puzzle that uses all the flags has no spare one to set, so the check applies only when
    // this puzzle has fewer words than flags.
    if (count < max_puzzle_words) {
        std::string bytes = good;
        bytes[after_name(bytes, 51 + count)] = 1;  // a found flag past the puzzle's words
        Player p;
        EXPECT_EQ(read_bytes(p, bytes), PlayerFileRead::game_dropped);
    }

    // A game in progress needs an order.
    Player idle;
    idle.name = "Mira";
    std::string bytes = file_bytes(idle);
    // Sets in_progress on a record whose order count is 0. Both values are valid alone, and only
    // their combination is refused.
    bytes[after_name(bytes, 12)] = 1;
    Player p;
    EXPECT_EQ(read_bytes(p, bytes), PlayerFileRead::game_dropped);
    EXPECT_EQ(p.name, "Mira");
    EXPECT_EQ(p.in_progress, 0);
}

TEST_F(PlayerFileTest, ANameThatIsNotACleanStringIsNotTrusted) {
    Player original;
    original.name = "Altair";
    const std::string good = file_bytes(original);
    std::string inner_nul = good;
    // "Altair" is stored as 7 bytes starting at 12. This puts a NUL in place of the "t", so the
    // text would end before its counted length.
    inner_nul[12 + 2] = '\0';
    std::string no_terminator = good;
    // Replaces the terminator, the seventh counted byte, while the count stays 7.
    no_terminator[12 + 6] = 'x';
    for (const std::string& bytes : {inner_nul, no_terminator}) {
        Player p;
        EXPECT_EQ(read_bytes(p, bytes), PlayerFileRead::rejected);
        EXPECT_EQ(p.name, "empty");
    }
}

// Whatever the bytes, a record taken whole can index every table it names.
TEST_F(PlayerFileTest, DamagedBytesNeverYieldAnUnusableRecord) {
    Player original;
    fill_game(original);
    const std::string good = file_bytes(original);
    // The seed is fixed and the standard defines this generator's output, so a failing trial can
    // be repeated exactly.
    std::mt19937 random(7);
    const std::size_t header_end = after_name(good, 91);
    for (int trial = 0; trial < 3000; ++trial) {
        std::string bytes = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            // Mostly the header, where every field matters; sometimes the order.
            const std::size_t at = random() % 4
                                       ? random() % header_end
                                       : header_end + random() % (good.size() - header_end);
            bytes[at] = static_cast<char>(random() & 0xFF);
        }
        Player p;
        // The outcome isn't predicted, as a random byte may equal the old one or still be valid.
        // Only the rules for a usable record are checked.
        const PlayerFileRead result = read_bytes(p, bytes);
        if (result == PlayerFileRead::rejected) {
            ASSERT_EQ(p.name, "empty");
            continue;
        }
        ASSERT_LT(p.constellation, 6u);
        ASSERT_LT(p.background, 20u);
        ASSERT_GE(p.planets_collected, 1u);
        ASSERT_LE(p.planets_collected, 50u);
        ASSERT_LT(p.planet, p.planets_collected);
        // -1 means no planet won and is allowed. The sign is tested before the cast, because a
        // negative number turned unsigned would become a huge one.
        ASSERT_TRUE(p.new_planet == -1 ||
                    (p.new_planet >= 0 && std::uint32_t(p.new_planet) < p.planets_collected));
        // Without an order there is no current puzzle to look up, so the checks below would have
        // nothing to index.
        if (p.puzzle_order.empty()) {
            ASSERT_EQ(p.in_progress, 0);
            continue;
        }
        // This check and the one on the entries must precede current_puzzle, which relies on both
        // the position and the entry found there.
        ASSERT_LT(p.puzzle_position, p.puzzle_order.size());
        for (std::uint32_t n : p.puzzle_order) ASSERT_LT(n, std::uint32_t(puzzle_count));
        const Puzzle& puzzle = current_puzzle(p);
        ASSERT_LT(p.star_word, puzzle_word_count(puzzle));
        ASSERT_LT(p.last_found_word, puzzle_word_count(puzzle));
    }
}

TEST_F(PlayerFileTest, FirstStartWithoutFilesLeavesEveryoneEmpty) {
    load_players_from(dir.path());
    for (const Player& p : players) {
        EXPECT_EQ(p.name, "empty");
        EXPECT_EQ(p.is_empty, 1);
        EXPECT_EQ(p.is_current, 0);
    }
    EXPECT_EQ(current_player, &players[0]);
    // Loading must not create files: a first start leaves the folder empty until something is
    // saved.
    EXPECT_TRUE(test::entries(dir.path()).empty());
}

TEST_F(PlayerFileTest, SavedPlayersLoadBackAndTheFirstCurrentOneWins) {
    fill_game(players[1], "Sirius");
    // Loading makes the current slot a taken one. The comparison below expects is_empty to be 0
    // again, as fill_game leaves it in the expected record.
    players[1].is_empty = 1;  // the slot that becomes current is taken
    players[3].name = "Polaris";
    players[3].is_empty = 0;
    players[3].is_current = 1;
    players[3].play_time_ms = 42;
    ASSERT_TRUE(save_players_to(dir.path()));
    EXPECT_EQ(test::entries(dir.path()).size(), 5u);  // no temporary file left behind

    // Clears the table so that everything checked next must have come from the files.
    reset_all();
    load_players_from(dir.path());
    EXPECT_EQ(current_player, &players[1]);
    EXPECT_EQ(players[1].is_current, 1);
    // Slots 1 and 3 were both saved as current. The lower slot wins and the other flag is cleared,
    // so only one record claims to be current.
    EXPECT_EQ(players[3].is_current, 0);
    Player expected;
    fill_game(expected, "Sirius");
    expect_same(players[1], expected);
    EXPECT_EQ(players[3].name, "Polaris");
    EXPECT_EQ(players[3].play_time_ms, 42u);
    EXPECT_EQ(players[0].name, "empty");

    // The cleared flag reaches the file at the next save.
    ASSERT_TRUE(save_players_to(dir.path()));
    Player again;
    std::FILE* f = std::fopen(path(3).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_player(again, f), PlayerFileRead::accepted);
    std::fclose(f);
    EXPECT_EQ(again.is_current, 0);
}

// The play screen finishes an ending round into the record right before
// it saves: the save must write the records exactly as they stand at the
// call and change none of them.
TEST_F(PlayerFileTest, ASaveWritesTheRecordsAsTheyStandAtTheCallAndChangesNone) {
    // Built separately with the same seed instead of being copied after the save, so a change made
    // by the save can't slip into the expectation.
    Player expected;
    fill_game(expected);
    expected.score = 777;
    fill_game(players[0]);
    players[0].score = 777;  // changed just before the save
    ASSERT_TRUE(save_players_to(dir.path()));
    // Checks the records in memory; the read that follows checks the file. A save could get one
    // right and the other wrong.
    expect_same(players[0], expected);
    Player back;
    std::FILE* f = std::fopen(path(0).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_player(back, f), PlayerFileRead::accepted);
    std::fclose(f);
    expect_same(back, expected);
}

TEST_F(PlayerFileTest, ARejectedFileIsKeptAsideOnceBeforeTheNextSave) {
    Player original;
    fill_game(original, "Sirius");
    const std::string good = file_bytes(original);
    // Half of the file is about 24,000 bytes, far past the header end at byte 110, so this cut
    // loses only the game, while the foreign text fails at the magic.
    const std::string cut = good.substr(0, good.size() / 2);
    const std::string foreign = "not a player file";
    test::write_file(path(1), cut);
    test::write_file(path(2), foreign);
    test::write_file(path(4), good);

    load_players_from(dir.path());
    EXPECT_EQ(players[1].name, "Sirius");  // header sound: the player stays
    EXPECT_EQ(players[1].in_progress, 0);
    EXPECT_EQ(players[2].name, "empty");
    EXPECT_EQ(players[4].in_progress, 1);

    ASSERT_TRUE(save_players_to(dir.path()));
    // A file whose game was dropped is kept aside just like a wholly rejected one, since the save
    // would otherwise overwrite the only copy of that game.
    EXPECT_EQ(test::read_file(path(1) + ".rejected"), cut);
    EXPECT_EQ(test::read_file(path(2) + ".rejected"), foreign);
    EXPECT_FALSE(std::filesystem::exists(path(4) + ".rejected"));
    Player now;
    EXPECT_EQ(read_bytes(now, test::read_file(path(1))), PlayerFileRead::accepted);
    EXPECT_EQ(now.name, "Sirius");

    // Once: later saves write over the good file and leave the copies alone.
    ASSERT_TRUE(save_players_to(dir.path()));
    // Seven entries are the five slot files and the two kept copies; a copy made again by the
    // second save would raise the number.
    EXPECT_EQ(test::entries(dir.path()).size(), 7u);
    EXPECT_EQ(test::read_file(path(1) + ".rejected"), cut);

    // A second rejected file does not replace the first kept copy.
    test::write_file(path(1), foreign);
    load_players_from(dir.path());
    ASSERT_TRUE(save_players_to(dir.path()));
    EXPECT_EQ(test::read_file(path(1) + ".rejected"), cut);
    EXPECT_EQ(test::read_file(path(1) + ".rejected.2"), foreign);
}

TEST_F(PlayerFileTest, AFileThatCannotBeReadIsKeptAsideToo) {
    // A folder where the file should be opens but cannot be read.
    std::filesystem::create_directory(path(3));
    load_players_from(dir.path());
    EXPECT_EQ(players[3].name, "empty");
    ASSERT_TRUE(save_players_to(dir.path()));
    // The folder is moved aside as it is, which clears the name for the slot's regular file.
    EXPECT_TRUE(std::filesystem::is_directory(path(3) + ".rejected"));
    EXPECT_TRUE(std::filesystem::is_regular_file(path(3)));
}

TEST_F(PlayerFileTest, ASlotThatCannotBeSavedLeavesItsFileAndTheOthersAreWritten) {
    players[0].name = "Vega";
    ASSERT_TRUE(save_players_to(dir.path()));
    const std::string before = test::read_file(path(0));
    // The load finds five good files, so no slot is marked to have its file moved aside. The
    // folder created next is therefore an obstacle and is not renamed away by the save.
    load_players_from(dir.path());

    // Slot 2's place is taken by a folder after loading: its save fails.
    std::filesystem::remove(path(2));
    std::filesystem::create_directory(path(2));
    // With content in the folder, the test can tell that the failed save left it in place.
    test::write_file(path(2) + "/keep", "x");
    players[0].name = "Vega II";
    EXPECT_FALSE(save_players_to(dir.path()));
    EXPECT_EQ(test::read_file(path(2) + "/keep"), "x");
    // Slot 0 holds the new name although slot 2 failed: the result covers all slots, and false
    // does not mean that nothing was written.
    EXPECT_NE(test::read_file(path(0)), before);
    Player p;
    EXPECT_EQ(read_bytes(p, test::read_file(path(4))), PlayerFileRead::accepted);
    EXPECT_EQ(test::entries(dir.path()).size(), 5u);  // no temporary file left behind

    // A folder that does not exist makes the save fail, and so does an empty folder name.
    EXPECT_FALSE(save_players_to(dir.path() + "/missing"));
    EXPECT_FALSE(save_players_to(""));
}

// Exits with 0 when the start-up's reading went past the pipe in slot 2 and
// left that slot reset; the alarm only ends a child that would wait for ever.
void load_past_a_pipe(const std::string& folder) {
    ::alarm(10);
    // Opening a pipe for reading normally waits until some process opens it for writing, and here
    // none does.
    load_players_from(folder);
    std::exit(players[2].name == "empty" && players[1].name == "Vega" ? 0 : 1);
}

TEST_F(PlayerFileTest, APipeInPlaceOfAFileNeitherBlocksNorIsRead) {
    players[1].name = "Vega";
    ASSERT_TRUE(save_players_to(dir.path()));
    std::filesystem::remove(path(2));
    ASSERT_EQ(::mkfifo(path(2).c_str(), 0644), 0);
    // Runs in a child process, so a load that hangs is ended by the alarm there. Death by signal
    // is not exit code 0, so the check fails instead of the whole test program stopping.
    EXPECT_EXIT(load_past_a_pipe(dir.path()), ::testing::ExitedWithCode(0), "");
    if (HasFailure()) return;  // the load below would wait for ever

    // Not a file the game wrote: it is kept aside and the slot saved anew.
    load_players_from(dir.path());
    // The child's load changed only its own memory. This process had to load again for the slot to
    // be marked, and the save then moves the pipe aside.
    ASSERT_TRUE(save_players_to(dir.path()));
    EXPECT_TRUE(std::filesystem::is_fifo(path(2) + ".rejected"));
    EXPECT_TRUE(std::filesystem::is_regular_file(path(2)));
}

TEST_F(PlayerFileTest, AReadOnlyFileKeepsItsGameAndTheOthersAreSaved) {
    players[0].name = "Vega";
    players[3].name = "Rigel";
    ASSERT_TRUE(save_players_to(dir.path()));
    // Replacing a file by renaming needs write permission on the folder, not on the file, so the
    // system would not protect this one by itself. The save has to respect the file's own
    // permission.
    ASSERT_EQ(::chmod(path(3).c_str(), 0400), 0);
    const std::string kept = test::read_file(path(3));
    load_players_from(dir.path());
    players[0].name = "Vega II";
    players[3].name = "Rigel II";
    // One refused slot makes the whole result false, while slot 0 is still written, as the check
    // on "Vega II" shows.
    EXPECT_FALSE(save_players_to(dir.path()));
    EXPECT_EQ(test::read_file(path(3)), kept);
    Player p;
    EXPECT_EQ(read_bytes(p, test::read_file(path(0))), PlayerFileRead::accepted);
    EXPECT_EQ(p.name, "Vega II");
    EXPECT_EQ(test::entries(dir.path()).size(), 5u);
}

// Exits with 0 when the save was reported as failed.
void save_with_file_size_limit(const std::string& folder) {
    // A file size limit makes the writes fail the way a full disk does:
    // the 110-byte slots fit, a game in progress does not.
    ::signal(SIGXFSZ, SIG_IGN);
    // Past 1000 bytes a write would raise SIGXFSZ and end the process; with the signal ignored, it
    // returns an error that the save can report. This runs in a child because an ordinary process
    // cannot raise a lowered hard limit again.
    rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The exit code is turned round: a save that reports success under the limit exits with 1 and
    // fails the test.
    std::exit(save_players_to(folder) ? 1 : 0);
}

TEST_F(PlayerFileTest, AFullDiskDuringTheSaveKeepsTheLastGoodFile) {
    fill_game(players[1], "Sirius");
    ASSERT_TRUE(save_players_to(dir.path()));
    const std::string before = test::read_file(path(1));
    // Changed after the good save, so the file would differ if the failing save had replaced it.
    players[1].score = 999999;
    players[1].puzzle_position = 17;
    players[0].name = "Vega";

    // The child starts with a copy of the records as changed above, and its writes reach the real
    // folder, where this process can examine them afterwards.
    EXPECT_EXIT(save_with_file_size_limit(dir.path()), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(test::read_file(path(1)) == before);  // compared whole: 48 kB
    EXPECT_EQ(test::entries(dir.path()).size(), 5u);  // no temporary file left behind
    Player p;
    // "Vega" needs 109 bytes and fits under the limit, so slot 0 is saved although slot 1 is not.
    EXPECT_EQ(read_bytes(p, test::read_file(path(0))), PlayerFileRead::accepted);
    EXPECT_EQ(p.name, "Vega");
}

TEST_F(PlayerFileTest, WithoutAFolderNothingIsReadOrWrittenInTheWorkingFolder) {
    // No home folder gives an empty folder: a relative "player0.dat" must
    // not be taken from, or written into, wherever the program runs.
    Player other;
    other.name = "Stranger";
    // A valid file under the very name a relative path would find. If the load looked in the
    // working folder, slot 0 would become "Stranger".
    test::write_file(path(0), file_bytes(other));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    load_players_from("");
    EXPECT_EQ(players[0].name, "empty");
    players[1].name = "Kept";
    EXPECT_FALSE(save_players_to(""));
    // The working folder belongs to the whole process, so it must be put back before the temporary
    // folder goes away and other tests run.
    std::filesystem::current_path(before);
    // Only the planted file is there, so the refused save put nothing into the working folder.
    EXPECT_EQ(test::entries(dir.path()).size(), 1u);
}

// Covers both ends of the five slots. A changed name would make the game miss the files that
// players already have.
TEST(PlayerPath, FileNamesFollowTheSlotNumber) {
    EXPECT_EQ(player_file_name(0), "player0.dat");
    EXPECT_EQ(player_file_name(4), "player4.dat");
}

}  // namespace
