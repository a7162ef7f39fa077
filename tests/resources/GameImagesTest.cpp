// Checks of every image under .i/game/: the generator's list matches the
// files the game names, each file decodes past its 8-byte prefix the way
// the game loads it, and the layout's size rules and the art's promises
// (opaque backgrounds, real alpha, additive glows, stars under the letter
// moons, lit planets without dark fringes) hold.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/StarPoints.h"

namespace {

// The macro gives the bundle's root directory. Paths handled below stay relative to it, in the
// same form as the lines of the generator's list, so the expected, listed and on-disk names
// compare as plain strings.
const std::string kContents = E2_BUNDLE_CONTENTS;
const std::string kGame = ".i/game/";

struct Pixel {
    int r, g, b, a;
};

// Pixels are stored row by row with no padding, so (1, 2) in an image 4 wide is px[9]. Colour is
// not premultiplied by alpha. The accessor does not check bounds, so callers must keep x below w
// and y below h.
struct Image {
    int w = 0, h = 0;
    bool alpha_channel = false;
    std::vector<Pixel> px;
    const Pixel& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Returns the pixel in the surface's own format, ready for SDL_GetRGBA or a comparison with the
// colour key. Rows are found by pitch because SDL may pad them. Three-byte pixels have no matching
// integer type, so they are put together byte by byte in the machine's order. The caller holds the
// surface lock.
uint32_t read_raw(const SDL_Surface* s, int x, int y) {
    const Uint8* p =
        static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
        case 1:
            return *p;
        case 2:
            return *reinterpret_cast<const Uint16*>(p);
        case 3:
            return SDL_BYTEORDER == SDL_BIG_ENDIAN ? (p[0] << 16 | p[1] << 8 | p[2])
                                                   : (p[0] | p[1] << 8 | p[2] << 16);
        default:
            return *reinterpret_cast<const Uint32*>(p);
    }
}

// Decodes a file as the game does: open, seek to `offset`, let SDL_image
// detect the type. Returns false when it does not decode.
bool decode(const std::string& path, Image& out, long offset = 8) {
    SDL_RWops* rw = SDL_RWFromFile((kContents + "/" + path).c_str(), "rb");
    if (!rw) return false;
    // SDL_image looks for a file signature at the stream's current position, so the seek must come
    // before the load.
    SDL_RWseek(rw, offset, SEEK_SET);
    // The second argument hands the stream over to SDL_image, which closes it on success and on
    // failure, so no path below has to.
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return false;
    out.w = s->w;
    out.h = s->h;
    // A palette counts as alpha too: such a surface has no alpha mask and shows its transparency
    // through a colour key instead.
    out.alpha_channel = s->format->Amask != 0 || s->format->palette != nullptr;
    out.px.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(read_raw(s, x, y), s->format, &r, &g, &b, &a);
            // SDL_GetRGBA ignores the colour key and would report these pixels as opaque. The raw
            // values are compared because the key is stored in the surface's own pixel format.
            if ((s->flags & SDL_SRCCOLORKEY) && read_raw(s, x, y) == s->format->colorkey) a = 0;
            out.px[static_cast<size_t>(y) * s->w + x] = {r, g, b, a};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// Cache of decoded images; each test reads many of the same files.
const Image& image(const std::string& path) {
    static std::map<std::string, Image> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        Image img;
        EXPECT_TRUE(decode(path, img)) << path;
        it = cache.emplace(path, std::move(img)).first;
    }
    return it->second;
}

// Numbers start at 0 and are not zero-padded: a count of 3 gives stem0, stem1 and stem2. A name's
// place in the list equals its number, which the planet test uses to pair thumbnails with planets.
std::vector<std::string> numbered(const std::string& stem, int count, const std::string& ext) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(kGame + stem + std::to_string(i) + ext);
    return out;
}

std::vector<std::string> lettered(const std::string& folder) {
    std::vector<std::string> out;
    for (char c = 'a'; c <= 'z'; ++c) out.push_back(kGame + folder + c + ".png");
    return out;
}

// Gives the names in the order up, over, down and, only when `off` is set, off. Buttons without a
// disabled look must pass false, or the list would name a file that the bundle is not expected to
// hold.
std::vector<std::string> states(const std::string& name, bool off) {
    std::vector<std::string> out;
    for (const char* s : {"_up", "_over", "_down", "_off"}) {
        if (std::string(s) == "_off" && !off) continue;
        out.push_back(kGame + name + s + ".png");
    }
    return out;
}

