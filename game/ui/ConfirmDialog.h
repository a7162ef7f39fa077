// A yes-or-no question in a panel over the dimmed screen, with a confirm
// and a cancel button. It is no screen of its own: the owning screen ticks
// and draws it from its own tick and display, gives it every event first
// while it is open and returns what it returned, and after each such event
// looks whether it has just closed (open is 0) to act on result.
//
// While open it takes every event: Escape or Cmd-Q cancel, Space, Return
// and keypad Enter confirm, clicks go to the two buttons, the rest is
// swallowed.
#pragma once

#include "engine/core/TDE.h"
#include "engine/sprites/ButtonSprite.h"

struct ButtonImages;

class ConfirmDialog : public TDE, public ButtonSprite::Listener {
public:
    ConfirmDialog();

    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    bool on_click(ButtonSprite* button) override;

    // Opens the dialog with result 0; nothing changes on an open dialog.
    virtual void show();
    virtual void close(int result);

    int open = 0;
    int result = 0;  // how it was last closed: 1 confirmed, 0 cancelled
    Sprite panel;
    ButtonSprite confirm_button;
    ButtonSprite cancel_button;

protected:
    // The menus' confirm dialogs: the panel, the confirm button's images
    // and the shared cancel button, in their places, both buttons up and
    // telling this dialog of their clicks.
    void init_menu_dialog(SurfCache& cache, const char* panel_image, const ButtonImages& confirm);
};
