// The round's letters: the longest word's letters, each on the star of its
// pool slot, owned by the record, which deletes each exactly once on a new
// round, a reset, a deleted player or its own end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/play/Letter.h"
#include "game/play/RoundLetters.h"
#include "game/words/WordList.h"
#include "tests/StarPoints.h"
#include "tests/game/PlayFieldFixture.h"

namespace {

// Builds rounds on player records and compares the letters in the pool with the longest word of
// the current puzzle, slot by slot and star by star. The fixture lays the constellations out from
// the test's star table and swaps in a deleter that notes each freed letter, so ownership is
// checked by collecting a record's letters first, acting on it, then looking them up among the
// deleted. That tally is global to the tests here, so it must be cleared before letters that a
// check will count are built.
E2::Vec2<int> star(unsigned k, int j) {
    const test_layout::StarPoint& s = test_layout::star_points[k][j];
    return {s.x, s.y};
}

// Addresses only, compared but not followed once the letter is gone. The allocator may hand an
// address out again, and a later delete of it would then count as a double.
std::set<Letter*> deleted;
int double_deletes = 0;

void counting_deleter(Letter* l) {
    // The second half of what insert returns is false when the address is already in the set,
    // which is how a repeat shows.
    if (!deleted.insert(l).second) ++double_deletes;
    delete l;
}

struct Clicks : ButtonSprite::Listener {
    bool on_click(ButtonSprite* b) override {
        ++count;
        last = b;
        return true;
    }
    int count = 0;
    ButtonSprite* last = nullptr;
};

class RoundLettersTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        for (int k = 0; k < 6; ++k) {
            // Offsets are relative to this position: a star at (200, 250) gets the offset (20,
            // 34), and adding (180, 216) leads back to the star's own point.
            constellations[k].set_position(180, 216);
            for (int j = 0; j < 8; ++j)
                constellations[k].star_offsets[j] =
                    E2::Vec2<int>(star(k, j).x - 180, star(k, j).y - 216);
        }
        deleted.clear();
        double_deletes = 0;
        // The deleter that was in place is kept, since TearDown must put it back for the tests
        // that follow.
        previous = set_letter_deleter(&counting_deleter);
    }
    void TearDown() override {
        PlayFieldTest::TearDown();  // resets the records: their letters go too
        // Restored only after the base TearDown, so the letters freed there still go through the
        // deleter the test installed.
        set_letter_deleter(previous);
    }

    // Gathers the letters of both rows, since a letter may have moved from the pool to the word.
    // Empty slots are skipped, and a letter held in two slots counts once.
    static std::set<Letter*> letters_of(const Player& p) {
        std::set<Letter*> out;
        for (Letter* l : p.pool)
            if (l) out.insert(l);
        for (Letter* l : p.word_slots)
            if (l) out.insert(l);
        return out;
    }
    static void expect_empty_slots(const Player& p) {
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(p.pool[i], nullptr) << i;
            EXPECT_EQ(p.word_slots[i], nullptr) << i;
        }
    }
    // Every letter deleted, each once.
    static void expect_deleted(const std::set<Letter*>& letters) {
        // A set holds an address at most once, so this proves only that the letter was deleted;
        // the double count proves that it happened no more than once.
        for (Letter* l : letters) EXPECT_EQ(deleted.count(l), 1u);
        EXPECT_EQ(double_deletes, 0);
    }

    LetterDeleter previous = nullptr;
};

