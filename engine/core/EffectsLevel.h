// The effects level: one number 0..1 with which the player trades optional
// animation for speed. The options screen owns the value; the engine keeps
// the storage so that its widgets can consult it without the game.
#pragma once

// The stored level (default 0.75). Written only by the options screen,
// which clamps it to 0..1.
extern float effects_level;

bool effects_screen_fades();      // >= 0.1
bool effects_button_glow();       // >= 0.15
bool effects_letter_slides();     // >= 0.2
bool effects_message_fades();     // >= 0.4
bool effects_button_particles();  // >= 0.5
// clamp((level - 0.5) * 2, 0, 1); NaN gives 1.
float effects_button_particle_rate();
// The same rate rule for any level, for the game's inline uses.
float effects_rate_factor(float level);
