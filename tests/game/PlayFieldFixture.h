// A headless 32-bit screen, the generated resource bundle as the working
// folder (the game's image paths are relative to it) and a current player
// with a game under way, for tests of the play field's sprites.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/EffectsLevel.h"
#include "engine/gfx/SurfCache.h"
#include "engine/gfx/ZoomCache.h"
#include "game/play/PlayField.h"
#include "game/players/Player.h"
#include "game/players/PlayerGame.h"
#include "tests/engine/SpriteFixtures.h"

class PlayFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen = SDL_SetVideoMode(1024, 768, 32, SDL_SWSURFACE);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        old_dir = here;
        ASSERT_EQ(chdir(E2_BUNDLE_CONTENTS), 0) << E2_BUNDLE_CONTENTS;
        saved_level = effects_level;
        std::srand(20240611);
        for (Player& p : players) reset_player(p);
        current_player = &players[0];
        new_game(*current_player);
        displayed_planet_size = min_planet_size;
        for (auto& row : found_letter_alpha)
            for (auto& cell : row) cell = 0;
        take_jobs();
    }

    void TearDown() override {
        take_jobs();
        word_particles.clear();
        score_particles.clear();
        for (auto& row : found_letter_alpha)
            for (auto& cell : row) cell = 0;
        for (Player& p : players) reset_player(p);
        effects_level = saved_level;
        SurfCache::instance().unload_all();
        ZoomCache::instance().clear();
        EXPECT_EQ(chdir(old_dir.c_str()), 0);
        SDL_Quit();
    }

    SDL_Surface* screen = nullptr;
    std::string old_dir;
    float saved_level = 0.75f;
};
