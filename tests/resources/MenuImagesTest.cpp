// Checks of the generated .i/menu/ images: the generator's list names every
// file the menus load, each file decodes from offset 8 the way the game
// reads it, and the sizes keep the rules the menu layout depends on.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The build supplies E2_BUNDLE_CONTENTS as a string. This constant must stay above kListFile,
// because namespace-scope objects in one source file are initialised from top to bottom and
// kListFile is built from it.
const std::string kContents = E2_BUNDLE_CONTENTS;
// The generator writes its list beside the bundle, in the build tree.
const std::string kListFile = kContents + "/../../resources/menu_images.txt";

// One image file with its pixels flattened to a single format, so the tests can compare images
// without caring how SDL stored them. A file that could not be read or decoded keeps w and h at 0
// and argb empty, and the tests rely on that to recognise it.
struct Decoded {
    std::vector<unsigned char> bytes;  // the whole file, prefix included
    int w = 0, h = 0;
    bool has_alpha = false;      // the decoded image carries an alpha channel
    std::vector<uint32_t> argb;  // 0xAARRGGBB, alpha 255 where the file has none

    // Rows are stored one after another without padding, hence y * w + x. There is no bounds
    // check, so callers first establish that the image is not empty or loop within w and h.
    unsigned alpha(int x, int y) const { return argb[y * w + x] >> 24; }
    // The strongest of red, green and blue, used as a brightness measure that does not depend on
    // hue: pure blue 0x0000FF counts as 255, just as white does.
    unsigned max_channel(int x, int y) const {
        const uint32_t p = argb[y * w + x];
        return std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
    }
};

// Decodes as the game's image store does: skip the 8-byte prefix, let
// SDL_image detect PNG or JPEG by signature.
Decoded decode(const std::string& relative) {
    Decoded d;
    std::ifstream in(kContents + "/" + relative, std::ios::binary);
    d.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file with nothing after its prefix has no image to decode, and the subtraction below would
    // otherwise hand SDL a length of 0 or a wrapped one. The bytes read so far are still returned.
    if (d.bytes.size() <= 8) return d;
    // The stream reads straight from d.bytes without copying, so the vector must not change until
    // the load is done.
    SDL_RWops* rw = SDL_RWFromConstMem(d.bytes.data() + 8, static_cast<int>(d.bytes.size() - 8));
    // The 1 makes SDL_image close the stream itself, whether or not the load succeeds.
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return d;
    d.w = s->w;
    d.h = s->h;
    d.has_alpha = s->format->Amask != 0;
    // SDL requires the lock before pixels are touched on surfaces that need it, and it pairs with
    // the unlock after the loops.
    SDL_LockSurface(s);
    d.argb.resize(static_cast<size_t>(d.w) * d.h);
    for (int y = 0; y < d.h; ++y) {
        for (int x = 0; x < d.w; ++x) {
            // Rows are stepped by pitch rather than w times the pixel size, because SDL may pad
            // each row.
            const Uint8* p =
                static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            Uint32 v = 0;
            // Copying byte by byte handles 1, 3 and 4 byte pixels alike and avoids a misaligned
            // 32-bit read. On a little-endian machine the bytes land in the low end of v, where
            // SDL_GetRGBA expects them.
            std::copy(p, p + s->format->BytesPerPixel, reinterpret_cast<Uint8*>(&v));
            Uint8 r, g, b, a;
            SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
            if (!d.has_alpha) a = 255;
            d.argb[y * d.w + x] = Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | b;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return d;
}

const std::string kMenu = ".i/menu/";

// Starts with "a" and puts all single characters before the named punctuation. The baseline test
// takes its reference row from the first letter it meets, so this order matters there.
std::vector<std::string> glyph_names() {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string(1, c));
    for (const char* n : {"comma", "exclamationmark", "period", "hyphen", "questionmark", "colon"})
        names.push_back(n);
    return names;
}

// Turns "a" into ".i/menu/glyphs/menu_a.png" and "comma" into ".i/menu/glyphs/menu_comma.png".
std::string glyph(const std::string& name) { return kMenu + "glyphs/menu_" + name + ".png"; }

// Every file the menu screens, dialogs, pointer and font load.
std::set<std::string> expected_paths() {
    std::set<std::string> paths;
    for (const char* n : {"cursor_normal", "cursor_click", "splashlogo", "clicktobegin", "loading",
                          "menu_glow", "changeplayer_over", "popup_quit_bg", "popup_glow",
                          "popup_deleteplayer_bg", "popup_typename_bg", "cursor", "checkbox",
                          "slider", "player_up", "player_over", "createdelete_glow"})
        paths.insert(kMenu + n + ".png");
    for (const char* n : {"title_bg", "mainmenu_bg", "options_bg", "highscores_bg", "howtoplay_bg",
                          "chooseplayer_bg", "newplayer_bg"})
        paths.insert(kMenu + n + ".jpg");
    for (const char* stem : {"play", "options", "highscores", "help", "quit", "popup_quit",
                             "popup_cancel", "popup_delete", "mainmenu", "create"})
        for (const char* st : {"_up", "_over", "_down"}) paths.insert(kMenu + stem + st + ".png");
    // These three have a fourth, disabled picture, so they are kept apart from the stems with
    // three states.
    for (const char* stem : {"popup_enter", "delete", "continue"})
        for (const char* st : {"_up", "_over", "_down", "_off"})
            paths.insert(kMenu + stem + st + ".png");
    for (const std::string& g : glyph_names()) paths.insert(glyph(g));
    return paths;
}

// Shares one decoded copy of the images among the tests. The suite setup reads the generator's
// list and decodes each path in it; the tests then look images up by path and only read them. A
// path absent from the list yields an empty image, so a lookup never fails by itself and the size
// or pixel checks report the gap.
class MenuImages : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the files are decoded once and not per test. If
    // the list cannot be opened, both containers stay empty.
    static void SetUpTestSuite() {
        std::ifstream list(kListFile);
        for (std::string line; std::getline(list, line);) listed().push_back(line);
        for (const std::string& p : listed()) images()[p] = decode(p);
    }
    // Keeps the list's order and any repeats, which the duplicate check needs. The map below would
    // hide a repeat, since the same path lands on the same key.
    static std::vector<std::string>& listed() {
        static std::vector<std::string> v;
        return v;
    }
    static std::map<std::string, Decoded>& images() {
        static std::map<std::string, Decoded> m;
        return m;
    }
    static const Decoded& image(const std::string& path) {
        // A single static object, so the returned reference stays valid after the call.
        static const Decoded missing;
        auto it = images().find(path);
        return it == images().end() ? missing : it->second;
    }
    static const Decoded& menu(const std::string& name) { return image(kMenu + name + ".png"); }
};

