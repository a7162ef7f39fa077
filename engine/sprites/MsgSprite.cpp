/*
 * A single counter, elapsed_ms, drives the message: tick advances it, and display chooses from it
 * between fading in, holding, fading out and drawing nothing. Calling restart rewinds it to play
 * the message again.
 */
#include "engine/sprites/MsgSprite.h"

#include "engine/core/EffectsLevel.h"
#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"

void MsgSprite::restart() {
    // Without message fades the message starts at full strength.
    elapsed_ms = effects_message_fades() ? 0 : fade_in_ms;
}

void MsgSprite::set_timing(Uint32 fade_in, Uint32 hold, Uint32 fade_out) {
    fade_in_ms = fade_in;
    hold_ms = hold;
    fade_out_ms = fade_out;
}

void MsgSprite::tick(Uint32 now, Uint32 dt) {
    elapsed_ms += dt;
    Sprite::tick(now, dt);
}

void MsgSprite::queue_at_alpha(int alpha) {
    const E2::Vec2<int> p = get_position();
    BlitJobManager::instance().add(
        BlitJob(BlitJob::surf, BlitJob::alpha, surf,
                E2::Rect<int>(static_cast<Sint16>(p.x), static_cast<Sint16>(p.y), 0, 0), 0, alpha));
}

void MsgSprite::display(SDL_Surface* screen) {
    if (!Surf::is_loaded(surf)) return;
    const Uint32 t = elapsed_ms, a = fade_in_ms, h = hold_ms, f = fade_out_ms;
    if (t < a) {
        // Being in this branch means a is not 0. With a 200 ms fade-in, 100 ms gives alpha 127.
        queue_at_alpha(static_cast<int>(static_cast<float>(t) * 255.0f / static_cast<float>(a)));
    } else if (t < a + h) {
        Sprite::display(screen);
    } else if (t < a + h + f) {
        if (effects_message_fades()) {
            // 250 ms into a 1000 ms fade-out gives alpha 191.
            queue_at_alpha(static_cast<int>(255.0f + static_cast<float>(t - a - h) * -255.0f /
                                                         static_cast<float>(f)));
        } else {
            // Jumping to the end keeps the message hidden even if fades are switched on before the
            // next restart.
            elapsed_ms = a + h + f;
        }
    }
}
