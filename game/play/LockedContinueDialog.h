// What the four panels that announce the end of a round share: a title
// image over the panel and the input lock of their first 1000 ms, started
// by every show. The bonus panels also put their button back up when the
// lock runs out, so that a button left lit by the click that closed the
// panel the time before shows its up picture once input counts again.
#pragma once

#include "game/play/ContinueDialog.h"
#include "game/play/InputLock.h"

class LockedContinueDialog : public ContinueDialog {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    void show() override;

    Sprite title;
    InputLock lock;

protected:
    explicit LockedContinueDialog(bool button_up_after_lock)
        : button_up_after_lock(button_up_after_lock) {}

    // The shared panel and button of these dialogs and the title, in their
    // places; then ContinueDialog::init.
    void init_with_title(SurfCache& cache, const char* title_image);

private:
    bool button_up_after_lock;
};
