#pragma once
#include <cstdint>
using Colour = uint32_t;