TEST_F(MenuImages, ListNamesEveryMenuFileOnce) {
    const std::set<std::string> expected = expected_paths();
    // 17 single PNGs, 7 JPEGs, 10 stems with 3 states, 3 stems with 4 states and 42 glyphs: 17 + 7
    // + 30 + 12 + 42 = 108. Adding a menu file means changing this number too.
    ASSERT_EQ(expected.size(), 108u);
    // The set drops repeats, so it is smaller than the list exactly when some path occurs twice.
    const std::set<std::string> got(listed().begin(), listed().end());
    EXPECT_EQ(got.size(), listed().size()) << "a path is listed twice";
    std::vector<std::string> missing, extra;
    // set_difference needs sorted input, which both sets provide.
    std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(),
                        std::back_inserter(missing));
    std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << "not generated: " << (missing.empty() ? "" : missing[0]);
    EXPECT_TRUE(extra.empty()) << "not loaded by the game: " << (extra.empty() ? "" : extra[0]);
}

TEST_F(MenuImages, EveryFileDecodesFromOffsetEightAsItsKind) {
    // Without this an empty list would pass, as the loop would have nothing to check.
    ASSERT_FALSE(listed().empty());
    const unsigned char png_sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const std::string& path : listed()) {
        SCOPED_TRACE(path);
        const Decoded& d = image(path);
        ASSERT_GT(d.bytes.size(), 16u);
        EXPECT_GT(d.w, 0);
        EXPECT_GT(d.h, 0);
        const unsigned char* body = d.bytes.data() + 8;
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
            EXPECT_TRUE(std::equal(png_sig, png_sig + 8, body));
        } else {
            // Baseline JFIF: SOI, then the APP0 "JFIF" segment, and a SOF0
            // frame rather than a progressive one.
            ASSERT_EQ(body[0], 0xFF);
            ASSERT_EQ(body[1], 0xD8);
            EXPECT_EQ(body[3], 0xE0);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(body) + 6, 4), "JFIF");
            bool sof0 = false, progressive = false;
            // The index starts at 8 to step over the prefix and stops one short of the end because
            // each step also looks at the following byte. In JPEG scan data a literal 0xFF is
            // followed by a stuffed zero, so the compressed pixels cannot imitate a frame marker.
            for (size_t i = 8; i + 1 < d.bytes.size(); ++i) {
                if (d.bytes[i] != 0xFF) continue;
                sof0 = sof0 || d.bytes[i + 1] == 0xC0;
                progressive = progressive || d.bytes[i + 1] == 0xC2;
            }
            EXPECT_TRUE(sof0);
            EXPECT_FALSE(progressive);
        }
    }
}

