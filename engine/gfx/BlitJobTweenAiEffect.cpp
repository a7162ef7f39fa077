#include "engine/gfx/BlitJobTweenAiEffect.h"

#include "engine/gfx/BlitJob.h"

BlitJobTweenAiEffect::BlitJobTweenAiEffect(uint8_t from_, uint8_t to_, uint32_t duration_)
    : from(from_), to(to_), duration(duration_), current(from_) {}

void BlitJobTweenAiEffect::tick(uint32_t, uint32_t elapsed_ms) {
    if (!is_alive()) return;
    elapsed += elapsed_ms;
    // Truncating. The product is formed in 64 bits so that a long fade
    // cannot wrap. Past the end the effect is dead and no longer applied,
    // so the overshoot of the last tick is never seen.
    const uint64_t t = elapsed;
    if (to >= from)
        current = static_cast<int32_t>(from + t * uint32_t(to - from) / duration);
    else
        current = static_cast<int32_t>(from - t * uint32_t(from - to) / duration);
}

void BlitJobTweenAiEffect::apply(BlitJob& job) {
    if (!is_alive()) return;
    if (job.ai == 255)
        job.ai = static_cast<uint8_t>(current);
    else
        job.ai = static_cast<uint8_t>((uint32_t(job.ai) * uint32_t(current)) / 256);
}
