// The per-user folder that holds every saved file of the game: the player
// files, "options.dat" and "highscores.dat". One function, so that all of
// them move together wherever the platform layer puts per-user data.
#pragma once

#include <string>

// Created when missing; empty when there is no home folder to save into
// (then nothing is read or written).
std::string app_data_folder();
