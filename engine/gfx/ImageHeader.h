// The format and size of the PNG or JPEG stream that an image file holds
// after its prefix, read from the stream's header alone. The image store
// looks at it before decoding, so that a damaged or hostile header cannot
// make a decoder allocate for a picture far larger than the file.
#pragma once

#include <SDL/SDL.h>

enum class ImageFormat { none, png, jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::none;
    int width = 0;
    int height = 0;
};

// No side of any picture of the game comes near this; 4096 x 4096 pixels
// take 64 MB in the display's format.
constexpr int max_image_side = 4096;

// Reads from the stream's position and returns it there. Format none when
// neither signature is there, or the header that gives the size is cut
// short or missing; the size as the header says, unchecked, otherwise.
ImageHeader read_image_header(SDL_RWops* rw);
