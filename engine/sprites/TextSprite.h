// A string drawn glyph by glyph in a bitmap font, aligned on its position;
// optionally an editable one-line field with a blinking cursor.
#pragma once

#include <string>

#include "engine/sprites/BlinkSprite.h"
#include "engine/sprites/Sprite.h"

class Font;

class TextSprite : public Sprite {
public:
    enum Alignment { left = 0, right = 1, centre = 2 };

    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;
    // Typing into an editable field; never passes mouse events on.
    bool proc_event(const SDL_Event& event) override;

    virtual bool is_editable() { return editable != 0; }
    virtual void set_editable(bool e) { editable = e ? 1 : 0; }

    std::string& text() { return text_; }
    const std::string& text() const { return text_; }
    int scaled(int n) const;

    Font* font = nullptr;  // not owned
    int alignment = left;
    int editable = 0;
    BlinkSprite cursor;
    Uint32 max_length = 0xFFFFFFFFu;
    float scale = 1.0f;

private:
    // Each returns the pen x after the text.
    int layout_left();
    int layout_right();
    int layout_centre();
    void queue_glyph(Surf* glyph, int gx, int gy, bool scaled_size);
    void place_and_draw_cursor(int cx, SDL_Surface* screen);
    int advance_of(unsigned char c) const;

    std::string text_;
};

// The decimal text of an integer.
std::string to_string(int n);
