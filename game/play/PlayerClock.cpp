/*
 * Keeps the current player's record equal to what the base clock holds after each set.
 */
#include "game/play/PlayerClock.h"

#include "game/players/Player.h"

void PlayerClock::set_time(Uint32 ms) {
    ClockSprite::set_time(ms);
    current_player->time_left_ms = get_time();
}