TEST_F(MenuImages, FullScreenBackgroundsAreOpaqueAndScreenSized) {
    for (const char* n : {"title_bg", "mainmenu_bg", "options_bg", "highscores_bg", "howtoplay_bg",
                          "chooseplayer_bg", "newplayer_bg"}) {
        SCOPED_TRACE(n);
        const Decoded& d = image(kMenu + n + ".jpg");
        EXPECT_EQ(d.w, 1024);
        EXPECT_EQ(d.h, 768);
        EXPECT_FALSE(d.has_alpha);
    }
}

// A glow is added at its button's corner at the glow's own size, so every
// button sharing it must be exactly its size.
TEST_F(MenuImages, EveryButtonSetIsTheSizeOfItsGlow) {
    // A glow may take two rows, because with_off applies to the whole row: "continue" has a
    // disabled picture while the other menu_glow buttons do not.
    const struct {
        const char* glow;
        std::vector<std::string> stems;
        bool with_off;
    } groups[] = {
        {"menu_glow", {"play", "options", "highscores", "help", "quit", "mainmenu"}, false},
        {"menu_glow", {"continue"}, true},
        {"popup_glow", {"popup_quit", "popup_cancel", "popup_delete"}, false},
        {"createdelete_glow", {"create"}, false},
        {"createdelete_glow", {"delete"}, true},
    };
    for (const auto& g : groups) {
        const Decoded& glow = menu(g.glow);
        // A missing glow and a missing button would both be 0 wide and compare equal, so the glow
        // must be known to exist first.
        ASSERT_GT(glow.w, 0) << g.glow;
        for (const std::string& stem : g.stems) {
            std::vector<std::string> states = {"_up", "_over", "_down"};
            if (g.with_off) states.push_back("_off");
            for (const std::string& st : states) {
                SCOPED_TRACE(stem + st);
                const Decoded& b = menu(stem + st);
                EXPECT_EQ(b.w, glow.w);
                EXPECT_EQ(b.h, glow.h);
            }
        }
    }
    // player_over is laid over the plate as a glow is over a button. The plate's own size is
    // pinned in SizesFitTheMenuLayout.
    const Decoded& plate = menu("player_up");
    EXPECT_EQ(menu("player_over").w, plate.w);
    EXPECT_EQ(menu("player_over").h, plate.h);
}

TEST_F(MenuImages, SizesFitTheMenuLayout) {
    // Bounds are inclusive, and equal ones demand an exact size. Centring fixes many of them on
    // the 1024 x 768 screen: 313 + 398 / 2 = 512, 362 + 300 / 2 = 512, and for the panels 120 +
    // 784 / 2 = 512 and 162 + 444 / 2 = 384. Each minimum is at least 1, so a missing image fails
    // too.
    const struct {
        const char* name;
        int min_w, max_w, min_h, max_h;
        const char* why;
    } rules[] = {
        {"play_up", 398, 398, 65, 98, "centred at x 313; particles need 64 px; 670 + h <= 768"},
        {"popup_glow", 300, 300, 1, 140, "popup buttons centred at x 362, inside the panel"},
        {"popup_enter_up", 300, 300, 1, 140, "the enter button stands in the popup slot"},
        {"popup_quit_bg", 784, 784, 444, 444, "panels at (120, 162) are centred"},
        {"popup_deleteplayer_bg", 784, 784, 444, 444, "panels at (120, 162) are centred"},
        {"popup_typename_bg", 784, 784, 444, 444, "panels at (120, 162) are centred"},
        {"create_up", 1, 198, 1, 101, "right of the plate, rows 101 apart"},
        {"player_up", 777 - 41, 826 - 41, 1, 101,
         "from x 41 past the score's end at 777, "
         "short of the create button at 826"},
        {"checkbox", 1, 40, 1, 40, "inside the 238 x 40 and 256 x 40 click areas"},
        {"slider", 21, 21, 36, 36, "300-wide track minus 279 px of travel, 36 high"},
        {"loading", 398, 398, 1, 117, "centred at x 313, above the screen's bottom"},
        {"clicktobegin", 398, 398, 1, 117, "takes the loading image's place"},
        {"changeplayer_over", 1024, 1024, 65, 80, "covers the welcome line to the bottom"},
        {"splashlogo", 400, 400, 400, 400, "centred at (312, 184)"},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(std::string(r.name) + ": " + r.why);
        const Decoded& d = menu(r.name);
        EXPECT_GE(d.w, r.min_w);
        EXPECT_LE(d.w, r.max_w);
        EXPECT_GE(d.h, r.min_h);
        EXPECT_LE(d.h, r.max_h);
    }
    EXPECT_EQ(menu("clicktobegin").h, menu("loading").h);
    EXPECT_EQ(menu("cursor_click").w, menu("cursor_normal").w);
    EXPECT_EQ(menu("cursor_click").h, menu("cursor_normal").h);
    // The text cursor's top is at 322, the typed glyphs' top at 334.
    EXPECT_GE(322 + menu("cursor").h, 334 + image(glyph("a")).h);
}