TEST_F(RoundLettersTest, EveryLetterStandsOnTheStarOfItsSlot) {
    Clicks clicks;
    int sevens = 0;
    for (int round = 0; round < 40; ++round) {
        Player& p = *current_player;
        build_round_letters(p, &clicks);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " constellation " << p.constellation);
        // Read before next_planet moves the record on, while the puzzle is still the one the
        // letters were built from.
        const StoredWord word = puzzle_longest_word(current_puzzle(p));
        std::string expected;
        for (int k = 0; k < stored_word_length(word); ++k) expected += stored_word_letter(word, k);
        std::string got;
        for (int j = 0; j < 8; ++j) {
            Letter* l = p.pool[j];
            if (!l) continue;
            got += l->character;
            EXPECT_EQ(l->get_position(), star(p.constellation, j)) << "slot " << j;
            EXPECT_TRUE(Surf::is_loaded(l->images[ButtonSprite::up]));
            EXPECT_EQ(l->images[ButtonSprite::up],
                      SurfCache::instance().get(letter_moon_paths[l->character - 'a']));
        }
        for (Letter* l : p.word_slots) EXPECT_EQ(l, nullptr);
        // The pool is shuffled, so both strings are sorted to compare letters and their repeats
        // without order: "tsnalep" and "planets" both become "aelnpst".
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
        if (expected.size() == 7) ++sevens;
        next_planet(p);
    }
    EXPECT_GT(sevens, 0);  // some rounds had an empty pool slot

    // Each letter tells the listener of its press.
    Letter* any = *std::find_if(std::begin(current_player->pool), std::end(current_player->pool),
                                [](Letter* l) { return l != nullptr; });
    // The press lands five pixels in from the letter's x and y, and must reach the listener given
    // to build_round_letters exactly once.
    any->proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, any->x + 5, any->y + 5));
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(clicks.last, any);
}

TEST_F(RoundLettersTest, TheShuffleSpreadsTheLettersOverAllEightSlots) {
    // A seven-letter word leaves one slot empty, and it may be any of them.
    std::set<int> empty_slots;
    // Stops as soon as each of the eight slots has been seen empty; the 300 rounds are only a
    // limit. A round with eight letters adds nothing to the set.
    for (int round = 0; round < 300 && empty_slots.size() < 8; ++round) {
        build_round_letters(*current_player, nullptr);
        for (int j = 0; j < 8; ++j)
            if (!current_player->pool[j]) empty_slots.insert(j);
        next_planet(*current_player);
    }
    EXPECT_EQ(empty_slots.size(), 8u);
}

TEST_F(RoundLettersTest, ANewRoundDeletesTheLettersOfTheLast) {
    Player& p = *current_player;
    build_round_letters(p, nullptr);
    // Some of them moved into the word, as in play.
    effects_level = 0.75f;
    // With seven letters or more in eight slots at most one is empty, so when slot 0 has no
    // letter, slot 1 must have one.
    p.pool[0] ? p.pool[0]->move_to_word(1.0f) : p.pool[1]->move_to_word(1.0f);
    // Collected after the move, so the set covers a letter in the word as well as those still in
    // the pool.
    const std::set<Letter*> first = letters_of(p);
    ASSERT_GE(first.size(), 7u);
    next_planet(p);
    build_round_letters(p, nullptr);
    expect_deleted(first);
    // Equal sizes mean nothing else was deleted: the letters of the new round are still alive.
    EXPECT_EQ(deleted.size(), first.size());
    for (Letter* l : p.word_slots) EXPECT_EQ(l, nullptr);
}

TEST_F(RoundLettersTest, AResetOrADeletedPlayerDeletesTheLetters) {
    struct Case {
        const char* what;
        void (*act)(Player&);
    };
    // The second action ignores its argument and names slot 3, which is the same record the loop
    // passes to the others.
    const Case cases[] = {
        {"reset", [](Player& p) { reset_player(p); }},
        {"deleted player", [](Player&) { reset_player_slot(3); }},
        {"letters dropped", [](Player& p) { delete_round_letters(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the addresses of the case before, which the letters built next may be given
        // again.
        deleted.clear();
        Player& p = players[3];
        new_game(p);
        build_round_letters(p, nullptr);
        const std::set<Letter*> built = letters_of(p);
        ASSERT_GE(built.size(), 7u);
        c.act(p);
        expect_empty_slots(p);
        expect_deleted(built);
    }
}

TEST_F(RoundLettersTest, ARecordDeletesItsLettersWhenItEnds) {
    std::set<Letter*> built;
    {
        // The inner block ends the record before the check, and the set declared outside keeps the
        // addresses to look for.
        Player p;
        new_game(p);
        build_round_letters(p, nullptr);
        built = letters_of(p);
        // A letter wrongly kept in two slots is still deleted once.
        Letter* twice = *built.begin();
        // Building leaves the word slots empty, so this write adds a second pointer to a letter
        // without losing another.
        p.word_slots[7] = twice;
    }
    expect_deleted(built);
}

}  // namespace
