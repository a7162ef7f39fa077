// The image files of one button, as the screens' layout tables list them.
#pragma once

class ButtonSprite;
class SurfCache;

struct ButtonImages {
    const char* up;
    const char* over;
    const char* down;
    const char* off;   // null: the button is never disabled
    const char* glow;  // null: no glow, and so no hover sound
};

// Fetches every file as a preloading request (the title screen loads them
// all at start-up and they stay loaded) and shows the up picture.
void fetch_button_images(SurfCache& cache, ButtonSprite& button, const ButtonImages& files);
// As fetch_button_images, but plain requests: the screen loads the images
// on entering and releases them on leaving.
void fetch_plain_button_images(SurfCache& cache, ButtonSprite& button, const ButtonImages& files);
// The state images and the glow that the button was given.
void load_button_images(ButtonSprite& button);
void unload_button_images(ButtonSprite& button);
