/*
 * Checks the image store: one lasting handle per path, with pixels that come and go behind it.
 * Image files are written through cairo into a scratch folder, then loaded at once, one per call
 * from the pending list, or again after an unload. Most tests use a SurfCache of their own; the
 * last one needs the global store. Loading converts to the display format, so a video mode has to
 * be set first. The note of a missing image file and the ZoomCache are process-wide and are
 * cleared between tests.
 */
#include <SDL/SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gfx/MissingImageFile.h"
#include "engine/gfx/SurfCache.h"
#include "engine/gfx/ZoomCache.h"
#include "engine/sprites/ParticleImages.h"
#include "tools/common/ImageFile.h"

namespace {

// A 32-bit dummy screen (the image store converts to the display format)
// and a scratch folder of image files.
class ImageStore : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/e2-surfcache-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The note of a missing file is global, and only its first path is kept, so one left by an
        // earlier test would hide this test's own.
        E2::clear_missing_image_file();
    }

    void TearDown() override {
        // Scaled copies outlive the test's own cache, so they are dropped here, while SDL is still
        // running.
        ZoomCache::instance().clear();
        E2::clear_missing_image_file();
        std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        SDL_Quit();
    }

    // Writes a w x h image of one colour with the 8-byte prefix.
    std::string write_image(const std::string& name, int w, int h, double r, double g, double b,
                            double a = 1.0, bool jpeg = false) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        // Stores the colour and alpha as given instead of blending them over what is there.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_paint(cr);
        cairo_destroy(cr);
        // The name may contain a subfolder, but that folder must already exist.
        const std::string path = dir + "/" + name;
        const bool ok =
            jpeg ? gen::write_prefixed_jpeg(s, path, 100) : gen::write_prefixed_png(s, path);
        cairo_surface_destroy(s);
        // The function returns a value, so an ASSERT, which returns nothing on failure, would not
        // compile here.
        EXPECT_TRUE(ok) << path;
        return path;
    }

    static std::vector<char> read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // The empty braces make the end-of-stream iterator. A file that can't be opened gives an
        // empty vector.
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }
    static void write_file(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Works only for surfaces with 4 bytes per pixel. Rows are found by pitch, since they can be
    // longer than the width.
    static void pixel_at(SDL_Surface* s, int x, int y, Uint8& r, Uint8& g, Uint8& b, Uint8& a) {
        const Uint32 v =
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    }
};

TEST_F(ImageStore, SamePathGivesSameHandleAndUnloadedReadsZero) {
    SurfCache cache;
    Surf* a = cache.get(dir + "/a.png");
    // All the ways of asking for a path give the same handle, so callers may keep the pointer and
    // compare it.
    EXPECT_EQ(cache.get(dir + "/a.png"), a);
    EXPECT_EQ(cache.get_deferred(dir + "/a.png"), a);
    EXPECT_EQ(a->path, dir + "/a.png");
    EXPECT_FALSE(a->is_loaded());
    EXPECT_EQ(a->width(), 0);
    EXPECT_EQ(a->height(), 0);
    EXPECT_FALSE(Surf::is_loaded(nullptr));
    // A plain get never touches the file, even when it is missing.
    EXPECT_FALSE(E2::image_file_missing());
}