// Four buttons in four states make 16 paths. The lambda runs during static initialisation and
// reads kGame through states(), so kGame must stay defined above it in this file.
const std::vector<std::string> kGameButtons = [] {
    std::vector<std::string> v;
    for (const char* b : {"scatter", "enter", "clear", "last"}) {
        for (const std::string& s : states(b, true)) v.push_back(s);
    }
    return v;
}();

// Three buttons in three states make 9 paths; like the list above, this one needs kGame to be
// initialised first.
const std::vector<std::string> kPopupButtons = [] {
    std::vector<std::string> v;
    for (const char* b : {"popup_go", "popup_playagain", "popup_mainmenu"}) {
        for (const std::string& s : states(b, false)) v.push_back(s);
    }
    return v;
}();

// The first entry serves as the size reference for the others in the shared-size test.
const std::vector<std::string> kMessages = {
    kGame + "message_alreadyguessed.png", kGame + "message_notindictionary.png",
    kGame + "message_longestword.png", kGame + "message_doublepoints.png"};

const std::vector<std::string> kBoxes = {
    kGame + "letterbox_normal.png", kGame + "letterbox_bonus.png", kGame + "letterbox_missed.png",
    kGame + "letterbox_star.png"};

// Every image path under .i/game/ that the play screen, its letters and its
// dialogs name.
std::vector<std::string> expected_paths() {
    std::vector<std::string> all;
    auto add = [&](const std::vector<std::string>& v) {
        all.insert(all.end(), v.begin(), v.end());
    };
    add(numbered("bg/bg", 20, ".jpg"));
    add(numbered("planets/planet", 50, ".png"));
    add(numbered("planet_thumbs/planet", 50, ".png"));
    add(numbered("constellation", 6, ".png"));
    add(numbered("particles/p", 12, ".png"));
    add(lettered("lettermoons/"));
    add(lettered("littleletters/"));
    add(kGameButtons);
    add(kPopupButtons);
    add(kMessages);
    add(kBoxes);
    add(states("mainmenu", false));
    for (const char* name :
         {"planet_bullseye", "qualify", "gamebutton_glow", "mainmenu_glow", "letterslots",
          "timescore_bg", "popup_go_bg", "popup_bg", "popup_qualify", "popup_bonusplanet",
          "popup_lastplanet", "popup_qualify_everyword", "popup_gameover", "popup_newhighscore"}) {
        all.push_back(kGame + name + ".png");
    }
    return all;
}

// The weights add up to 1, so the result runs from 0 to 255 like the channels. Alpha is left out;
// a caller that wants the visible light multiplies by it.
double luminance(const Pixel& p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }

// Coarse signature: mean premultiplied colour of an n x n grid of blocks.
std::vector<double> signature(const Image& img, int n) {
    std::vector<double> sig(static_cast<size_t>(n) * n * 3, 0.0);
    std::vector<int> count(static_cast<size_t>(n) * n, 0);
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            // Integer division maps each coordinate to a block from 0 to n - 1. With n = 8 and a
            // width of 88, x = 10 falls in column 0, x = 11 in column 1 and x = 87 in column 7.
            const int cell = (y * n / img.h) * n + x * n / img.w;
            const Pixel& p = img.at(x, y);
            sig[cell * 3 + 0] += p.r * p.a / 255.0;
            sig[cell * 3 + 1] += p.g * p.a / 255.0;
            sig[cell * 3 + 2] += p.b * p.a / 255.0;
            ++count[cell];
        }
    }
    for (size_t c = 0; c < count.size(); ++c) {
        // In an image narrower or lower than n some blocks receive no pixel; dividing by at least
        // 1 leaves them at 0.
        for (int k = 0; k < 3; ++k) sig[c * 3 + k] /= std::max(1, count[c]);
    }
    return sig;
}

// The mean absolute difference per value, in colour levels from 0 to 255. Both signatures must
// come from the same n, because b is indexed by a's length.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
    return d / a.size();
}

