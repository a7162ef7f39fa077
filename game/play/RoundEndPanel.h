// The panel behind every dialog that ends a round, the game-over panel
// included: one picture in one place.
#pragma once

struct RoundEndPanel {
    const char* image;
    int x, y;
};

inline constexpr RoundEndPanel round_end_panel = {".i/game/popup_bg.png", 121, 163};
