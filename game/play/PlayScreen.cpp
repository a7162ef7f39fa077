#include "game/play/PlayScreen.h"

#include "engine/frame/ScreenStack.h"
#include "game/play/PlayField.h"

PlayScreen play_screen;

void play_game() {
    play_screen.start();
    switch_to(&play_screen);
}

// Built before the entry point runs: images and the rest come in init.
PlayScreen::PlayScreen() {
    for (auto& row : found_letter_alpha)
        for (std::uint8_t& a : row) a = 0;
    clock.running = 1;
}
