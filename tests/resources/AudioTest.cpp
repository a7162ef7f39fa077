// Checks of the generated sounds in ".a/": every effect is a plain 16-bit
// PCM WAV at 22,050 Hz that SDL_mixer loads, of the length it is made to
// last, with edges that do not click; every music track is an Ogg Vorbis
// stream of its stated length that ends softly, and the menu track loops
// without a jump.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string kBundle = E2_BUNDLE_CONTENTS;

struct Sound {
    const char* name;
    unsigned length_ms;
};

// The sixteen effects in the order the game registers them, with the
// lengths they are made to last. The warnings last 2 s so that five plays
// in a row span the last ten seconds of a round.
const Sound kEffects[] = {
    {"button_over.wav", 80},
    {"button_down.wav", 100},
    {"scatter.wav", 440},
    {"slide.wav", 220},
    {"clear.wav", 300},
    {"previous.wav", 320},
    {"qualified.wav", 1600},
    {"game_over.wav", 2400},
    {"not_in_dict.wav", 360},
    {"already_used.wav", 300},
    {"word_is_good.wav", 640},
    {"word_is_star.wav", 1000},
    {"word_is_longest.wav", 1300},
    {"times_up.wav", 1000},
    {"10_seconds_left.wav", 2000},
    {"10_seconds_left_ok.wav", 2000},
};

// The music tracks with the lengths the game states for them.
const Sound kMusic[] = {
    {"menu.ogg", 139000},
    {"game-0.ogg", 180000},
    {"game-1.ogg", 229000},
    {"game-2.ogg", 198000},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Sound& s, std::ostream* os) { *os << s.name; }

std::string path_of(const char* name) { return kBundle + "/.a/" + name; }

std::vector<unsigned char> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
unsigned le16(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}

struct WavInfo {
    bool valid = false;
    unsigned format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Walks the RIFF chunks for "fmt " and "data".
WavInfo parse_wav(const std::vector<unsigned char>& b) {
    WavInfo w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    bool have_fmt = false, have_data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        uint32_t size = le32(b, at + 4);
        std::size_t body = at + 8;
        if (body + size > b.size()) return w;
        if (id == "fmt " && size >= 16) {
            w.format = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = le32(b, body + 4);
            w.bits = le16(b, body + 14);
            have_fmt = true;
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<int16_t>(le16(b, body + i)));
            have_data = true;
        }
        at = body + size + (size & 1);
    }
    w.valid = have_fmt && have_data;
    return w;
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // The game's own mixer format.
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
};

class EffectTest : public MixerTest, public ::testing::WithParamInterface<Sound> {};

TEST_P(EffectTest, IsPlainPcmAt22050HzAndLoadsThroughTheMixerAtItsLength) {
    const Sound s = GetParam();
    WavInfo w = parse_wav(read_file(path_of(s.name)));
    ASSERT_TRUE(w.valid) << s.name;
    EXPECT_EQ(w.format, 1u) << "plain PCM, not WAVE_FORMAT_EXTENSIBLE";
    EXPECT_EQ(w.bits, 16u);
    EXPECT_EQ(w.rate, 22050u);
    ASSERT_TRUE(w.channels == 1 || w.channels == 2);

    Mix_Chunk* chunk = Mix_LoadWAV(path_of(s.name).c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // The mixer holds 16-bit stereo frames at 22,050 Hz.
    const double ms = chunk->alen / 4.0 / 22050.0 * 1000.0;
    Mix_FreeChunk(chunk);
    EXPECT_NEAR(ms, s.length_ms, 0.1) << s.name;
}

TEST_P(EffectTest, IsAudibleWithoutClippingAndStartsAndEndsAtSilence) {
    const Sound s = GetParam();
    WavInfo w = parse_wav(read_file(path_of(s.name)));
    ASSERT_TRUE(w.valid && !w.samples.empty());
    int peak = 0;
    for (int16_t x : w.samples) peak = std::max(peak, std::abs(static_cast<int>(x)));
    EXPECT_GT(peak, 3000) << "too faint to hear";
    EXPECT_LT(peak, 32000) << "clips";
    // A sample far from zero at either edge clicks when the sound starts or
    // stops, and when the warnings repeat back to back.
    for (unsigned c = 0; c < w.channels; ++c) {
        EXPECT_LE(std::abs(w.samples[c]), 64) << s.name << " starts with a click";
        EXPECT_LE(std::abs(w.samples[w.samples.size() - w.channels + c]), 64)
            << s.name << " ends with a click";
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTest, ::testing::ValuesIn(kEffects), [](const auto& info) {
    std::string n = info.param.name;
    n = n.substr(0, n.find('.'));
    std::replace(n.begin(), n.end(), '-', '_');
    return "f_" + n;
});

// Decodes a track to interleaved floats.
struct Decoded {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    double seconds = 0;
    std::vector<float> samples;
};

Decoded decode(const std::string& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    vorbis_info* vi = ov_info(&vf, -1);
    d.rate = vi->rate;
    d.channels = vi->channels;
    d.seconds = ov_time_total(&vf, -1);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return d;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    d.ok = true;
    return d;
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / std::max<std::size_t>(1, to - from));
}

class MusicTest : public MixerTest, public ::testing::WithParamInterface<Sound> {};

TEST_P(MusicTest, IsStereoVorbisOfItsStatedLengthThatTheMixerLoads) {
    const Sound s = GetParam();
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(path_of(s.name).c_str(), &vf), 0) << s.name;
    vorbis_info* vi = ov_info(&vf, -1);
    EXPECT_EQ(vi->channels, 2);
    EXPECT_TRUE(vi->rate == 22050 || vi->rate == 44100) << vi->rate;
    const double by_time = ov_time_total(&vf, -1) * 1000.0;
    const double by_samples = static_cast<double>(ov_pcm_total(&vf, -1)) * 1000.0 / vi->rate;
    ov_clear(&vf);
    EXPECT_NEAR(by_time, s.length_ms, 20.0) << s.name;
    EXPECT_NEAR(by_samples, s.length_ms, 20.0) << s.name;

    Mix_Music* music = Mix_LoadMUS(path_of(s.name).c_str());
    EXPECT_NE(music, nullptr) << Mix_GetError();
    if (music) Mix_FreeMusic(music);
}

