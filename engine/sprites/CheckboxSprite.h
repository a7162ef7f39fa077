// A two-image box that toggles on a click and tells its listeners; its
// clickable area may be a rectangle of its own, larger than its image.
#pragma once

#include <vector>

#include "engine/sprites/Sprite.h"

class CheckboxSprite : public Sprite {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual bool on_toggle(CheckboxSprite* box) = 0;
    };

    CheckboxSprite();
    ~CheckboxSprite() override;

    bool on_mouse_down(int px, int py) override;
    bool contains(int px, int py) override;
    void load() override;
    void unload() override;

    // Tells nobody: for the owner.
    virtual void set_checked(int v);
    virtual void add_listener(Listener* l);
    virtual E2::Rect<int> get_hit_rect();
    void set_checked_and_notify(int v);

    int checked = 0;
    Surf* images[2] = {nullptr, nullptr};  // unchecked, checked; not owned
    E2::Rect<int>* hit_rect = nullptr;     // owned; relative to the position

private:
    std::vector<Listener*> listeners;  // not owned
};
