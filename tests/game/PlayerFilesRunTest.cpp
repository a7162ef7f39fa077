// The shipping program reads the player files at start-up and writes all
// five at exit, in the user's data folder: XDG_DATA_HOME when it is set, else
// .local/share below the home folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "tests/engine/TempDir.h"
#include "tests/game/GameRun.h"
#include "tests/harness/Harness.h"

namespace {

using gamerun::file_bytes;

// Starts the whole program through the harness over prepared player files and compares what the
// run leaves on disk with bytes that file_bytes builds from a Player in the test. Each test makes
// one run through run_game. Results in the default place are read from the returned home_files
// map, whose keys are this folder plus a file name; results under XDG_DATA_HOME are read from that
// directory itself.
const std::string folder = ".local/share/Quorrel/Lumivane Tarsel/";

harness::Result run_game(const std::map<std::string, std::string>& home_files,
                         const std::map<std::string, std::string>& env = {}) {
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    o.script = "100 quit\n";
    o.home_files = home_files;
    o.env = env;
    const harness::Result r = harness::run(o);
    EXPECT_TRUE(r.exited) << r.describe();
    EXPECT_EQ(r.exit_code, 0) << r.describe();
    return r;
}

// Vega's game cut inside its puzzle order: the player is read whole, the
// game is not.
std::string cut_player_file() {
    Player other;
    gamerun::prepare(other, 8, "Vega", false);
    return file_bytes(other).substr(0, 200);
}

// What the next save writes for that file: Vega without a game.
std::string cut_player_saved() { return gamerun::named_player("Vega", false, 1); }

TEST(PlayerFilesRun, AFirstRunLeavesFiveEmptySlots) {
    const harness::Result r = run_game({});
    const std::string empty_slot = file_bytes(Player());
    ASSERT_EQ(empty_slot.size(), 110u);
    for (int slot = 0; slot < player_slot_count; ++slot) {
        const auto it = r.home_files.find(folder + player_file_name(slot));
        ASSERT_NE(it, r.home_files.end()) << slot;
        EXPECT_EQ(it->second, empty_slot) << slot;
    }
    // The folder is owned through a lock on itself: no other file is made.
    EXPECT_EQ(r.home_files.size(), 5u);
}

TEST(PlayerFilesRun, TheFilesFollowXdgDataHome) {
    test::TempDir data;
    const std::string kept = data / "Quorrel/Lumivane Tarsel";
    Player game;
    gamerun::prepare(game, 9, "Altair");
    const std::string good = file_bytes(game);
    std::filesystem::create_directories(kept);
    test::write_file(kept + "/player2.dat", good);

    // A file in the home folder's default place is not the player's while
    // the variable points elsewhere.
    const harness::Result r =
        run_game({{folder + "player2.dat", "stale"}}, {{"XDG_DATA_HOME", data.path()}});
    EXPECT_EQ(r.home_files,
              (std::map<std::string, std::string>{{folder + "player2.dat", "stale"}}));
    std::vector<std::string> names = test::entries(kept);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (int slot = 0; slot < player_slot_count; ++slot) expected.push_back(player_file_name(slot));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(test::read_file(kept + "/player2.dat") == good);
}

TEST(PlayerFilesRun, AGameSurvivesARunAndADamagedFileIsKeptAside) {
    Player game;
    gamerun::prepare(game, 7, "Sirius");
    game.score = 4321;
    const std::string good = file_bytes(game);

    const std::string cut = cut_player_file();

    const harness::Result r =
        run_game({{folder + "player4.dat", good}, {folder + "player1.dat", cut}});
    // Compared as booleans: a failure would print 48 kB twice.
    EXPECT_TRUE(r.home_files.at(folder + "player4.dat") == good);
    EXPECT_EQ(r.home_files.at(folder + "player1.dat.rejected"), cut);
    EXPECT_EQ(r.home_files.at(folder + "player1.dat"), cut_player_saved());
    EXPECT_EQ(r.home_files.size(), 6u);
}

// Nine copies kept aside by earlier sessions do not stop the save: the
// oldest makes room for the newest damaged file, and the slot is written.
TEST(PlayerFilesRun, NineKeptCopiesStillLetTheDamagedSlotBeSaved) {
    const std::string cut = cut_player_file();
    const std::string slot = folder + "player1.dat";
    std::map<std::string, std::string> home = {{slot, cut}};
    const auto aside = [&slot](int i) {
        return slot + ".rejected" + (i > 1 ? "." + std::to_string(i) : "");
    };
    for (int i = 1; i <= 9; ++i) home[aside(i)] = "earlier " + std::to_string(i);

    const harness::Result r = run_game(home);
    EXPECT_EQ(r.home_files.at(slot), cut_player_saved());
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(r.home_files.at(aside(i)), "earlier " + std::to_string(i + 1)) << i;
    EXPECT_EQ(r.home_files.at(aside(9)), cut);
    EXPECT_EQ(r.home_files.size(), 14u);
}

// A data folder that is a plain file takes every save; each player file
// that could not be written says so on one line, with its path and why.
TEST(PlayerFilesRun, EachPlayerFileThatCannotBeSavedSaysSo) {
    const std::string data = ".local/share/Quorrel/Lumivane Tarsel";
    const harness::Result r = run_game({{data, "not a folder"}});
    std::string expected;
    for (int slot = 0; slot < player_slot_count; ++slot) {
        expected += "Lumivane Tarsel: the player could not be saved to \"" + r.home + "/" + data +
                    "/" + player_file_name(slot) + "\": Not a directory\n";
    }
    EXPECT_EQ(r.err, expected);
    EXPECT_EQ(r.home_files, (std::map<std::string, std::string>{{data, "not a folder"}}));
}

// A game followed by stray bytes is still the player's game: it is resumed
// and saved again as it was, and nothing is kept aside.
TEST(PlayerFilesRun, BytesAfterAWholeFileKeepItsGame) {
    Player game;
    gamerun::prepare(game, 7);
    game.score = 4321;
    const std::string good = file_bytes(game);
    const harness::Result r = run_game({{folder + "player4.dat", good + std::string(1, '\0')}});
    EXPECT_TRUE(r.home_files.at(folder + "player4.dat") == good);
    EXPECT_EQ(r.home_files.size(), 5u);
}

// A game that cannot be resumed is dropped and its file kept aside; the
// player keeps everything else that was read whole, the rules choice too.
TEST(PlayerFilesRun, ADroppedGameKeepsThePlayersChoices) {
    struct Case {
        const char* what;
        void (*damage)(Player&);
    } cases[] = {
        {"a constellation past the six", [](Player& p) { p.constellation = 6; }},
        {"a clock of 49 days", [](Player& p) { p.time_left_ms = 0xFFFFFFFFu; }},
        {"a clock a millisecond past the round",
         [](Player& p) { p.time_left_ms = round_length_ms(current_puzzle(p)) + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player game;
        gamerun::prepare(game, 11);
        game.score = 4321;
        game.show_how_to_play = 0;
        game.planets_collected = 9;
        c.damage(game);
        const std::string damaged = file_bytes(game);
        const harness::Result r = run_game({{folder + "player0.dat", damaged}});
        Player kept;
        kept.name = game.name;
        kept.is_empty = 0;
        kept.is_current = 1;
        kept.show_how_to_play = 0;
        kept.planets_collected = 9;
        EXPECT_EQ(r.home_files.at(folder + "player0.dat"), file_bytes(kept));
        EXPECT_TRUE(r.home_files.at(folder + "player0.dat.rejected") == damaged);
    }
}

}  // namespace
