// Mapping coordinates between two screen sizes A and B, for drawing at one
// size and showing at another. Both start at 1024 x 768, and while they are
// equal every mapping returns its input unchanged.
#pragma once

#include <SDL/SDL.h>

#include "engine/platform/Rect.h"
#include "engine/platform/Vec2.h"

bool screen_sizes_equal();
void set_size_a(const E2::Vec2<int>& size);
void set_size_b(const E2::Vec2<int>& size);
// A ratio over a zero side is 0, so a degenerate size maps everything to 0.
E2::Vec2<float> get_ratio_a_to_b();
E2::Vec2<float> get_ratio_b_to_a();
E2::Vec2<int> scale_point_a_to_b(const E2::Vec2<int>& p);
E2::Vec2<int> scale_point_b_to_a(const E2::Vec2<int>& p);
E2::Rect<int> scale_rect_a_to_b(const E2::Rect<int>& r);
E2::Rect<int> scale_rect_b_to_a(const E2::Rect<int>& r);
// The pointer position of a mouse motion or button event, A to B; (0, 0)
// for any other event.
E2::Vec2<int> scale_mouse_position(const SDL_Event* e);
// The relative motion of a mouse motion event, A to B; (0, 0) otherwise.
E2::Vec2<int> scale_mouse_motion(const SDL_Event* e);
