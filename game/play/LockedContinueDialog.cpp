/*
 * Wraps the plain continue dialog with a title and a timed lock: show starts the lock, tick counts
 * it down while the panel is up, and proc_event swallows events until it has run out.
 */
#include "game/play/LockedContinueDialog.h"

#include "game/play/RoundEndPanel.h"
#include "game/ui/PlaceImage.h"

namespace {

constexpr int button_x = 362, button_y = 466;
constexpr int title_x = 222, title_y = 237;

}  // namespace

void LockedContinueDialog::init_with_title(SurfCache& cache, const char* title_image) {
    place_panel_and_button(cache, round_end_panel.image, round_end_panel.x, round_end_panel.y,
                           button_x, button_y);
    place_image(cache, title, title_image, title_x, title_y);
    ContinueDialog::init(cache);
}

void LockedContinueDialog::show() {
    lock.start();
    ContinueDialog::show();
}

void LockedContinueDialog::tick(Uint32 now, Uint32 elapsed) {
    // run_down stands before the flag so that the lock also counts down for panels that leave
    // their button alone.
    if (shown && lock.run_down(elapsed) && button_up_after_lock) continue_button.enable();
    ContinueDialog::tick(now, elapsed);
}

bool LockedContinueDialog::proc_event(const SDL_Event& event) {
    if (shown && lock.held()) return true;
    return ContinueDialog::proc_event(event);
}

void LockedContinueDialog::display(SDL_Surface* screen) {
    ContinueDialog::display(screen);
    if (shown) title.display(screen);
}