// Compares pixel by pixel over all four channels, including the colour under transparent pixels.
// Images of different sizes get 255, the largest possible mean, and so count as different. If 10
// of 100 pixels differ by 40 in every channel, the result is 10 * 160 / 400 = 4.
double mean_difference(const Image& a, const Image& b) {
    if (a.w != b.w || a.h != b.h) return 255;
    double d = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
        d += std::abs(a.px[i].r - b.px[i].r) + std::abs(a.px[i].g - b.px[i].g) +
             std::abs(a.px[i].b - b.px[i].b) + std::abs(a.px[i].a - b.px[i].a);
    }
    return d / (4.0 * a.px.size());
}

// Visits each unordered pair once, so 26 letters make 325 comparisons. The image cache keeps this
// from decoding a file again for every pair.
void expect_pairwise_distinct(const std::vector<std::string>& paths, double min_difference) {
    for (size_t i = 0; i < paths.size(); ++i) {
        for (size_t j = i + 1; j < paths.size(); ++j) {
            EXPECT_GT(mean_difference(image(paths[i]), image(paths[j])), min_difference)
                << paths[i] << " and " << paths[j] << " look the same";
        }
    }
}

void expect_same_size(const std::vector<std::string>& paths, const std::string& as) {
    const Image& ref = image(as);
    for (const std::string& p : paths) {
        EXPECT_EQ(image(p).w, ref.w) << p << " vs " << as;
        EXPECT_EQ(image(p).h, ref.h) << p << " vs " << as;
    }
}

// Alpha must be exactly 0 along all four edges, so the picture fades out before its rectangle
// ends. A 0 x 0 image passes, so the caller first asserts an alpha channel, which such an image
// lacks.
bool border_is_clear(const Image& img) {
    for (int x = 0; x < img.w; ++x) {
        if (img.at(x, 0).a != 0 || img.at(x, img.h - 1).a != 0) return false;
    }
    for (int y = 0; y < img.h; ++y) {
        if (img.at(0, y).a != 0 || img.at(img.w - 1, y).a != 0) return false;
    }
    return true;
}

}  // namespace

TEST(GameImages, GeneratorListMatchesTheNamedFilesAndTheBundle) {
    const std::vector<std::string> expected = expected_paths();
    const std::set<std::string> want(expected.begin(), expected.end());
    // A set drops duplicates, so a path named twice in expected_paths would bring the size below
    // 240 and stop the test here.
    ASSERT_EQ(want.size(), 240u);

    std::ifstream list(kContents + "/../../resources/game_images.txt");
    ASSERT_TRUE(list.good()) << "the generator's list is missing";
    std::set<std::string> listed;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) {
            // Inserting into the set would hide a repeated line, so the result of the insertion is
            // checked as well.
            EXPECT_TRUE(listed.insert(line).second) << line << " listed twice";
        }
    }
    EXPECT_EQ(listed, want);

    namespace fs = std::filesystem;
    // Comparing whole sets works in both directions: a missing file fails, and so does a stray one
    // that no list names.
    std::set<std::string> on_disk;
    for (const auto& e : fs::recursive_directory_iterator(kContents + "/" + kGame)) {
        if (e.is_regular_file()) on_disk.insert(fs::relative(e.path(), kContents).string());
    }
    EXPECT_EQ(on_disk, want);
}

TEST(GameImages, EveryFileDecodesPastItsPrefixAndNotWithoutIt) {
    for (const std::string& path : expected_paths()) {
        Image img;
        ASSERT_TRUE(decode(path, img)) << path;
        EXPECT_GT(img.w, 0) << path;
        Image bare;
        // Read from offset 0, the prefix stands where the signature should be, so type detection
        // has to fail. This goes through decode() directly because image() reads at the default
        // offset only.
        EXPECT_FALSE(decode(path, bare, 0)) << path << " decodes without skipping the prefix";

        std::ifstream f(kContents + "/" + path, std::ios::binary);
        // The 8-byte prefix and the first 16 bytes of the image. The buffer starts as zeros, so a
        // shorter file fails the comparisons below instead of being read past its end. A PNG has
        // its name at bytes 9 to 11, after one signature byte; a JPEG has "JFIF" at 14 to 17,
        // after the marker and a two-byte length.
        std::vector<unsigned char> head(24);
        f.read(reinterpret_cast<char*>(head.data()), head.size());
        const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
        if (jpeg) {
            // Baseline JFIF: SOI, then the APP0 "JFIF" segment.
            EXPECT_EQ(head[8], 0xFF) << path;
            EXPECT_EQ(head[9], 0xD8) << path;
            EXPECT_EQ(head[11], 0xE0) << path;
            EXPECT_EQ(std::string(head.begin() + 14, head.begin() + 18), "JFIF") << path;
        } else {
            EXPECT_EQ(std::string(head.begin() + 9, head.begin() + 12), "PNG") << path;
        }
    }
}

