// One of the full-screen pictures behind a round: a plain sprite, a class
// of its own so that the play field names what it holds.
#pragma once

#include "engine/sprites/Sprite.h"

class Background : public Sprite {};
