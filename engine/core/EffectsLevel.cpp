/*
 * Turns the one stored level into yes/no answers for optional effects and into a particle rate.
 */
#include "engine/core/EffectsLevel.h"

float effects_level = 0.75f;

bool effects_screen_fades() { return effects_level >= 0.1f; }
bool effects_button_glow() { return effects_level >= 0.15f; }
bool effects_letter_slides() { return effects_level >= 0.2f; }
bool effects_message_fades() { return effects_level >= 0.4f; }
bool effects_button_particles() { return effects_level >= 0.5f; }

float effects_rate_factor(float level) {
    // Level 0.75 gives 0.25 + 0.25 = 0.5; levels of 0.5 and below end at 0.
    float v = (level - 0.5f) + (level - 0.5f);
    if (v < 0.0f) v = 0.0f;
    // Written as "not at most 1" so that NaN becomes 1.
    if (!(v <= 1.0f)) v = 1.0f;
    return v;
}

float effects_button_particle_rate() { return effects_rate_factor(effects_level); }
