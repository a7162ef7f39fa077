// A one-line text entry in a panel over the dimmed screen, with one enter
// button. Like the confirm dialog it belongs to a screen, which ticks,
// draws and feeds it while it is shown; when shown is 0 after an event,
// the prompt has just closed and text() is the accepted line.
//
// It closes only with a text that is not empty: by Return, keypad Enter,
// the enter button (off while the text is empty) or Escape / Cmd-Q, which
// accept the text exactly as Return does.
#pragma once

#include <string>

#include "engine/core/TDE.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/TextSprite.h"

class PromptDialog : public TDE, public ButtonSprite::Listener {
public:
    PromptDialog();

    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    bool on_click(ButtonSprite* button) override;

    virtual void show();
    virtual void show_with_text(const std::string& text);
    virtual void hide();

    // The line being typed; it stays after hiding until the next
    // show_with_text.
    const std::string& text() const { return text_field.text(); }

    int shown = 0;
    Sprite panel;
    ButtonSprite enter_button;
    TextSprite text_field;

private:
    void enable_enter_button();
};