TEST_F(MenuImages, GlyphsShareOneHeightAndBaseline) {
    const int height = image(glyph("a")).h;
    ASSERT_GT(height, 0);
    EXPECT_LE(height, 38) << "high-score rows stand 38 px apart";
    // Letters that sit on the baseline end their ink on one row.
    int baseline_row = -1;
    for (const std::string& g : glyph_names()) {
        SCOPED_TRACE(g);
        const Decoded& d = image(glyph(g));
        EXPECT_EQ(d.h, height);
        EXPECT_GT(d.w, 6) << "the -6 spacing needs a positive advance";
        // Drawn untinted on dark space: the baked colour must be light.
        unsigned ink = 0;
        // Only fully opaque pixels count, so blended edge pixels cannot decide the glyph's colour.
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x)
                if (d.alpha(x, y) == 255) ink = std::max(ink, d.max_channel(x, y));
        EXPECT_GE(ink, 200u);
        // Named punctuation and letters with descenders leave here, after the height, width and
        // colour checks but before the baseline one.
        if (g.size() != 1 || std::string("gjpqy").find(g) != std::string::npos) continue;
        if (std::string("abdefhiklmnorstuvwxz0123456789").find(g) == std::string::npos) continue;
        int lowest = -1;
        // Rows are scanned downwards, so the last hit is the lowest. Asking for half strength in
        // both alpha and colour ignores faint smoothing and dark pixels under the letter.
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x)
                if (d.alpha(x, y) >= 128 && d.max_channel(x, y) >= 128) lowest = y;
        // The first glyph to get here sets the reference row, and later ones may differ by one
        // pixel, which leaves room for round letters that dip slightly.
        if (baseline_row < 0) baseline_row = lowest;
        EXPECT_NEAR(lowest, baseline_row, 1);
    }
}

TEST_F(MenuImages, LongestWelcomeLineFitsOnScreen) {
    // "Welcome, " + a 14-character name + "! If this is not you, click here.",
    // laid out with an advance of width - 6 and a space of width(i) - 6.
    auto advance = [&](char c) {
        if (c == ' ') return image(glyph("i")).w - 6;
        const std::map<char, std::string> named = {
            {',', "comma"}, {'!', "exclamationmark"}, {'.', "period"}};
        const auto it = named.find(c);
        return image(glyph(it == named.end() ? std::string(1, c) : it->second)).w - 6;
    };
    int widest = 0;
    for (char c = 'a'; c <= 'z'; ++c) widest = std::max(widest, advance(c));
    // The worst name is 14 copies of the widest letter. With the 42 fixed characters the line has
    // 56, so the average advance can be at most about 18 px.
    int total = 14 * widest;
    for (char c : std::string("welcome, ! if this is not you, click here.")) total += advance(c);
    EXPECT_GT(image(glyph("i")).w - 6, 0) << "the word space";
    EXPECT_LE(total, 1024);
}

