/*
 * Checks the Linux platform layer against the real file system, environment, signals and child
 * processes, using fresh temporary folders for the tests that touch files. Subclasses of
 * E2::OS_Linux replace single virtual methods, so a test can decide the password entry, count
 * detections or stage a race while the rest of the class runs unchanged. Calls that end or alter
 * the process run in a child, through fork or EXPECT_EXIT, and report back by exit status. Where
 * two processes must meet, a pipe, a marker file or a bounded retry sets the order.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/platform/OS.h"
#include "engine/platform/OS_Linux.h"
#include "tests/engine/EnvGuard.h"
#include "tests/engine/TempDir.h"

namespace {

// An OS_Linux whose password database entry the test decides.
class FakeUserOS : public E2::OS_Linux {
public:
    // False stands for a user the password database does not know; password_entry() then returns
    // null.
    bool has_entry = true;
    // The braces zero the struct, so every pointer in it starts null and a test sets only the
    // field it is about. Those fields are plain pointers: the text they point at must outlive the
    // queries.
    struct passwd entry {};

protected:
    // Hands out the member itself, so a change a test makes to `entry` shows in the next query on
    // the same object.
    const struct passwd* password_entry() override { return has_entry ? &entry : nullptr; }
};

// Counts how often the platform is asked for its flag.
class CountingOS : public E2::OS_Linux {
public:
    int detections = 0;
    bool answer = true;
    bool detect_flag() override {
        ++detections;
        return answer;
    }
};

// The mode is set by chmod after writing, because chmod is not narrowed by the umask as the mode
// of a newly created file is.
void make_script(const std::string& path, const std::string& body, mode_t mode = 0755) {
    test::write_file(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), mode);
}

// Waits (bounded) for a file that another process writes.
std::string wait_for_file(const std::string& path) {
    // At most 500 waits of 10 ms, about 5 seconds. The marker is awaited and not the file itself:
    // a shell creates the target of a redirection before the command writes to it, so the file
    // could be there and still be empty.
    for (int i = 0; i < 500 && !std::filesystem::exists(path + ".done"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return test::read_file(path);
}

TEST(OS, InstanceIsOneLinuxObject) {
    E2::OS* os = E2::OS::instance();
    // The pointer form of dynamic_cast gives null for an object of another type, so this checks
    // the concrete class behind the interface.
    EXPECT_NE(dynamic_cast<E2::OS_Linux*>(os), nullptr);
    EXPECT_EQ(E2::OS::instance(), os);
}

TEST(OS, JoinPath) {
    E2::OS_Linux os;
    // An empty side adds no slash, while two non-empty sides always get one, even after a slash
    // that is already there: "a/" and "b" give "a//b".
    const char* cases[][3] = {
        {"", "x", "x"}, {"a", "", "a"}, {"a/", "b", "a//b"}, {"a", "b", "a/b"}, {"", "", ""}};
    for (const auto& c : cases) EXPECT_EQ(os.join_path(c[0], c[1]), c[2]) << c[0] << "+" << c[1];
}

TEST(OS, DirnameIsTheTextBeforeTheLastSlash) {
    E2::OS_Linux os;
    // In "/usr" the last slash is the first character, so nothing stands before it and the answer
    // is "", not "/". In "a/b/" the last slash is the final character, so only that slash goes.
    const char* cases[][2] = {{"name", ""},    {"/", ""},        {"/usr", ""},
                              {"a/b/", "a/b"}, {"a/b/c", "a/b"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(os.dirname(c[0]), c[1]) << c[0];
}

TEST(OS, RelativeAndAbsolutePaths) {
    E2::OS_Linux os;
    const struct {
        const char* path;
        // Two columns, because the answers are not opposites: the empty path is neither relative
        // nor absolute.
        bool relative, absolute;
    } cases[] = {{"", false, false}, {"/x", false, true}, {"x/y", true, false}, {".", true, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(os.is_relative_path(c.path), c.relative) << c.path;
        EXPECT_EQ(os.is_absolute_path(c.path), c.absolute) << c.path;
    }
}

TEST(OS, TempDirFromTmpdirUnlessEmpty) {
    E2::OS_Linux os;
    test::EnvGuard tmpdir("TMPDIR");
    tmpdir.set("/var/scratch");
    EXPECT_EQ(os.get_temp_dir(), "/var/scratch");
    // A variable that is set but empty counts as one that is not set.
    tmpdir.set("");
    EXPECT_EQ(os.get_temp_dir(), "/tmp");
    tmpdir.unset();
    EXPECT_EQ(os.get_temp_dir(), "/tmp");
}

TEST(OS, UserNameFromPasswordEntryThenEnvironment) {
    test::EnvGuard user("USER"), username("USERNAME");
    FakeUserOS os;
    // Arrays rather than literals, since pw_name is a pointer to non-const char.
    char name[] = "ada";
    char empty[] = "";
    os.entry.pw_name = name;
    user.set("from_user");
    username.set("from_username");
    EXPECT_EQ(os.get_user_name(), "ada");
    // An entry without a name is passed over just as a missing entry is, and the environment
    // answers in its place.
    os.entry.pw_name = empty;
    EXPECT_EQ(os.get_user_name(), "from_user");
    os.has_entry = false;
    EXPECT_EQ(os.get_user_name(), "from_user");
    // Until here both variables were set and USER won; USERNAME is asked only once USER is gone.
    user.unset();
    EXPECT_EQ(os.get_user_name(), "from_username");
    username.unset();
    EXPECT_EQ(os.get_user_name(), "");
}

TEST(OS, PasswordEntryHomeMustBeAbsolute) {
    test::EnvGuard home_var("HOME");
    // Without HOME the password entry is the only source left, so each answer below comes from it.
    home_var.unset();
    FakeUserOS os;
    char home[] = "/home/ada";
    char empty[] = "";
    char relative[] = "home/ada";
    os.entry.pw_dir = home;
    EXPECT_EQ(os.get_home_dir(), "/home/ada");
    // A null, empty or relative folder each counts as no home at all. The cast gives the list one
    // element type, which a bare nullptr among char pointers would not allow.
    for (char* dir : {static_cast<char*>(nullptr), empty, relative}) {
        os.entry.pw_dir = dir;
        EXPECT_EQ(os.get_home_dir(), "");
    }
    os.entry.pw_dir = home;
    os.has_entry = false;
    EXPECT_EQ(os.get_home_dir(), "");
}

// How one row of the table below sets a variable. A relative value names a
// folder that would land in the working folder.
enum class Value { unset, empty, relative, absolute };

// Each of the two texts is used for its own enumerator only; unset and empty ignore both.
void apply(test::EnvGuard& var, Value value, const std::string& absolute,
           const std::string& relative) {
    switch (value) {
        case Value::unset:
            var.unset();
            break;
        case Value::empty:
            var.set("");
            break;
        case Value::relative:
            var.set(relative);
            break;
        case Value::absolute:
            var.set(absolute);
            break;
    }
}

TEST(OS, PerUserFoldersFollowTheXdgVariablesAndTheHome) {
    // Inside each row's fresh folder: HOME's absolute value is env-home, the
    // password entry's pw-home, the XDG variables' xdg-data and xdg-config;
    // the relative values are the same names. Expected answers are written
    // below that folder; "" is an empty answer.
    const std::string app = "Quorrel/Lumivane Tarsel";
    // HOME counts only when absolute, then the password entry, then nothing; an XDG variable
    // counts only when absolute, and otherwise the home's usual folder is used. With HOME relative
    // and an entry present, "env-home" is skipped and the answers lie under pw-home. An absolute
    // XDG variable still serves when there is no home at all, as the last row shows. The data
    // column ends in a slash because the application's name is appended to it.
    const struct {
        Value home;
        bool entry;
        Value xdg;  // both XDG_DATA_HOME and XDG_CONFIG_HOME
        const char* home_dir;
        const char* prefs;
        const char* data;
    } cases[] = {
        {Value::absolute, true, Value::unset, "env-home", "env-home/.config",
         "env-home/.local/share/"},
        {Value::absolute, true, Value::absolute, "env-home", "xdg-config", "xdg-data/"},
        {Value::absolute, true, Value::relative, "env-home", "env-home/.config",
         "env-home/.local/share/"},
        {Value::absolute, true, Value::empty, "env-home", "env-home/.config",
         "env-home/.local/share/"},
        {Value::absolute, false, Value::unset, "env-home", "env-home/.config",
         "env-home/.local/share/"},
        {Value::relative, true, Value::unset, "pw-home", "pw-home/.config",
         "pw-home/.local/share/"},
        {Value::empty, true, Value::unset, "pw-home", "pw-home/.config", "pw-home/.local/share/"},
        {Value::unset, true, Value::unset, "pw-home", "pw-home/.config", "pw-home/.local/share/"},
        {Value::unset, true, Value::absolute, "pw-home", "xdg-config", "xdg-data/"},
        {Value::unset, true, Value::relative, "pw-home", "pw-home/.config",
         "pw-home/.local/share/"},
        {Value::unset, false, Value::unset, "", "", ""},
        {Value::relative, false, Value::relative, "", "", ""},
        {Value::unset, false, Value::absolute, "", "xdg-config", "xdg-data/"},
    };
    test::EnvGuard home_var("HOME"), data_var("XDG_DATA_HOME"), config_var("XDG_CONFIG_HOME");
    const std::filesystem::path cwd = std::filesystem::current_path();
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << row++);
        test::TempDir dir;
        // The working folder lies inside the row's own folder and starts empty, so a relative
        // value wrongly taken as a path would leave a visible trace in it.
        const std::string work = dir / "work";
        std::filesystem::create_directory(work);
        std::filesystem::current_path(work);
        apply(home_var, c.home, dir / "env-home", "env-home");
        apply(data_var, c.xdg, dir / "xdg-data", "xdg-data");
        apply(config_var, c.xdg, dir / "xdg-config", "xdg-config");
        FakeUserOS os;
        // A named, non-const string, because pw_dir needs a writable pointer that stays valid
        // through the queries below.
        std::string pw_home = dir / "pw-home";
        os.entry.pw_dir = pw_home.data();
        os.has_entry = c.entry;
        // An empty expectation stays empty; joined to the folder it would turn into a real path
        // and no longer mean "no answer".
        auto below = [&](const std::string& p) { return p.empty() ? p : dir / p; };
        const std::string data = *c.data ? below(c.data + app) : "";

        EXPECT_EQ(os.get_home_dir(), below(c.home_dir));
        EXPECT_EQ(os.get_prefs_dir(), below(c.prefs));
        EXPECT_EQ(os.get_app_data_dir(app), data);
        // Leaves the row's folder before its contents are judged, so that neither the next row nor
        // a later test starts inside it.
        std::filesystem::current_path(cwd);

        // The data folder is made, and nothing else: not the home when the
        // XDG variable names another place, never a folder in the working
        // folder, and no settings folder just for asking its name.
        std::vector<std::string> made{"work"};
        // The top folder of the expected path is all that may have appeared beside "work":
        // "env-home/.local/share/" adds "env-home", and "xdg-data/" adds "xdg-data". An empty
        // answer must have made nothing.
        if (!data.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(data));
            made.push_back(std::string(c.data).substr(0, std::string(c.data).find('/')));
        }
        std::vector<std::string> found = test::entries(dir.path());
        // Both lists are sorted, so the comparison does not hang on the order in which the folder
        // is read.
        std::sort(made.begin(), made.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, made);
        EXPECT_TRUE(test::entries(work).empty());
    }
}

TEST(OS, AppDataDirIsMadePrivateAndItsParentsAsUsual) {
    test::TempDir dir;
    test::EnvGuard home_var("HOME"), data_var("XDG_DATA_HOME");
    home_var.set(dir.path());
    data_var.unset();
    // A known mask makes the parents' mode predictable: 0777 without 022 is 0755. The last
    // folder's 0700 cannot come from this mask, so it shows that folder being made private on
    // purpose.
    const mode_t mask = ::umask(022);
    E2::OS_Linux os;
    const std::string folder = os.get_app_data_dir("Quorrel/Lumivane Tarsel");
    auto mode_of = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        // Drops the file type bits that st_mode also carries, keeping the permissions with the
        // set-id and sticky bits.
        return st.st_mode & 07777;
    };
    EXPECT_EQ(folder, dir.path() + "/.local/share/Quorrel/Lumivane Tarsel");
    EXPECT_EQ(mode_of(folder), 0700u);
    for (const char* parent : {"/.local", "/.local/share", "/.local/share/Quorrel"}) {
        EXPECT_EQ(mode_of(dir.path() + parent), 0755u) << parent;
    }
    EXPECT_EQ(os.join_path(folder, "options.dat"),
              dir.path() + "/.local/share/Quorrel/Lumivane Tarsel/options.dat");

    // Asking again, with the folder in place, gives the same path and leaves
    // its contents and a mode the user chose alone.
    test::write_file(folder + "/options.dat", "kept");
    ::chmod(folder.c_str(), 0750);
    // A caller may ask for the folder on every start, so a second call must not put 0700 back over
    // the 0750 set above.
    EXPECT_EQ(os.get_app_data_dir("Quorrel/Lumivane Tarsel"), folder);
    EXPECT_EQ(mode_of(folder), 0750u);
    EXPECT_EQ(test::read_file(folder + "/options.dat"), "kept");
    ::umask(mask);
}

TEST(OS, MakeDirsCreatesTheMissingChain) {
    test::TempDir dir;
    E2::OS_Linux os;
    const std::string a = dir / "a";
    ASSERT_TRUE(os.make_dir(a));
    // make_dir tells whether this call made the folder, so one that exists already gives false.
    // make_dirs tells whether the whole chain stands, which is why repeating it below gives true.
    EXPECT_FALSE(os.make_dir(a));
    EXPECT_TRUE(os.make_dirs(a + "/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(a + "/b/c"));
    // A chain that is there already is there: true, and nothing changes.
    EXPECT_TRUE(os.make_dirs(a + "/b/c"));
    EXPECT_EQ(test::entries(a + "/b"), std::vector<std::string>{"c"});
    EXPECT_FALSE(os.make_dirs(""));
    EXPECT_FALSE(os.make_dir(""));
    struct stat st {};
    ASSERT_EQ(::stat((a + "/b").c_str(), &st), 0);
    // The umask can be read only by setting it, so it is set to 0 and put back at once. With a
    // mask of 022 the expected mode is 0755, with 077 it is 0700.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0755 & ~mask);
    // A plain file in the way is no folder.
    test::write_file(dir / "file", "x");
    // The file stands once as the last part of the chain and once as a parent; neither may pass as
    // a folder.
    EXPECT_FALSE(os.make_dirs(dir / "file"));
    EXPECT_FALSE(os.make_dirs(dir / "file/d"));
    EXPECT_FALSE(os.is_folder(dir / "file"));
    EXPECT_TRUE(os.is_folder(a));
    EXPECT_FALSE(os.is_folder(dir / "missing"));
    EXPECT_FALSE(os.is_folder(""));
}

// Another process makes each folder of the chain just before this one
// tries: what it made counts as made, at every level.
class RacedOS : public E2::OS_Linux {
public:
    // The race reaches every level only as long as make_dirs creates each folder through this
    // virtual method.
    bool make_dir(const std::string& path) override {
        ::mkdir(path.c_str(), 0755);  // the other process, a moment earlier
        // The folder exists by now, so the base method answers false, as it does for any existing
        // folder. make_dirs must therefore not take that false as a failure while the folder is
        // there.
        return E2::OS_Linux::make_dir(path);
    }
};

TEST(OS, MakeDirsTakesAFolderMadeMeanwhileByAnotherProcess) {
    test::TempDir dir;
    RacedOS os;
    EXPECT_TRUE(os.make_dirs(dir / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
}

TEST(OS, FilesExistRemoveRenameAndTimes) {
    test::TempDir dir;
    E2::OS_Linux os;
    const std::string f = dir / "f", g = dir / "g";
    EXPECT_FALSE(os.file_exists(f));
    EXPECT_FALSE(os.remove_file(f));
    test::write_file(f, "x");
    EXPECT_TRUE(os.file_exists(f));
    // Existence is all that is asked, so a folder counts too; is_folder tells the two apart.
    EXPECT_TRUE(os.file_exists(dir.path()));

    // An empty name on either side is refused, and `f` is still in place for the real rename that
    // follows.
    EXPECT_FALSE(os.rename_file("", g));
    EXPECT_FALSE(os.rename_file(f, ""));
    EXPECT_TRUE(os.rename_file(f, g));
    EXPECT_FALSE(os.file_exists(f));
    EXPECT_EQ(test::read_file(g), "x");

    // One call sets both the access and the modification time, and answers 0 or -1 in the manner
    // of the system call.
    EXPECT_EQ(os.set_file_time(g, 1000000000), 0);
    struct stat st {};
    ASSERT_EQ(::stat(g.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1000000000);
    EXPECT_EQ(st.st_atime, 1000000000);
    // `f` was renamed away above, so there is no file whose time could be set.
    EXPECT_EQ(os.set_file_time(f, 1000000000), -1);

    EXPECT_FALSE(os.remove_file(""));
    EXPECT_TRUE(os.remove_file(g));
    EXPECT_FALSE(os.file_exists(g));
}

TEST(OS, ExecutableFilesByModeAndOwnership) {
    test::TempDir dir;
    E2::OS_Linux os;
    // Only root may give a file to another user, so the rows with a foreign owner are skipped for
    // anyone else.
    const bool can_chown = ::geteuid() == 0;
    // For a file of one's own, any one of the three x bits is enough. For a foreign file only the
    // last one counts: 0100 and 0010 are refused and 0001 is accepted. This is a reading of the
    // mode bits, not of what the kernel would permit, since root could run a foreign file with
    // 0100.
    const struct {
        mode_t mode;
        bool foreign_owner;  // owned by another user and group
        bool executable;
    } cases[] = {
        {0755, false, true}, {0644, false, false}, {0100, false, true}, {0010, false, true},
        {0001, false, true}, {0100, true, false},  {0010, true, false}, {0001, true, true},
    };
    int i = 0;
    for (const auto& c : cases) {
        if (c.foreign_owner && !can_chown) continue;
        SCOPED_TRACE(testing::Message() << std::oct << c.mode << " foreign " << c.foreign_owner);
        const std::string path = dir / ("f" + std::to_string(i++));
        make_script(path, "true", c.mode);
        if (c.foreign_owner) {
            ASSERT_EQ(::chown(path.c_str(), 54321, 54321), 0);
        }
        ::chmod(path.c_str(), c.mode);
        EXPECT_EQ(os.is_executable_file(path), c.executable);
    }
    EXPECT_FALSE(os.is_executable_file(dir.path()));  // a folder, even with x bits
    EXPECT_FALSE(os.is_executable_file(dir / "missing"));
}

TEST(OS, FindExecutableSearchesPath) {
    test::TempDir dir;
    test::EnvGuard path("PATH");
    E2::OS_Linux os;
    make_script(dir / "tool", "true");
    make_script(dir / "plain", "true", 0644);
    std::string out = "untouched";

    // The search has to get past a folder that does not exist and the empty element between the
    // two colons before it reaches the real one.
    path.set("/nothing::" + dir.path());
    EXPECT_TRUE(os.find_executable("tool", out));
    EXPECT_EQ(out, dir / "tool");
    // The file is in the searched folder but has mode 0644, so it is no match; a search that fails
    // also empties `out`.
    EXPECT_FALSE(os.find_executable("plain", out));
    EXPECT_EQ(out, "");

    EXPECT_TRUE(os.find_executable(dir / "tool", out));  // absolute, no search
    EXPECT_EQ(out, dir / "tool");

    out = "untouched";
    EXPECT_FALSE(os.find_executable("", out));
    EXPECT_EQ(out, "");

    out = "untouched";
    path.unset();
    EXPECT_FALSE(os.find_executable("tool", out));
    // With no PATH there is no search, and `out` keeps its old text, unlike after a failed search.
    // A caller has to go by the returned bool, not by `out`.
    EXPECT_EQ(out, "untouched");

    path.set(dir.path());
    // The names are tried until one is found: "plain" is not executable, "nope" does not exist,
    // and "tool" matches.
    EXPECT_TRUE(os.find_any_executable({"plain", "nope", "tool"}, out));
    EXPECT_EQ(out, dir / "tool");
    EXPECT_FALSE(os.find_any_executable({"plain", "nope"}, out));
}

TEST(OS, FlagIsDetectedOnceAndCopiedByAssign) {
    CountingOS os;
    EXPECT_TRUE(os.flag());
    // A second detection would now answer false, so a flag that stays true must be the remembered
    // one.
    os.answer = false;
    EXPECT_TRUE(os.flag());
    EXPECT_EQ(os.detections, 1);

    CountingOS copy;
    copy.answer = false;
    // The known answer travels with assign: `copy` would detect false by itself, yet it reports
    // true and never asks.
    copy.assign(os);
    EXPECT_TRUE(copy.flag());
    EXPECT_EQ(copy.detections, 0);

    E2::OS_Linux plain;
    EXPECT_FALSE(plain.flag());
}

TEST(OS, SpareOperationsGiveTheirFixedAnswers) {
    E2::OS_Linux os;
    EXPECT_EQ(os.spare_string("a", "b"), "");
    EXPECT_EQ(os.spare_query_1(), 0);
    EXPECT_EQ(os.spare_query_2(), 0);
    EXPECT_EQ(os.spare_query_3(), 0);
    EXPECT_FALSE(os.detect_flag());
}

TEST(OS, SetEnvReportsItsResult) {
    test::EnvGuard var("E2_TEST_VARIABLE");
    E2::OS_Linux os;
    EXPECT_EQ(os.set_env("E2_TEST_VARIABLE", "1"), 0);
    EXPECT_STREQ(std::getenv("E2_TEST_VARIABLE"), "1");
    // A second call replaces the value that is already there.
    EXPECT_EQ(os.set_env("E2_TEST_VARIABLE", "two words"), 0);
    EXPECT_STREQ(std::getenv("E2_TEST_VARIABLE"), "two words");
    EXPECT_EQ(os.set_env("", "x"), -1);
}

TEST(OS, OpenUrlStartsTheDesktopOpener) {
    test::TempDir dir;
    test::EnvGuard path("PATH");
    const std::string log = dir / "log";
    // Each argument is logged with a bar after it, which makes the borders between arguments
    // visible: "a b|" is one argument, "a|b|" would be two.
    make_script(dir / "xdg-open", "printf '%s|' \"$@\" > '" + log + "'");
    // The test's folder comes first, so its script is found ahead of any xdg-open installed on the
    // system.
    path.set(dir.path() + ":/usr/bin:/bin");
    E2::OS_Linux os;
    const int pid = os.open_url("https://example.invalid/a b");
    ASSERT_GT(pid, 0);
    int status = 0;
    // The answer is the id of a child that the caller has to wait for; here the wait also ensures
    // that the log is complete before it is read.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(test::read_file(log), "https://example.invalid/a b|");

    // No opener can be found along this PATH, and the call says so with -1 instead of a process
    // id.
    path.set(dir / "empty");
    EXPECT_EQ(os.open_url("https://example.invalid/"), -1);
}

TEST(OS, ExecReplaceStartsTheProgramAndEnds) {
    test::TempDir dir;
    test::EnvGuard path("PATH");
    path.set(dir.path() + ":/usr/bin:/bin");
    const std::string tool = dir / "tool";
    // A bare name is found through PATH; the script then sees its full path
    // as $0.
    const struct {
        std::string program;
        std::vector<std::string> args;
        std::string seen;
    } cases[] = {{tool, {"a b", "c"}, tool + "|a b|c|"}, {"tool", {}, tool + "|"}};
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string log = dir / ("log" + std::to_string(run++));
        // Logs $0 first and then the arguments, so {"a b", "c"} gives the path, "a b" and "c",
        // each closed by a bar. With no arguments "$@" expands to nothing and only the path is
        // logged. The marker is made last, once the log is whole.
        make_script(tool, "printf '%s|' \"$0\" \"$@\" > '" + log + "'; touch '" + log + ".done'");
        E2::OS_Linux os;
        // Runs in a child process, since a call that succeeds does not return. The exit status
        // alone does not show that the script has finished writing, hence the wait on the next
        // line.
        EXPECT_EXIT(os.exec_replace(c.program, c.args), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(wait_for_file(log), c.seen);
    }
}

TEST(OS, ExecReplaceReportsAProgramThatCannotStart) {
    test::TempDir dir;
    make_script(dir / "plain", "true", 0644);
    E2::OS_Linux os;
    // These run in the test process itself: a program that cannot start must leave the caller
    // running, with false to act on.
    EXPECT_FALSE(os.exec_replace(dir / "missing", {}));
    EXPECT_FALSE(os.exec_replace(dir / "plain", {"x"}));
    EXPECT_FALSE(os.exec_replace("", {}));
}

using RunLock = E2::OS::RunLock;

// Tries the lock until it is had or the time is up.
RunLock lock_within(E2::OS& os, const std::string& path, int timeout_ms) {
    // The first try comes at once, and only `busy` is worth another; any other answer ends the
    // loop. The count covers the sleeps alone, so 3000 ms means up to 301 tries and may take
    // somewhat longer.
    RunLock got = os.lock_for_run(path);
    for (int waited = 0; got == RunLock::busy && waited < timeout_ms; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        got = os.lock_for_run(path);
    }
    return got;
}

TEST(OS, TheRunLockIsHeldByOneHolderAtATime) {
    test::TempDir dir;
    const std::string folder = dir.path();
    E2::OS_Linux os;
    // Nothing hands the lock back here: it stays with this process, which is why the same call
    // below finds the folder busy.
    EXPECT_EQ(os.lock_for_run(folder), RunLock::held);
    // Nothing is made for it: the lock is on the folder itself.
    EXPECT_TRUE(test::entries(folder).empty());
    // A second open of the folder is another holder, even in this process.
    EXPECT_EQ(os.lock_for_run(folder), RunLock::busy);
    // No folder to save into there: nothing to keep from another copy.
    EXPECT_EQ(os.lock_for_run(dir / "missing"), RunLock::unavailable);
    test::write_file(dir / "file", "x");
    EXPECT_EQ(os.lock_for_run(dir / "file"), RunLock::unavailable);
}

// Whatever stands inside the folder, under any name, has no part in its
// lock: a pipe, a link that points nowhere or at itself.
TEST(OS, TheRunLockOpensNothingInsideTheFolder) {
    test::TempDir dir;
    const std::string folder = dir.path();
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so code that opened this one could hang the test.
    ASSERT_EQ(::mkfifo((dir / ".lock").c_str(), 0444), 0);
    // Creating a file through this link would make its target appear; the check for "elsewhere"
    // below would notice.
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "lock").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "loop").c_str(), (dir / "loop").c_str()), 0);
    E2::OS_Linux os;
    EXPECT_EQ(os.lock_for_run(folder), RunLock::held);
    EXPECT_EQ(os.lock_for_run(folder), RunLock::busy);
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
    // A pipe given as the folder is turned away at once, not waited on.
    EXPECT_EQ(os.lock_for_run(dir / ".lock"), RunLock::unavailable);
}

// A folder this user may write into but not open for reading cannot be
// locked: that is refused, not taken as a folder without locks. Root may
// open any folder, so a root test asks as another user.
TEST(OS, AWritableFolderThatCannotBeLockedIsRefused) {
    test::TempDir dir;
    const std::string folder = dir / "saves";
    // 0300 lets the owner write and search but not read, so files can be made inside while opening
    // the folder itself for reading fails.
    ASSERT_EQ(::mkdir(folder.c_str(), 0300), 0);
    ::chmod(dir.path().c_str(), 0755);
    // Giving up root cannot be undone, so it happens in a child. Its exit status carries the
    // verdict: 0 for the expected refusal, 1 for any other answer, 3 when the change of user
    // failed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            const uid_t nobody = 65534;
            // The order matters: chown and setgid both need the rights that setuid gives away, so
            // setuid comes last.
            if (::chown(folder.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 ||
                ::setuid(nobody) != 0)
                ::_exit(3);
        }
        E2::OS_Linux os;
        // Cleared first, so that an EACCES seen afterwards comes from the lock call and not from
        // something earlier.
        errno = 0;
        const RunLock got = os.lock_for_run(folder);
        ::_exit(got == RunLock::refused && errno == EACCES ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A holder that dies lets go, and so does one that becomes another program:
// what it starts never holds the lock on.
TEST(OS, TheRunLockEndsWithItsHolder) {
    for (const bool exec_after : {false, true}) {
        test::TempDir dir;
        const std::string path = dir.path();
        // The child reports through this pipe once it has tried the lock; without that the parent
        // could get there first and take the lock itself.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            E2::OS_Linux os;
            const char held = os.lock_for_run(path) == RunLock::held ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1) ::_exit(2);
            // The process lives on as another program under the same id. A lock that rests on an
            // open descriptor would live on with it unless that descriptor is closed on exec.
            if (exec_after) ::execl("/bin/sleep", "sleep", "5", static_cast<char*>(nullptr));
            ::pause();
            ::_exit(1);
        }
        char held = 0;
        ASSERT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        EXPECT_EQ(held, 'y');
        E2::OS_Linux os;
        if (exec_after) {
            // The child reports before it changes program, so the lock may still be held for a
            // moment and one try would not do. The limit of 3 seconds is shorter than the 5 the
            // new program sleeps, so success cannot come from that program simply ending.
            EXPECT_EQ(lock_within(os, path, 3000), RunLock::held);
            ::kill(child, SIGKILL);
        } else {
            // Here the child is paused with the lock in hand, so a single try has a certain
            // answer.
            EXPECT_EQ(os.lock_for_run(path), RunLock::busy);
            ::kill(child, SIGKILL);
            // A kill takes effect a little after the call returns, so the lock is tried
            // repeatedly.
            EXPECT_EQ(lock_within(os, path, 3000), RunLock::held);
        }
        ::waitpid(child, nullptr, 0);
    }
}

// The status 7 shows that the termination handler ran, as against the 0 reached when raise simply
// returns. _exit may be called from a signal handler, which exit may not.
void exit_seven(int) { ::_exit(7); }

TEST(OS, AHangUpDoesWhatATerminationRequestDoes) {
    E2::OS_Linux os;
    // Both cases run in child processes, so the changed signal handling never reaches the other
    // tests.
    EXPECT_EXIT(
        {
            ::signal(SIGTERM, exit_seven);
            os.hang_up_as_terminate();
            ::raise(SIGHUP);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    // Told to ignore hang-ups, it goes on ignoring them.
    EXPECT_EXIT(
        {
            ::signal(SIGTERM, exit_seven);
            ::signal(SIGHUP, SIG_IGN);
            os.hang_up_as_terminate();
            ::raise(SIGHUP);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Ends the process with 0 when a write past a small file-size limit failed
// with EFBIG.
void write_past_the_limit(E2::OS& os, const std::string& path) {
    // By default the signal for passing the size limit kills the process; only when it is ignored
    // does the write return with an error that can be reported.
    os.ignore_file_size_signal();
    // The hard limit is lowered too, and an ordinary process cannot raise it again, so this may
    // run only in a process that is about to end.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // Twice the limit, so the write cannot be completed however the library splits it.
    const std::string block(8192, 'x');
    // fwrite may only fill a buffer, so the flush is needed to bring the error out. The chain
    // stops at the first failure, which leaves that call's errno for the check; a failed fopen
    // gives another error and so ends with 1.
    const bool written =
        f && std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0;
    ::_exit(!written && errno == EFBIG ? 0 : 1);
}

TEST(OS, AWriteBeyondTheFileSizeLimitFailsInsteadOfKilling) {
    test::TempDir dir;
    E2::OS_Linux os;
    EXPECT_EXIT(write_past_the_limit(os, dir / "large"), ::testing::ExitedWithCode(0), "");
}

}  // namespace
