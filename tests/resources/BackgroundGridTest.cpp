// The full-screen JPEG backgrounds are dark, smooth skies, where a JPEG
// easily shows its 8 x 8 blocks (and, with halved chroma, 16 x 16 colour
// blocks) as a faint grid of lines. These checks decode each background as
// the game does and compare the steps between neighbouring pixels that
// straddle a block edge with the steps inside blocks, in the dark, smooth
// parts of the image where the grid shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kContents = E2_BUNDLE_CONTENTS;

std::vector<std::string> background_paths() {
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i) paths.push_back(".i/game/bg/bg" + std::to_string(i) + ".jpg");
    for (const char* n : {"title_bg", "mainmenu_bg", "options_bg", "highscores_bg", "howtoplay_bg",
                          "chooseplayer_bg", "newplayer_bg"})
        paths.push_back(std::string(".i/menu/") + n + ".jpg");
    return paths;
}

std::vector<unsigned char> read_file(const std::string& relative) {
    std::ifstream in(kContents + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rgb {
    int w = 0, h = 0;
    std::vector<float> luma, blue;
};

// Decodes from offset 8 through SDL_image, as the image store does.
bool decode(const std::vector<unsigned char>& bytes, Rgb& out) {
    if (bytes.size() <= 8) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data() + 8, static_cast<int>(bytes.size() - 8));
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return false;
    out.w = s->w;
    out.h = s->h;
    out.luma.resize(static_cast<size_t>(s->w) * s->h);
    out.blue.resize(out.luma.size());
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p =
                static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            Uint32 v = 0;
            for (int k = 0; k < s->format->BytesPerPixel; ++k)
                reinterpret_cast<Uint8*>(&v)[k] = p[k];
            Uint8 r, g, b;
            SDL_GetRGB(v, s->format, &r, &g, &b);
            const size_t i = static_cast<size_t>(y) * s->w + x;
            out.luma[i] = 0.299f * r + 0.587f * g + 0.114f * b;
            out.blue[i] = b;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// Mean step across lines at multiples of `period` over the mean step
// elsewhere, both directions, over pixels whose luma is at most `darkest`
// and whose step is at most 4 levels (stars and cloud edges left out).
// About 1 for an image with no grid.
double edge_ratio(const Rgb& img, const std::vector<float>& channel, int period, float darkest) {
    double on = 0, off = 0;
    long n_on = 0, n_off = 0;
    auto add = [&](float step, bool on_edge) {
        step = std::fabs(step);
        if (step > 4) return;
        if (on_edge) {
            on += step;
            ++n_on;
        } else {
            off += step;
            ++n_off;
        }
    };
    for (int y = 1; y < img.h; ++y) {
        for (int x = 1; x < img.w; ++x) {
            const size_t i = static_cast<size_t>(y) * img.w + x;
            if (img.luma[i] > darkest) continue;
            add(channel[i] - channel[i - 1], x % period == 0);
            add(channel[i] - channel[i - img.w], y % period == 0);
        }
    }
    if (n_on == 0 || n_off == 0 || off == 0) return 0;
    return (on / n_on) / (off / n_off);
}

// Index of the first marker `code` (after the FF byte) past the prefix, or 0.
size_t find_marker(const std::vector<unsigned char>& bytes, unsigned char code) {
    for (size_t i = 8; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
    }
    return 0;
}

TEST(BackgroundGrid, ColourIsStoredAtFullResolution) {
    for (const std::string& path : background_paths()) {
        SCOPED_TRACE(path);
        const std::vector<unsigned char> bytes = read_file(path);
        const size_t sof = find_marker(bytes, 0xC0);
        ASSERT_NE(sof, 0u) << "no baseline frame header";
        ASSERT_LT(sof + 10, bytes.size());
        const int components = bytes[sof + 9];
        ASSERT_EQ(components, 3);
        ASSERT_LT(sof + 10 + 3 * components, bytes.size());
        for (int c = 0; c < components; ++c) {
            // Sampling factors, horizontal in the high nibble: 0x11 is 4:4:4.
            EXPECT_EQ(bytes[sof + 10 + 3 * c + 1], 0x11) << "component " << c;
        }
    }
}

TEST(BackgroundGrid, DarkGradientsShowNoBlockEdges) {
    for (const std::string& path : background_paths()) {
        SCOPED_TRACE(path);
        Rgb img;
        ASSERT_TRUE(decode(read_file(path), img));
        // Files with a visible grid measure 1.6 and more here, clean ones
        // 1.4 to 1.5: the dither grain is blurred a little inside each block
        // even at a high quality, so 1 is out of reach.
        EXPECT_LT(edge_ratio(img, img.luma, 8, 30), 1.55) << "8 x 8 brightness blocks";
        // Halved chroma draws 16 x 16 colour blocks in the blue of the skies:
        // 1.8 and more with them, at most 1.65 without.
        EXPECT_LT(edge_ratio(img, img.blue, 16, 60), 1.73) << "16 x 16 colour blocks";
    }
}

}  // namespace