TEST_F(MenuImages, PointerHotSpotIsTheTopLeftPixel) {
    for (const char* n : {"cursor_normal", "cursor_click"}) {
        SCOPED_TRACE(n);
        const Decoded& d = menu(n);
        ASSERT_GT(d.w, 0);
        EXPECT_GE(d.alpha(0, 0), 128u) << "the tip must be on the hot spot";
        // The far ends of the top row and left column must be clear, so the picture tapers to its
        // tip instead of filling a block.
        EXPECT_EQ(d.alpha(d.w - 1, 0), 0u);
        EXPECT_EQ(d.alpha(0, d.h - 1), 0u);
    }
}

// Additive images add colour x alpha: bright colour where light is wanted,
// alpha falling to nothing at the edges so no rectangle shows.
TEST_F(MenuImages, GlowsAreBrightLightFadingToNothing) {
    for (const char* n : {"menu_glow", "popup_glow", "createdelete_glow", "player_over"}) {
        SCOPED_TRACE(n);
        const Decoded& d = menu(n);
        ASSERT_GT(d.w, 0);
        // decode reports alpha 255 throughout for an image without an alpha channel, so such a
        // file would also fail the edge limit below.
        EXPECT_TRUE(d.has_alpha);
        unsigned edge = 0, peak = 0, peak_colour = 0;
        for (int y = 0; y < d.h; ++y) {
            for (int x = 0; x < d.w; ++x) {
                const bool border = x == 0 || y == 0 || x == d.w - 1 || y == d.h - 1;
                const unsigned a = d.alpha(x, y);
                if (border) edge = std::max(edge, a);
                // The comparison is strict, so the colour comes from the first pixel, in row
                // order, that reaches the highest alpha.
                if (a > peak) {
                    peak = a;
                    peak_colour = d.max_channel(x, y);
                }
            }
        }
        // At alpha 40 even pure white adds only 40 of 255 to a channel, so the image's outline
        // stays faint.
        EXPECT_LE(edge, 40u);
        EXPECT_GE(peak, 160u);
        EXPECT_GE(peak_colour, 200u);
    }
}

TEST_F(MenuImages, AlphaImagesHaveTransparentSurroundings) {
    for (const std::string& path : listed()) {
        if (path.compare(path.size() - 4, 4, ".png") != 0) continue;
        SCOPED_TRACE(path);
        const Decoded& d = image(path);
        ASSERT_GT(d.w, 0);
        ASSERT_TRUE(d.has_alpha);
        unsigned lowest = 255, highest = 0;
        for (uint32_t p : d.argb) {
            lowest = std::min(lowest, p >> 24);
            highest = std::max(highest, p >> 24);
        }
        EXPECT_EQ(lowest, 0u);
        // The bar is below 255 so that translucent images pass as well; the glows, for one, need
        // only peak at 160.
        EXPECT_GE(highest, 150u);
    }
}

// Average difference per channel, alpha included, on a scale of 0 to 255. Images of different
// sizes, or empty ones, give 0, which the caller's minimum turns into a failure instead of an
// out-of-range read.
double mean_difference(const Decoded& a, const Decoded& b) {
    if (a.argb.size() != b.argb.size() || a.argb.empty()) return 0;
    double sum = 0;
    // Channels are converted to int before subtracting, since unsigned values would wrap when b is
    // the larger.
    for (size_t i = 0; i < a.argb.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            sum += std::abs(int((a.argb[i] >> shift) & 0xFF) - int((b.argb[i] >> shift) & 0xFF));
    return sum / (a.argb.size() * 4);
}

TEST_F(MenuImages, ButtonStatesLookDistinct) {
    for (const char* stem :
         {"play", "options", "highscores", "help", "quit", "mainmenu", "continue", "popup_quit",
          "popup_cancel", "popup_delete", "popup_enter", "create", "delete"}) {
        std::vector<std::string> states = {"_up", "_over", "_down"};
        // The disabled state joins in only where its image was decoded, so one list of stems
        // serves both kinds of button.
        if (!menu(std::string(stem) + "_off").argb.empty()) states.push_back("_off");
        for (size_t i = 0; i < states.size(); ++i) {
            for (size_t j = i + 1; j < states.size(); ++j) {
                SCOPED_TRACE(std::string(stem) + states[i] + " vs " + states[j]);
                // Each pair is compared once: 3 pairs for three states, 6 for four. A mean of 4.0
                // is reached, for example, when one of the four channels shifts by 16 over the
                // whole image.
                EXPECT_GE(mean_difference(menu(stem + states[i]), menu(stem + states[j])), 4.0);
            }
        }
    }
}

}  // namespace
