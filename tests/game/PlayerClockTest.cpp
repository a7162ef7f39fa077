// The round clock keeps the current player's record at the time it shows.
#include <gtest/gtest.h>

#include "game/play/PlayerClock.h"
#include "game/players/Player.h"

namespace {

TEST(PlayerClock, EveryNewTimeReachesTheCurrentRecord) {
    Player* const saved = current_player;
    current_player = &players[2];
    PlayerClock clock;
    clock.running = 1;
    struct Step {
        Uint32 set_ms;  // 0: tick by dt instead
        Uint32 dt;
        Uint32 record;
    };
    const Step steps[] = {
        {150000, 0, 150000}, {0, 25, 149975},                   // within the same second
        {0, 975, 149000},    {10000, 0, 10000}, {0, 10001, 0},  // stops at 0
    };
    for (const Step& s : steps) {
        if (s.set_ms)
            clock.set_time(s.set_ms);
        else
            clock.tick(0, s.dt);
        EXPECT_EQ(clock.get_time(), s.record);
        EXPECT_EQ(players[2].time_left_ms, s.record);
    }
    EXPECT_EQ(players[0].time_left_ms, 0u);
    players[2].time_left_ms = 0;
    current_player = saved;
}

}  // namespace
