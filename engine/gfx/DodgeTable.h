// Dodge quotients min(255, (d x 256) / (255 - w)) for every destination
// channel d and weighted source channel w below 255, built at compile time
// so that the dodge loops look up instead of dividing.
#pragma once

#include <SDL/SDL.h>

namespace E2 {

struct DodgeTable {
    Uint8 q[255][256];  // [w][d]
};

extern const DodgeTable dodge_table;

}  // namespace E2
