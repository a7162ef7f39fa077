// Every resource file the engine's own code names (sounds, music, the menu
// font, the pointer, the particle images), for checking the bundle.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> engine_resource_paths();