TEST_F(ImageStore, LoadsPastThePrefixIntoTheDisplayFormatWithAlpha) {
    struct Case {
        const char* name;
        bool jpeg;
    } cases[] = {{"red.png", false}, {"red.jpg", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_image(c.name, 5, 3, 1.0, 0.0, 0.0, 1.0, c.jpeg);
        // The prefix is never read: make it look like the start of a PNG.
        std::vector<char> bytes = read_file(path);
        // The PNG signature goes in front of the JPEG too. A loader that looked at the file from
        // byte 0 would take it for the wrong type or fail.
        const char fake[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
        std::copy(fake, fake + 8, bytes.begin());
        write_file(path, bytes);

        SurfCache cache;
        Surf* s = cache.get_loaded(path);
        ASSERT_TRUE(s->is_loaded());
        EXPECT_TRUE(Surf::is_loaded(s));
        EXPECT_EQ(s->width(), 5);
        EXPECT_EQ(s->height(), 3);
        EXPECT_EQ(s->surface->format->BytesPerPixel, 4);
        // Checked apart from the pixel, because SDL_GetRGBA also returns an alpha of 255 for
        // formats that have no alpha.
        EXPECT_NE(s->surface->format->Amask, 0u);
        Uint8 r, g, b, a;
        // The last pixel of the 5 x 3 image, so a wrong row length or a cut-off decode shows up.
        pixel_at(s->surface, 4, 2, r, g, b, a);
        // The limits leave room for JPEG, which does not keep colours exactly.
        EXPECT_GE(r, 250);
        EXPECT_LE(g, 5);
        EXPECT_LE(b, 5);
        EXPECT_EQ(a, 255);
    }
}

TEST_F(ImageStore, BareImageWithoutPrefixStaysUnloaded) {
    const std::string path = write_image("bare.png", 4, 4, 0, 1, 0);
    std::vector<char> bytes = read_file(path);
    // What remains is a valid plain PNG, but the loader still skips 8 bytes, which are now its
    // signature.
    bytes.erase(bytes.begin(), bytes.begin() + 8);
    write_file(path, bytes);
    SurfCache cache;
    Surf* s = cache.get_loaded(path);
    EXPECT_FALSE(s->is_loaded());
    EXPECT_EQ(s->width(), 0);
    // It was found, just not decodable: not a missing file.
    EXPECT_FALSE(E2::image_file_missing());
}

TEST_F(ImageStore, WithoutVideoModeStaysUnloadedAndALaterLoadTriesAgain) {
    const std::string path = write_image("later.png", 4, 2, 0, 0, 1);
    SDL_Quit();
    // Starts SDL without video, so there is no display format to convert to.
    ASSERT_EQ(SDL_Init(0), 0);
    SurfCache cache;
    Surf* s = cache.get_loaded(path);
    EXPECT_FALSE(s->is_loaded());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr);
    // The failed attempt is not remembered: the same handle loads once a video mode exists.
    s->load();
    EXPECT_TRUE(s->is_loaded());
    EXPECT_EQ(s->width(), 4);
}

TEST_F(ImageStore, MissingFileIsNamedOnStderrAndRaisesTheFlag) {
    SurfCache cache;
    const std::string first = dir + "/nowhere/first.png";
    const std::string second = dir + "/second.png";
    testing::internal::CaptureStderr();
    // Misses one file through get_loaded and one through load on a plain handle; both ways must
    // report it.
    Surf* s = cache.get_loaded(first);
    cache.get(second)->load();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s->is_loaded());
    EXPECT_TRUE(E2::image_file_missing());
    // The note keeps the first missing path, while stderr names both.
    EXPECT_EQ(E2::missing_image_file(), first);
    EXPECT_NE(err.find(first), std::string::npos) << err;
    EXPECT_NE(err.find(second), std::string::npos) << err;
    E2::clear_missing_image_file();
    EXPECT_FALSE(E2::image_file_missing());
    EXPECT_EQ(E2::missing_image_file(), "");
}

TEST_F(ImageStore, GetLoadedReturnsAnExistingHandleUnchanged) {
    const std::string path = write_image("x.png", 2, 2, 1, 1, 1);
    SurfCache cache;
    Surf* s = cache.get(path);
    // get_loaded loads only when it creates the handle. One that exists already comes back as it
    // is, even if it has no pixels.
    EXPECT_EQ(cache.get_loaded(path), s);
    EXPECT_FALSE(s->is_loaded());
    s->load();
    ASSERT_TRUE(s->is_loaded());
    SDL_Surface* pixels = s->surface;
    s->load();  // already loaded: the same pixels
    EXPECT_EQ(s->surface, pixels);
    EXPECT_EQ(cache.get_loaded(path), s);
    EXPECT_EQ(s->surface, pixels);
}

TEST_F(ImageStore, PendingImagesLoadOnePerCallInByteOrder) {
    const std::string a = write_image("A.png", 1, 1, 1, 0, 0);
    const std::string b = write_image("B.png", 2, 1, 1, 0, 0);
    const std::string c = write_image("a.png", 3, 1, 1, 0, 0);  // 'a' sorts after 'B'
    SurfCache cache;
    EXPECT_FALSE(cache.has_pending());
    // Asked for in the order B, A, a, so that loading in request order would fail the table below.
    Surf* sb = cache.get_deferred(b);
    Surf* sa = cache.get_deferred(a);
    Surf* sc = cache.get_deferred(c);
    // Asking twice does not queue twice: three calls are enough to empty the list.
    EXPECT_EQ(cache.get_deferred(b), sb);
    EXPECT_TRUE(cache.has_pending());
    EXPECT_FALSE(sa->is_loaded() || sb->is_loaded() || sc->is_loaded());

    // One row per call, with columns for A, B and a.
    const bool expected[3][3] = {{true, false, false}, {true, true, false}, {true, true, true}};
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        EXPECT_TRUE(cache.has_pending());
        cache.load_next_pending();
        EXPECT_EQ(sa->is_loaded(), expected[call][0]);
        EXPECT_EQ(sb->is_loaded(), expected[call][1]);
        EXPECT_EQ(sc->is_loaded(), expected[call][2]);
    }
    EXPECT_FALSE(cache.has_pending());
    // With nothing pending the call does nothing.
    cache.load_next_pending();
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.paths(), (std::vector<std::string>{a, b, c}));
}

