// BlitJobEffect: something that alters every queued job of a frame after
// the displays ran and before the change detection, so that its changes
// are repainted like any other. The manager owns its effects and deletes
// each one at the first tick that finds it no longer alive.
#pragma once

#include <cstdint>

class BlitJob;

class BlitJobEffect {
public:
    virtual ~BlitJobEffect() = default;
    virtual void apply(BlitJob& job) = 0;
    virtual void tick(uint32_t now, uint32_t elapsed) = 0;
    virtual bool is_alive() const = 0;
};
