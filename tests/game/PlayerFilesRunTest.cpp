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

TEST(PlayerFilesRun, AFirstRunLeavesFiveEmptySlots) {
    const harness::Result r = run_game({});
    const std::string empty_slot = file_bytes(Player());
    ASSERT_EQ(empty_slot.size(), 110u);
    for (int slot = 0; slot < player_slot_count; ++slot) {
        const auto it = r.home_files.find(folder + player_file_name(slot));
        ASSERT_NE(it, r.home_files.end()) << slot;
        EXPECT_EQ(it->second, empty_slot) << slot;
    }
    // And the empty lock by which this copy of the game owned the folder.
    EXPECT_EQ(r.home_files.at(folder + ".lock"), "");
    EXPECT_EQ(r.home_files.size(), 6u);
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
    expected.push_back(".lock");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(test::read_file(kept + "/player2.dat") == good);
}

TEST(PlayerFilesRun, AGameSurvivesARunAndADamagedFileIsKeptAside) {
    Player game;
    gamerun::prepare(game, 7, "Sirius");
    game.score = 4321;
    const std::string good = file_bytes(game);

    Player other;
    gamerun::prepare(other, 8, "Vega", false);
    const std::string cut = file_bytes(other).substr(0, 200);

    const harness::Result r =
        run_game({{folder + "player4.dat", good}, {folder + "player1.dat", cut}});
    // Compared as booleans: a failure would print 48 kB twice.
    EXPECT_TRUE(r.home_files.at(folder + "player4.dat") == good);
    EXPECT_EQ(r.home_files.at(folder + "player1.dat.rejected"), cut);
    Player kept;
    kept.name = "Vega";
    kept.is_empty = 0;
    EXPECT_EQ(r.home_files.at(folder + "player1.dat"), file_bytes(kept));
    EXPECT_EQ(r.home_files.size(), 7u);  // with the folder's lock
}

}  // namespace