TEST(GameImages, SizesFollowTheLayout) {
    // Bounds are inclusive, and an equal minimum and maximum fix the size exactly.
    struct Rule {
        std::string path;
        int min_w, max_w, min_h, max_h;
    };
    // Several families appear here with one member only, such as planet0 or the letter moon a. The
    // shared-size test carries the rule over to the rest of the family, so the two tests must be
    // kept in step.
    std::vector<Rule> rules = {
        // The right column is 280 wide: bullseye above y 289, notice above 456,
        // the time and score panel 456-680, the main-menu button to the corner.
        {kGame + "planet_bullseye.png", 280, 280, 1, 288},
        {kGame + "qualify.png", 280, 280, 1, 167},
        {kGame + "timescore_bg.png", 280, 280, 224, 224},
        {kGame + "mainmenu_up.png", 280, 280, 88, 88},
        // Eight slots at a 68-pixel pitch from x 186, ending above the stars.
        {kGame + "letterslots.png", 544, 544, 1, 20},
        {kGame + "popup_bg.png", 782, 782, 442, 442},
        {kGame + "popup_go_bg.png", 456, 456, 208, 208},
        {kGame + "popup_qualify.png", 580, 580, 1, 229},
        {kGame + "popup_qualify_everyword.png", 580, 580, 1, 229},
        // The bonus titles end above the thumbnail at y 359.
        {kGame + "popup_bonusplanet.png", 580, 580, 1, 122},
        {kGame + "popup_lastplanet.png", 580, 580, 1, 122},
        {kGame + "popup_gameover.png", 580, 580, 1, 229},
        {kGame + "constellation0.png", 1, 564, 1, 768 - 216},
        // Play buttons from x 180 at a 140-pixel pitch, above the messages at 543.
        {kGame + "scatter_up.png", 65, 140, 1, 70},
        {kGame + "message_alreadyguessed.png", 1, 564, 1, 225},
        // Letter moons fit a word slot and never overlap on any constellation.
        {kGame + "lettermoons/a.png", 1, 58, 1, 58},
        // Planets stay inside the bullseye and the screen around (879, 144).
        {kGame + "planets/planet0.png", 1, 270, 1, 288},
        {kGame + "planet_thumbs/planet0.png", 88, 88, 1, 107},
        {kGame + "popup_go_up.png", 300, 300, 1, 143},
    };
    for (const std::string& p : numbered("bg/bg", 20, ".jpg"))
        rules.push_back({p, 1024, 1024, 768, 768});
    for (const std::string& p : kBoxes) rules.push_back({p, 19, 19, 19, 19});
    for (const std::string& p : lettered("littleletters/")) rules.push_back({p, 19, 19, 19, 19});
    // These are EXPECT checks, so one run reports every image that breaks its rule. An image that
    // did not decode is 0 wide and fails its minimum.
    for (const Rule& r : rules) {
        const Image& img = image(r.path);
        EXPECT_GE(img.w, r.min_w) << r.path;
        EXPECT_LE(img.w, r.max_w) << r.path;
        EXPECT_GE(img.h, r.min_h) << r.path;
        EXPECT_LE(img.h, r.max_h) << r.path;
    }
}

