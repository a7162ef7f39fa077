// The three kinds of saved file on the shipping program, alike: the player
// files, "options.dat" and "highscores.dat". A damaged file that cannot be
// kept aside is written over and said so; without a folder to save into,
// each file that could not be saved says so; and a save that failed is
// tried again when the game ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game/menus/OptionsFile.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/scores/HighScoresFile.h"
#include "game/words/WordList.h"
#include "tests/engine/TempDir.h"
#include "tests/game/GameRun.h"
#include "tests/harness/Harness.h"

namespace {

using namespace gamerun;
using Files = std::map<std::string, std::string>;

constexpr const char* options_button = "512 313";
constexpr const char* play_button = "512 211";

// To the main menu, then the options screen and back.
std::string visit_the_options() {
    return "4000 key space\n" + click(6000, options_button) + "8000 key escape\n";
}

// To the main menu and into the round, whose clock starts at 8000 ms.
std::string into_the_round() {
    return "4000 key space\n" + click(6000, play_button) + "8000 key space\n";
}

// The file of a current player whose round ends by the clock 3 s after it
// starts, with a score that enters any table of defaults.
std::string a_game_about_to_end() {
    Player p;
    prepare(p, 91);
    p.show_how_to_play = 0;
    p.time_left_ms = 3000;
    p.score = 500;
    return file_bytes(p);
}

bool reads_whole_options(const std::string& bytes) {
    SavedOptions o;
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    const bool whole = read_options_file(f, o) && std::fgetc(f) == EOF;
    std::fclose(f);
    return whole;
}

HighScoreTable table_of(const std::string& bytes) {
    HighScoreTable t = default_high_scores();
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    EXPECT_EQ(read_high_scores_file(t, f), HighScoresRead::accepted);
    std::fclose(f);
    return t;
}

// The default table with the player's row at the top.
HighScoreTable defaults_headed_by(const std::string& name, std::uint32_t score) {
    HighScoreTable t = default_high_scores();
    for (int i = high_score_row_count - 1; i > 0; --i) t[i] = t[i - 1];
    t[0] = {name, std::to_string(score)};
    return t;
}

// One kind of saved file: a damaged one, a run that makes the game save
// it, and whether what was saved is sound.
struct FileKind {
    const char* name;  // the file's name in the folder
    std::string damaged;
    std::string script;
    Files others;  // the files the run needs besides it
    std::function<bool(const std::string&)> sound;
};

std::vector<FileKind> file_kinds() {
    Player cut;
    prepare(cut, 8, "Deneb", false);
    const std::string whole_table = file_bytes(default_high_scores());
    return {
        {"player1.dat", file_bytes(cut).substr(0, 200), "0 quit\n",
         {{"player0.dat", named_player("Vega", true)}},
         [](const std::string& bytes) {
             Player p;
             return read_bytes(p, bytes) == PlayerFileRead::accepted && p.name == "Deneb";
         }},
        {"options.dat", options_bytes(0, 30, 40, 50).substr(0, 12),
         visit_the_options() + "10000 quit\n",
         {{"player0.dat", named_player("Vega", true)}},
         [](const std::string& bytes) {
             return reads_whole_options(bytes) && bytes == options_bytes(0, 100, 100, 75);
         }},
        {"highscores.dat", whole_table.substr(0, whole_table.size() - 3),
         into_the_round() + "16000 quit\n",
         {{"player0.dat", a_game_about_to_end()}},
         [](const std::string& bytes) { return table_of(bytes)[0].score == "500"; }},
    };
}

std::string aside_name(const std::string& name, int i) {
    return name + ".rejected" + (i > 1 ? "." + std::to_string(i) : "");
}

// Every name for a kept copy taken, the oldest a folder with a file in it,
// which cannot be dropped to make room.
Files no_room_to_keep(const std::string& name) {
    Files files = {{aside_name(name, 1) + "/inside", "x"}};
    for (int i = 2; i <= 9; ++i) files[aside_name(name, i)] = "earlier " + std::to_string(i);
    return files;
}

TEST(SavedFilesRun, ADamagedFileThatCannotBeKeptAsideIsSavedOverAndSaidSo) {
    for (const FileKind& kind : file_kinds()) {
        SCOPED_TRACE(kind.name);
        Files home;
        for (const auto& [name, bytes] : kind.others) home[folder + name] = bytes;
        home[folder + kind.name] = kind.damaged;
        const Files blocked = no_room_to_keep(kind.name);
        for (const auto& [name, bytes] : blocked) home[folder + name] = bytes;

        const harness::Result r = run_game(kind.script, home, {"-w", "-A"});
        const auto saved = r.home_files.find(folder + kind.name);
        ASSERT_NE(saved, r.home_files.end());
        EXPECT_NE(saved->second, kind.damaged);
        EXPECT_TRUE(kind.sound(saved->second));
        for (const auto& [name, bytes] : blocked)
            EXPECT_EQ(r.home_files.at(folder + name), bytes) << name;
        EXPECT_EQ(r.err, "Lumivane Tarsel: the damaged file \"" + r.home + "/" + folder +
                             kind.name +
                             "\" could not be kept aside (Directory not empty); the new one is "
                             "written over it\n");
    }
}

// The distinct lines of a text.
std::set<std::string> lines_of(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    return lines;
}

std::string unsaved(const std::string& contents, const std::string& name) {
    return "Lumivane Tarsel: " + contents + " could not be saved to \"" + name +
           "\": there is no home folder to keep it in";
}

// A home folder given as a relative path is no home folder: it would
// follow the working folder.
harness::Result run_without_a_folder(const std::string& script) {
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    o.args = {"-w", "-A"};
    o.script = "frame-ms 30\n" + script;
    o.env = {{"HOME", "nowhere"}, {"E2H_HOME", "nowhere"}};
    harness::Result r = harness::run(o);
    EXPECT_TRUE(r.exited && r.exit_code == 0) << r.describe();
    return r;
}

TEST(SavedFilesRun, WithoutAFolderEachFileThatCannotBeSavedSaysSo) {
    std::set<std::string> players;
    for (int slot = 0; slot < player_slot_count; ++slot)
        players.insert(unsaved("the player", player_file_name(slot)));

    // A first start whose player visits the options.
    const harness::Result options_visited = run_without_a_folder(
        "4000 key space\n5500 key v\n+50 key e\n+50 key g\n+50 key a\n+100 key return\n" +
        click(8000, options_button) + "10000 key escape\n12000 quit\n");
    std::set<std::string> expected = players;
    expected.insert(unsaved("the options", "options.dat"));
    EXPECT_EQ(lines_of(options_visited.err), expected);

    // A first start played to a game over with a high score. The round's
    // puzzle is the same as on a first start that can save: the shuffle
    // follows the clock, which starts at the same second.
    const harness::Result scout = run_game(first_start_to_the_round() + "11500 quit\n", {},
                                           {"-w", "-A"});
    Player begun;
    read_saved(scout, 0, begun);
    ASSERT_EQ(begun.in_progress, 1);
    const Puzzle& puzzle = current_puzzle(begun);
    int at = first_start_go_ms + 200;
    const std::string typed = type_words(at, {word_of(puzzle, 0)});
    const int round_end = first_start_go_ms + static_cast<int>(round_time(puzzle));
    const harness::Result game_over = run_without_a_folder(
        first_start_to_the_round() + std::to_string(first_start_go_ms) + " key space\n" + typed +
        std::to_string(round_end + 3000) + " quit\n");
    expected = players;
    expected.insert(unsaved("the high scores", "highscores.dat"));
    EXPECT_EQ(lines_of(game_over.err), expected);
}

// ---- A save that failed is tried again at the end.

// The game run on a folder of saved games prepared by the test, idle once
// the script is used up. When it idles `make_writable` is called, then the
// game is ended as the terminal would, which saves.
harness::Result run_then_end(const std::string& script, const std::string& data_home,
                             const std::function<void()>& make_writable) {
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    o.args = {"-w", "-A"};
    o.script = "frame-ms 30\n" + script;
    o.env = {{"XDG_DATA_HOME", data_home}};
    o.timeout_ms = 30000;
    o.while_running = [&](int pid, const std::string& home) {
        EXPECT_TRUE(log_reaches(home, "wait-forever", 20000));
        make_writable();
        kill(pid, SIGTERM);
    };
    harness::Result r = harness::run(o);
    EXPECT_TRUE(r.exited && r.exit_code == 0) << r.describe();
    return r;
}

// The music slider's knob, at 100 %, pulled to 21 % on the options screen.
std::string music_to_21() {
    return "7500 motion 650 304\n+0 buttondown left 650 304\n+30 motion 560 304\n"
           "+30 motion 419 304\n+30 buttonup left 419 304\n";
}

TEST(SavedFilesRun, OptionsThatCouldNotBeSavedOnLeavingAreSavedAtTheEnd) {
    const test::TempDir data;
    const std::string folder = saved_games_in(
        data, {{"player0.dat", named_player("Vega", true)},
               {"options.dat", options_bytes(0, 100, 100, 100)}});
    const std::string path = folder + "/options.dat";
    ::chmod(path.c_str(), 0444);
    const harness::Result r = run_then_end(
        "4000 key space\n" + click(6000, options_button) + music_to_21() +
            "9000 key escape\n11000 active 0 active\n",
        data.path(), [&] { ::chmod(path.c_str(), 0644); });
    EXPECT_EQ(r.err, "Lumivane Tarsel: the options could not be saved to \"" + path +
                         "\": Permission denied\n");
    EXPECT_EQ(test::read_file(path), options_bytes(0, 100, 21, 100));
}

TEST(SavedFilesRun, AHighScoreThatCouldNotBeSavedAtTheGameOverIsSavedAtTheEnd) {
    const test::TempDir data;
    const std::string folder =
        saved_games_in(data, {{"player0.dat", a_game_about_to_end()},
                              {"highscores.dat", file_bytes(default_high_scores())}});
    const std::string path = folder + "/highscores.dat";
    ::chmod(path.c_str(), 0444);
    // The game-over panel is open from about 13.5 s.
    const harness::Result r = run_then_end(into_the_round() + "16000 active 0 active\n",
                                           data.path(), [&] { ::chmod(path.c_str(), 0644); });
    EXPECT_EQ(r.err, "Lumivane Tarsel: the high scores could not be saved to \"" + path +
                         "\": Permission denied\n");
    EXPECT_EQ(test::read_file(path), file_bytes(defaults_headed_by("Vega", 500)));
}

}  // namespace
