// Sprite: the drawable building block of every screen and dialog. A
// position, an image handle, two mouse-interest flags and the effectors
// that animate it. It draws itself as one queued blit job.
#pragma once

#include <list>

#include "engine/core/TDE.h"
#include "engine/platform/Rect.h"
#include "engine/platform/Vec2.h"

class Surf;
class SpriteEffector;

class Sprite : public TDE {
public:
    Sprite();
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;

    virtual bool on_mouse_move(int x, int y, bool no_button_held);
    virtual bool on_mouse_down(int x, int y);
    virtual bool on_mouse_up(int x, int y);
    virtual bool contains(int px, int py);
    virtual void set_position(int x, int y);
    virtual void set_position(const E2::Vec2<int>& p);
    virtual void center_on_screen();
    virtual void center_at(const E2::Vec2<int>& p);
    virtual E2::Vec2<int> get_position();
    virtual E2::Rect<int> get_rect();
    virtual void load();
    virtual void unload();
    // The sprite owns what it is given.
    virtual void add_effector(SpriteEffector* e);
    // Runs e after the current animation.
    virtual void queue_effector(SpriteEffector* e);
    virtual void clear_effectors();

    const std::list<SpriteEffector*>& get_effectors() const { return effectors; }

    int x = 0;
    int y = 0;
    Surf* surf = nullptr;  // not owned
    unsigned wants_mouse_motion : 1;
    unsigned wants_mouse_buttons : 1;

private:
    std::list<SpriteEffector*> effectors;  // owned
    // Set while tick walks the list, so that an effector that clears or
    // adds effectors of its own sprite cannot pull entries from under it:
    // cleared ones wait here until the walk is over.
    bool ticking = false;
    std::list<SpriteEffector*> cleared;
};