// Each group is compared with one reference image, usually the one that has a size rule above, so
// a limit on the reference holds for the whole group.
TEST(GameImages, ImagesThatShareAPlaceOrAGlowShareASize) {
    std::vector<std::string> game_buttons = kGameButtons;
    game_buttons.push_back(kGame + "gamebutton_glow.png");
    expect_same_size(game_buttons, kGame + "scatter_up.png");
    std::vector<std::string> menu = states("mainmenu", false);
    menu.push_back(kGame + "mainmenu_glow.png");
    expect_same_size(menu, kGame + "mainmenu_up.png");
    expect_same_size(kPopupButtons, kGame + "popup_go_up.png");
    expect_same_size(kMessages, kMessages[0]);
    expect_same_size(lettered("lettermoons/"), kGame + "lettermoons/a.png");
    expect_same_size(numbered("planets/planet", 50, ".png"), kGame + "planets/planet0.png");
    expect_same_size(numbered("planet_thumbs/planet", 50, ".png"),
                     kGame + "planet_thumbs/planet0.png");
    expect_same_size(numbered("constellation", 6, ".png"), kGame + "constellation0.png");
    expect_same_size({kGame + "popup_newhighscore.png"}, kGame + "popup_gameover.png");

    // The go button at (362, 345) lies inside the go panel at (284, 280).
    const Image& go = image(kGame + "popup_go_up.png");
    const Image& panel = image(kGame + "popup_go_bg.png");
    // The button starts 78 pixels right of and 65 below the panel's corner. At the sizes required
    // above, 78 + 300 = 378 fits into 456, and the tallest button allowed, 143, ends exactly at 65
    // + 143 = 208.
    EXPECT_LE(362 - 284 + go.w, panel.w);
    EXPECT_LE(345 - 280 + go.h, panel.h);
    // The dialog buttons take the menu dialogs' glow, when that set is present.
    const std::string menu_glow = ".i/menu/popup_glow.png";
    if (std::filesystem::exists(kContents + "/" + menu_glow)) {
        expect_same_size(kPopupButtons, menu_glow);
    }
}

TEST(GameImages, BackgroundsAreOpaqueAndDistinct) {
    const std::vector<std::string> bgs = numbered("bg/bg", 20, ".jpg");
    std::vector<std::vector<double>> sigs;
    for (const std::string& p : bgs) {
        const Image& img = image(p);
        EXPECT_FALSE(img.alpha_channel) << p;
        EXPECT_TRUE(std::all_of(img.px.begin(), img.px.end(), [](const Pixel& q) {
            return q.a == 255;
        })) << p;
        // Averages over 64 x 48 pixel blocks compare the broad colours of two skies, so differing
        // fine grain alone can hardly make them pass as distinct.
        sigs.push_back(signature(img, 16));
    }
    for (size_t i = 0; i < sigs.size(); ++i) {
        for (size_t j = i + 1; j < sigs.size(); ++j) {
            EXPECT_GT(distance(sigs[i], sigs[j]), 3.0) << bgs[i] << " and " << bgs[j];
        }
    }
}

TEST(GameImages, AdditiveImagesAreBrightColourWithAlphaFallOff) {
    std::vector<std::string> additive = numbered("particles/p", 12, ".png");
    additive.push_back(kGame + "gamebutton_glow.png");
    additive.push_back(kGame + "mainmenu_glow.png");
    for (const std::string& p : additive) {
        const Image& img = image(p);
        ASSERT_TRUE(img.alpha_channel) << p;
        EXPECT_TRUE(border_is_clear(img)) << p << " has a hard edge";
        // A strong pixel has at least half alpha, and one is enough to pass. A dull one is visible
        // but has no channel reaching 128: (60, 60, 60) at alpha 20 counts, (255, 200, 80) at
        // alpha 20 does not. Pixels below alpha 16 are skipped because they add next to nothing.
        int strong = 0, dull = 0;
        for (const Pixel& q : img.px) {
            if (q.a >= 128) ++strong;
            // Light is colour times alpha: a faint pixel must still be bright colour.
            if (q.a >= 16 && std::max({q.r, q.g, q.b}) < 128) ++dull;
        }
        EXPECT_GT(strong, 0) << p << " adds almost no light";
        EXPECT_EQ(dull, 0) << p << " has dark colour under its alpha";
    }
}

TEST(GameImages, ImagesDrawnWithAlphaHaveRealTransparency) {
    std::vector<std::string> paths = lettered("lettermoons/");
    for (const std::string& p : lettered("littleletters/")) paths.push_back(p);
    for (const std::string& p : kBoxes) paths.push_back(p);
    for (const std::string& p : numbered("constellation", 6, ".png")) paths.push_back(p);
    for (const std::string& p : kMessages) paths.push_back(p);
    for (const std::string& p : kGameButtons) paths.push_back(p);
    paths.push_back(kGame + "popup_qualify.png");
    for (const std::string& p : paths) {
        const Image& img = image(p);
        ASSERT_TRUE(img.alpha_channel) << p;
        EXPECT_EQ(img.at(0, 0).a, 0) << p << " corner";
        EXPECT_EQ(img.at(img.w - 1, img.h - 1).a, 0) << p << " corner";
        // A fully transparent image would satisfy the corner checks, so at least one clearly
        // visible pixel is required too.
        EXPECT_TRUE(
            std::any_of(img.px.begin(), img.px.end(), [](const Pixel& q) { return q.a >= 128; }))
            << p << " shows almost nothing";
    }
    // The moon's face and the letter on it are opaque.
    for (const std::string& p : lettered("lettermoons/")) {
        const Image& img = image(p);
        EXPECT_EQ(img.at(img.w / 2, img.h / 2).a, 255) << p;
    }
}

