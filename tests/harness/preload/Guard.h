// SDL calls its own exported functions through the PLT (SDL_PollEvent calls
// SDL_PeepEvents, SDL_Flip calls SDL_UpdateRect, SDL_PushEvent adds through
// SDL_PeepEvents), so those inner calls land in the hooks again. A hook only
// acts at the outermost level of its group.
#pragma once

namespace e2h {

class Guard {
public:
    explicit Guard(int& depth) : depth_(depth) { ++depth_; }
    ~Guard() { --depth_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    bool outermost() const { return depth_ == 1; }

private:
    int& depth_;
};

}  // namespace e2h
