// The push button of every screen and dialog: four state images, a glow
// that fades in under the pointer and out after it, hover and click
// sounds, and listeners told of each click.
#pragma once

#include <vector>

#include "engine/sprites/Sprite.h"

class ButtonSprite : public Sprite {
public:
    enum State { up = 0, over = 1, down = 2, off = 3 };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual bool on_click(ButtonSprite* button) = 0;
    };

    ButtonSprite();

    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;
    bool on_mouse_move(int px, int py, bool no_button_held) override;
    bool on_mouse_down(int px, int py) override;
    bool on_mouse_up(int px, int py) override;
    bool contains(int px, int py) override;
    void load() override;
    void unload() override;

    virtual void set_enabled(bool enabled);
    virtual bool is_enabled() { return state != off; }
    virtual void on_state_changed(int old_state);
    virtual void set_state(int s);
    // Also asks the frame loop to redraw at once when the state changes.
    virtual bool set_state_and_redraw(int s);
    virtual void disable();
    virtual void enable();
    virtual void set_state_and_fire(int s);
    virtual void add_listener(Listener* l);
    virtual void play_click_sound();
    virtual void play_over_sound();

    int get_state() const { return state; }
    Uint32 get_state_ms() const { return state_ms; }

    Surf* images[4] = {nullptr, nullptr, nullptr, nullptr};  // not owned
    Surf* glow = nullptr;                                    // not owned
    int fire_on_press = 0;

protected:
    int state = up;
    std::vector<Listener*> listeners;  // not owned
    // Starts high so that a new button shows no glow.
    Uint32 state_ms = 1024;
};
