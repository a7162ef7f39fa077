// The rules of the game on one picture, with one button and the check box
// that says whether the current player sees them before a new game. The
// two how-to-play screens are this design with their own button.
#pragma once

#include "engine/frame/MenuTDE.h"
#include "engine/platform/Rect.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/CheckboxSprite.h"
#include "engine/sprites/Sprite.h"
#include "game/ui/ButtonImages.h"

class RulesScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    RulesScreen(const ButtonImages& button_files, const E2::Rect<int>& box_click_area);

    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    // Shows the current player's choice.
    void on_enter() override;
    // Keeps the box's state in the current player's record and saves all
    // players, whichever way the screen is left.
    void on_leave() override;
    bool on_click(ButtonSprite* button) override;

    Sprite background;
    ButtonSprite button;
    CheckboxSprite show_box;

protected:
    virtual void on_button() = 0;
    virtual void on_quit() = 0;

private:
    const ButtonImages button_files;
    const E2::Rect<int> box_click_area;
};