TEST_P(MusicTest, HasHeadroomAndAnEvenLoudness) {
    const Sound s = GetParam();
    Decoded d = decode(path_of(s.name));
    ASSERT_TRUE(d.ok);
    float peak = 0;
    for (float x : d.samples) peak = std::max(peak, std::fabs(x));
    EXPECT_LT(peak, 0.95f) << "clips";
    // Each minute-long stretch is clearly audible, so no part of a track
    // drops out into silence.
    const std::size_t minute = 60 * d.rate * d.channels;
    for (std::size_t at = 0; at + minute <= d.samples.size(); at += minute)
        EXPECT_GT(rms(d.samples, at, at + minute), 0.03)
            << s.name << " at " << at / d.channels / d.rate << " s";
}

INSTANTIATE_TEST_SUITE_P(Music, MusicTest, ::testing::ValuesIn(kMusic), [](const auto& info) {
    std::string n = info.param.name;
    n = n.substr(0, n.find('.'));
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
});

class GameMusicTest : public ::testing::TestWithParam<Sound> {};

// The playlist moves to the next track without a fade, so each track must
// fade out by itself: its last half second is far quieter than its body
// and its last samples are silent.
TEST_P(GameMusicTest, EndsSoftly) {
    const Sound s = GetParam();
    Decoded d = decode(path_of(s.name));
    ASSERT_TRUE(d.ok);
    const std::size_t n = d.samples.size();
    const std::size_t half_second = d.rate / 2 * d.channels;
    ASSERT_GT(n, 4 * half_second);
    const double body = rms(d.samples, n / 2 - 10 * half_second, n / 2 + 10 * half_second);
    const double tail = rms(d.samples, n - half_second, n);
    EXPECT_LT(tail, body * 0.05) << s.name;
    for (int c = 0; c < d.channels; ++c)
        EXPECT_LT(std::fabs(d.samples[n - d.channels + c]), 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Music, GameMusicTest, ::testing::ValuesIn(kMusic + 1, kMusic + 4),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             n = n.substr(0, n.find('.'));
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// The menu track loops: its last sample must lead into its first one no
// more abruptly than neighbouring samples follow each other near the seam
// (the codec's own noise sets that scale), or the loop clicks.
TEST(MenuMusicTest, LoopsWithoutAJumpAtTheSeam) {
    Decoded d = decode(path_of("menu.ogg"));
    ASSERT_TRUE(d.ok);
    const int ch = d.channels;
    const std::size_t frames = d.samples.size() / ch;
    const std::size_t window = 512;
    ASSERT_GT(frames, 2 * window);
    for (int c = 0; c < ch; ++c) {
        auto at = [&](std::size_t f) { return d.samples[f * ch + c]; };
        double step = 0;
        for (std::size_t f = 0; f + 1 < window; ++f)
            step =
                std::max({step, static_cast<double>(std::fabs(at(f + 1) - at(f))),
                          static_cast<double>(std::fabs(at(frames - 1 - f) - at(frames - 2 - f)))});
        const double jump = std::fabs(at(0) - at(frames - 1));
        EXPECT_LE(jump, 1.5 * step + 1e-4)
            << "channel " << c << ": seam jumps by " << jump << ", neighbours by at most " << step;
    }
    // Nor does the level change across the seam.
    const std::size_t second = d.rate * ch;
    const double head = rms(d.samples, 0, second);
    const double tail = rms(d.samples, d.samples.size() - second, d.samples.size());
    EXPECT_GT(head, 0.5 * tail);
    EXPECT_LT(head, 2.0 * tail);
}

// The generator's list names exactly the game's twenty sound files.
TEST(AudioListTest, NamesEveryEffectAndTrackOnce) {
    std::ifstream in(kBundle + "/../../resources/audio.txt");
    ASSERT_TRUE(in) << "no audio.txt beside the bundle";
    std::vector<std::string> listed;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) listed.push_back(line);
    std::vector<std::string> expected;
    for (const Sound& s : kEffects) expected.push_back(std::string(".a/") + s.name);
    for (const Sound& s : kMusic) expected.push_back(std::string(".a/") + s.name);
    EXPECT_EQ(listed, expected);
    for (const std::string& p : listed) EXPECT_TRUE(std::ifstream(kBundle + "/" + p).good()) << p;
}

}  // namespace