TEST(GameImages, LettersAreDistinctFromEachOther) {
    expect_pairwise_distinct(lettered("lettermoons/"), 1.0);
    // On a 19 x 19 letter a mean above 3 needs more than 3 * 4 * 361 = 4332 levels of total
    // difference. Five pixels that change by 255 in all four channels give 5100 and pass; four
    // give 4080 and do not.
    expect_pairwise_distinct(lettered("littleletters/"), 3.0);
}

TEST(GameImages, ButtonStatesLookDifferent) {
    for (const char* b : {"scatter", "enter", "clear", "last", "mainmenu", "popup_go",
                          "popup_playagain", "popup_mainmenu"}) {
        const std::string name = b;
        // Only the four play buttons have an off state; this flag has to agree with the lists that
        // expected_paths builds.
        const bool off = name == "scatter" || name == "enter" || name == "clear" || name == "last";
        expect_pairwise_distinct(states(name, off), 2.0);
    }
}

TEST(GameImages, GameOverLeavesRoomForTheFinalScore) {
    // The score is drawn right-aligned ending at (714, 306), about 36 tall;
    // seven digits at 23 px reach back to x 553. Both headings are drawn at
    // y 237, the game-over one at x 223 and the high-score one at x 222.
    for (const auto& [path, left] : std::vector<std::pair<std::string, int>>{
             {kGame + "popup_gameover.png", 223}, {kGame + "popup_newhighscore.png", 222}}) {
        const Image& img = image(path);
        int covered = 0;
        // Screen positions become image positions by subtracting the heading's corner. For the
        // game-over heading the score covers rows 69 to 104 and columns 330 to 490. The limits are
        // clamped because a heading may end before the score's area does.
        for (int y = 306 - 237; y < std::min(img.h, 342 - 237); ++y) {
            for (int x = 553 - left; x < std::min(img.w, 714 - left); ++x) {
                // Alpha up to 8 is tolerated as too faint to disturb the digits.
                if (img.at(x, y).a > 8) ++covered;
            }
        }
        EXPECT_EQ(covered, 0) << path << " covers the score";
    }
    // The high-score heading hides the game-over heading under it.
    const Image& high = image(kGame + "popup_newhighscore.png");
    // Samples every seventh column of row 30 over the full width; a single pixel there that is not
    // fully opaque would let the heading below show through.
    for (int x = 0; x < high.w; x += 7) EXPECT_EQ(high.at(x, 30).a, 255) << x;
}

