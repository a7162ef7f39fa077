// The process's start-up, frame loop and shut-down around an Application.
#pragma once

#include "engine/frame/Application.h"

// Runs the whole program; always returns 0, as the platform's start-up
// glue expects.
int run_main(int argc, char** argv, Application& app);