TEST_F(ImageStore, PendingPathThatIsAlreadyLoadedIsJustDropped) {
    const std::string a = write_image("a.png", 1, 1, 1, 0, 0);
    SurfCache cache;
    Surf* s = cache.get_loaded(a);
    SDL_Surface* pixels = s->surface;
    cache.get_deferred(a);
    cache.load_next_pending();
    EXPECT_FALSE(cache.has_pending());
    // The same pixel pointer shows that the pending entry went away without a second decode.
    EXPECT_EQ(s->surface, pixels);
}

TEST_F(ImageStore, UnloadAllKeepsHandlesAndReloadBringsBackExactlyTheLoadedOnes) {
    const std::string a = write_image("a.png", 4, 4, 1, 0, 0);
    const std::string b = write_image("b.png", 4, 4, 0, 1, 0);
    const std::string c = write_image("c.png", 4, 4, 0, 0, 1);
    SurfCache cache;
    Surf* sa = cache.get_loaded(a);
    // Only a handle, never loaded, so the reload must leave it alone.
    Surf* sb = cache.get(b);
    Surf* sc = cache.get_loaded(c);
    // Makes a scaled copy from these pixels. Unloading has to drop such copies along with the
    // surface they came from.
    ASSERT_NE(ZoomCache::instance().get(sa->surface, 2048), nullptr);
    // Must come before unload_all, since it records what is loaded at that moment.
    cache.remember_loaded();
    cache.unload_all();
    EXPECT_EQ(ZoomCache::instance().size(), 0u);
    for (Surf* s : {sa, sb, sc}) EXPECT_FALSE(s->is_loaded()) << s->path;
    // The handles survive the unload, so pointers held elsewhere stay good and get their pixels
    // back on reload.
    EXPECT_EQ(cache.get(a), sa);
    EXPECT_EQ(cache.get(c), sc);

    cache.reload_remembered();
    EXPECT_TRUE(sa->is_loaded());
    EXPECT_FALSE(sb->is_loaded());
    EXPECT_TRUE(sc->is_loaded());
    // The list is consumed: a second reload after another unload brings back nothing.
    cache.unload_all();
    cache.reload_remembered();
    EXPECT_FALSE(sa->is_loaded() || sc->is_loaded());
}

TEST_F(ImageStore, ReloadTakesTheRememberedPathsInDescendingOrder) {
    const std::string a = write_image("a.png", 1, 1, 1, 0, 0);
    const std::string b = write_image("b.png", 1, 1, 1, 0, 0);
    SurfCache cache;
    cache.get_loaded(a);
    cache.get_loaded(b);
    cache.remember_loaded();
    cache.unload_all();
    // With the files gone the order shows in which one is missed first.
    ASSERT_EQ(std::remove(a.c_str()), 0);
    ASSERT_EQ(std::remove(b.c_str()), 0);
    testing::internal::CaptureStderr();
    cache.reload_remembered();
    const std::string err = testing::internal::GetCapturedStderr();
    // Only the first miss is kept in the note, so b here means that b was tried before a.
    EXPECT_EQ(E2::missing_image_file(), b);
    EXPECT_LT(err.find(b), err.find(a)) << err;
}

// The particle images are ordinary entries of the global store: its unload
// and reload around a change of video mode take them along, loaded or not.
TEST_F(ImageStore, ParticleImagesFollowTheGlobalUnloadAndReload) {
    SurfCache& global = SurfCache::instance();
    load_particle_images();
    for (int i = 0; i < kParticleImageCount; ++i) {
        ASSERT_NE(particle_images[i], nullptr);
        EXPECT_EQ(particle_images[i]->path, ".i/game/particles/p" + std::to_string(i) + ".png");
        EXPECT_EQ(global.get(particle_images[i]->path), particle_images[i]);
    }
    // The particle images are only queued so far, which is why p3 is loaded by hand below.
    EXPECT_TRUE(global.has_pending());

    // p3 exists and is loaded; the other files do not exist here.
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "/.i/game/particles'").c_str()), 0);
    write_image(".i/game/particles/p3.png", 2, 2, 1, 1, 1);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // The particle paths are relative, so the process has to stand in the scratch folder while
    // they load. Until the way back there are no checks in between: an ASSERT that failed would
    // return and leave later tests in the wrong folder. Results are kept in variables instead.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    particle_images[3]->load();
    const bool loaded = particle_images[3]->is_loaded();
    global.remember_loaded();
    global.unload_all();
    const bool unloaded = !particle_images[3]->is_loaded();
    global.reload_remembered();
    ASSERT_EQ(chdir(here), 0);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(particle_images[3]->is_loaded());
    EXPECT_FALSE(particle_images[4]->is_loaded());
    // Had the reload also tried the images that were never loaded, their absent files would have
    // raised the flag.
    EXPECT_FALSE(E2::image_file_missing());  // only the loaded one was reloaded
    // The global store outlives the test, so its pixels are let go before TearDown shuts SDL down.
    global.unload_all();
}

}  // namespace
