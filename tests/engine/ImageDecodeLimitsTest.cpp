// What the image store refuses to decode: anything but a PNG or JPEG
// stream behind the prefix, and pictures with a side beyond the largest
// the game could use. Both stay unloaded, like any undecodable file.
#include <SDL/SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/MissingImageFile.h"
#include "engine/gfx/Surf.h"
#include "tests/engine/TempDir.h"
#include "tools/common/ImageFile.h"

namespace {

// Gives each test a video mode, a temporary folder and a way to write prefixed image files. The
// record of a missing file is global, so TearDown clears it for the tests that follow.
class ImageDecodeLimits : public testing::Test {
protected:
    test::TempDir dir;

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
    }
    void TearDown() override {
        E2::clear_missing_image_file();
        SDL_Quit();
    }

    // Writes a plain one-colour picture and returns its path. Size and format form the file name,
    // so the cases of one test don't overwrite each other.
    std::string write_image(int w, int h, bool jpeg) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
        cairo_paint(cr);
        cairo_destroy(cr);
        const std::string path =
            dir / (std::to_string(w) + "x" + std::to_string(h) + (jpeg ? ".jpg" : ".png"));
        EXPECT_TRUE(jpeg ? gen::write_prefixed_jpeg(s, path, 90)
                         : gen::write_prefixed_png(s, path, true));
        cairo_surface_destroy(s);
        return path;
    }
};

// Each limit is tried on both sides: max_image_side loads and one pixel more does not. The other
// side stays at 1 or 2 pixels, which keeps the pictures small and shows that the limit applies to
// each side, not to the area.
TEST_F(ImageDecodeLimits, APictureLoadsUpToTheLargestSideAndNoFurther) {
    struct Case {
        int w, h;
        bool jpeg, loads;
    } cases[] = {
        {max_image_side, 1, false, true},     {max_image_side + 1, 1, false, false},
        {1, max_image_side, false, true},     {1, max_image_side + 1, false, false},
        {max_image_side, 2, true, true},      {max_image_side + 1, 2, true, false},
        {2, max_image_side + 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) +
                     (c.jpeg ? " jpeg" : " png"));
        Surf s(write_image(c.w, c.h, c.jpeg), nullptr);
        s.load();
        EXPECT_EQ(s.is_loaded(), c.loads);
        // A refused picture reports a width of 0, not the size read from its header.
        EXPECT_EQ(s.width(), c.loads ? c.w : 0);
        // The file exists, so refusing it must not be recorded as a missing file, which is a
        // different failure.
        EXPECT_FALSE(E2::image_file_missing());
    }
}

TEST_F(ImageDecodeLimits, AnotherFormatBehindThePrefixStaysUnloaded) {
    // SDL_image decodes BMP too; the image files hold only PNG or JPEG.
    SDL_Surface* pixels = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    ASSERT_NE(pixels, nullptr);
    const std::string bmp = dir / "bare.bmp";
    ASSERT_EQ(SDL_SaveBMP(pixels, bmp.c_str()), 0);
    SDL_FreeSurface(pixels);
    const std::string file = dir / "image.png";
    // The BMP stands behind an 8-byte prefix under a .png name, so it is the content and not the
    // extension that gets it refused.
    test::write_file(file, "prefix!!" + test::read_file(bmp));

    Surf s(file, nullptr);
    s.load();
    EXPECT_FALSE(s.is_loaded());
    EXPECT_FALSE(E2::image_file_missing());
}

}  // namespace
