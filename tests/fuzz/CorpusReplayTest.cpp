// Every file of every fuzz corpus read again through its check in the
// ordinary build: the seeds, and each input that once showed a fault, keep
// every promise of their reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzChecks.h"

namespace {

namespace fs = std::filesystem;

// The corpus text is both a folder name under E2_FUZZ_CORPUS and the start of each test's name.
struct NamedCheck {
    const char* corpus;
    FuzzCheck check;
};

const NamedCheck checks[] = {
    {"player_file", check_player_file},
    {"image_prefix", check_image_prefix},
    {"high_scores", check_high_scores},
    {"options_file", check_options_file},
};

struct CorpusFile {
    // Points into checks, so EveryCheckHasItsCorpus can match a file to its check by address.
    const NamedCheck* check;
    fs::path path;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CorpusFile.
void PrintTo(const CorpusFile& f, std::ostream* os) { *os << f.path.string(); }

std::vector<CorpusFile> corpus_files() {
    std::vector<CorpusFile> files;
    for (const NamedCheck& c : checks) {
        std::vector<fs::path> paths;
        // With an error code, a folder that is not there gives an empty loop instead of an
        // exception while the tests are being registered.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::path(E2_FUZZ_CORPUS) / c.corpus, ec)) {
            if (e.is_regular_file()) paths.push_back(e.path());
        }
        // Directory order is unspecified; sorting keeps the order of the tests steady.
        std::sort(paths.begin(), paths.end());
        for (const fs::path& p : paths) files.push_back({&c, p});
    }
    return files;
}

// GoogleTest takes only letters, digits and underscores: "a-b.bin" for player_file becomes
// "player_file_a_b_bin". Names within one suite must be unique, so two files of a corpus may not
// differ in punctuation alone.
std::string test_name(const testing::TestParamInfo<CorpusFile>& info) {
    std::string name =
        std::string(info.param.check->corpus) + "_" + info.param.path.filename().string();
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

class CorpusReplay : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusReplay, KeepsEveryPromise) {
    std::ifstream in(GetParam().path, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().path;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    EXPECT_EQ(GetParam().check->check(bytes.data(), bytes.size()), "") << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(corpus_files()), test_name);

// An empty or absent folder adds no replay test and would otherwise pass unnoticed.
TEST(CorpusReplayFolders, EveryCheckHasItsCorpus) {
    const std::vector<CorpusFile> files = corpus_files();
    for (const NamedCheck& c : checks) {
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&c](const CorpusFile& f) {
            return f.check == &c;
        })) << c.corpus;
    }
}

}  // namespace
