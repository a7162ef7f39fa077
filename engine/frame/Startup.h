// The process's start-up, frame loop and shut-down around an Application.
#pragma once

#include "engine/frame/Application.h"

// Runs the whole program. Returns 0, or 1 when it could not go on: its
// resource folder, its saved files, SDL or its window could not be had
// (said on stderr; nothing is saved, as nothing has changed), or an image
// file was missing (the program then ends through its normal shut-down,
// saving first).
int run_main(int argc, char** argv, Application& app);