TEST(GameImages, ConstellationStarsSitUnderTheLetterMoonCentres) {
    const Image& moon = image(kGame + "lettermoons/a.png");
    // Only an even size puts the centre on a pixel corner. With an odd size, halving would round
    // down and the four-pixel check below would be off centre.
    ASSERT_EQ(moon.w % 2, 0);
    ASSERT_EQ(moon.h % 2, 0);
    for (int k = 0; k < 6; ++k) {
        const Image& img = image(kGame + "constellation" + std::to_string(k) + ".png");
        for (int j = 0; j < 8; ++j) {
            // The moon's centre lies on the corner between four pixels.
            const test_layout::StarPoint& star = test_layout::star_points[k][j];
            // A star point is the top-left corner of a letter moon on the screen. Subtracting the
            // constellation's corner turns it into image coordinates, and half a moon leads to the
            // centre. With a 58-pixel moon, a point 100 to the right of that corner gives cx =
            // 129.
            const int cx = star.x - test_layout::constellation_corner.x + moon.w / 2,
                      cy = star.y - test_layout::constellation_corner.y + moon.h / 2;
            // The pixel reads below are unchecked, so a star outside the image must end the test
            // here.
            ASSERT_LT(cx, img.w);
            ASSERT_LT(cy, img.h);
            // Pixels cx - 1 and cx meet at the centre, and likewise cy - 1 and cy, so these
            // offsets name the four pixels that touch it.
            for (const auto& d : {std::pair{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}) {
                const Pixel& p = img.at(cx + d.first, cy + d.second);
                EXPECT_GE(p.a, 240) << "constellation " << k << " star " << j;
                EXPECT_GE(luminance(p), 230) << "constellation " << k << " star " << j;
            }
            // Centred: equal light at equal distances on either side.
            const int r = 4;
            // With r = 4 this compares pixels cx - 5 and cx + 4, whose middles both lie 4.5 pixels
            // from the centre line.
            EXPECT_NEAR(img.at(cx - 1 - r, cy).a, img.at(cx + r, cy).a, 12) << k << "/" << j;
            EXPECT_NEAR(img.at(cx, cy - 1 - r).a, img.at(cx, cy + r).a, 12) << k << "/" << j;
            // A star, not a blot: well dimmer a little way off its rays.
            EXPECT_LT(img.at(cx + 12, cy + 12).a, 160) << k << "/" << j;
        }
    }
}

TEST(GameImages, PlanetsAreDistinctLitFromOneSideWithoutADarkFringe) {
    const std::vector<std::string> planets = numbered("planets/planet", 50, ".png");
    const std::vector<std::string> thumbs = numbered("planet_thumbs/planet", 50, ".png");
    std::vector<std::vector<double>> sigs;
    for (const std::string& p : planets) {
        const Image& img = image(p);
        ASSERT_TRUE(img.alpha_channel) << p;
        EXPECT_EQ(img.at(img.w / 2, img.h / 2).a, 255) << p;
        EXPECT_EQ(img.at(0, 0).a, 0) << p;
        // Lit from the left: the left half of the disc is clearly brighter.
        double left = 0, right = 0;
        int fringe_checked = 0, fringe_dark = 0;
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                const Pixel& q = img.at(x, y);
                (x < img.w / 2 ? left : right) += luminance(q) * q.a / 255.0;
                // Only fully transparent pixels are examined from here on. Their colour matters
                // although they are invisible, because smooth scaling mixes it into the
                // neighbouring rim and black would show as a dark outline.
                if (q.a != 0) continue;
                // A transparent pixel next to visible ones carries the colour of one
                // of them, not black.
                int closest = 256;
                for (const auto& d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + d.first, ny = y + d.second;
                    if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
                    const Pixel& n = img.at(nx, ny);
                    if (n.a == 0) continue;
                    // The difference to one neighbour is that of its worst channel, and the best
                    // neighbour counts. Black beside (90, 120, 200) gives 200 and is a dark
                    // fringe; (80, 110, 190) beside it gives 10 and is fine.
                    closest = std::min(closest, std::max({std::abs(n.r - q.r), std::abs(n.g - q.g),
                                                          std::abs(n.b - q.b)}));
                }
                // 256 is more than any channel can differ, so it still stands only when no
                // neighbour is visible. Such pixels lie away from the rim and are not counted.
                if (closest == 256) continue;
                ++fringe_checked;
                if (closest > 64) ++fringe_dark;
            }
        }
        EXPECT_GT(left, right * 1.3) << p;
        // Without a minimum count, an image with no transparent pixels along its rim would pass
        // the fringe check with nothing examined.
        EXPECT_GT(fringe_checked, 100) << p;
        EXPECT_EQ(fringe_dark, 0) << p << " has a fringe that differs from its rim";
        // Stored in planet order, so an index into the signatures is also the planet's number.
        sigs.push_back(signature(img, 8));
    }
    for (size_t i = 0; i < sigs.size(); ++i) {
        for (size_t j = i + 1; j < sigs.size(); ++j) {
            EXPECT_GT(distance(sigs[i], sigs[j]), 4.0) << planets[i] << " and " << planets[j];
        }
    }
    // Each thumbnail shows its own planet: it is closer to it than to any other.
    for (size_t t = 0; t < thumbs.size(); ++t) {
        // The grid must be 8 here as well, to match the planets' signatures; being relative to the
        // image size, it lets a small thumbnail be compared with a full planet.
        const std::vector<double> sig = signature(image(thumbs[t]), 8);
        size_t best = 0;
        for (size_t i = 1; i < sigs.size(); ++i) {
            // The strict comparison keeps the lower number on a tie, so a thumbnail equally close
            // to two planets matches the first of them.
            if (distance(sig, sigs[i]) < distance(sig, sigs[best])) best = i;
        }
        EXPECT_EQ(best, t) << thumbs[t] << " looks like " << planets[best];
    }
}
