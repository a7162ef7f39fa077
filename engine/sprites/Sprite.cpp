#include "engine/sprites/Sprite.h"

#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"
#include "engine/core/EventPredicates.h"
#include "engine/sprites/SpriteEffector.h"

namespace {

constexpr int kScreenCentreX = 512;
constexpr int kScreenCentreY = 384;

// Blit coordinates are 16-bit on the screen.
int as_s16(int v) { return static_cast<Sint16>(v); }

}  // namespace

Sprite::Sprite() : wants_mouse_motion(0), wants_mouse_buttons(0) {}

Sprite::~Sprite() {
    for (SpriteEffector* e : effectors) delete e;
}

void Sprite::tick(Uint32 now, Uint32 dt) {
    // Entries are blanked, not erased, during the walk, so an effector may
    // add to the list or clear it. The walk covers only the entries it
    // started with: one added meanwhile starts next frame, and a running
    // effector that queue_effector wraps in a new chain is not ticked twice.
    ticking = true;
    const size_t count = effectors.size();
    auto it = effectors.begin();
    for (size_t i = 0; i < count; ++i, ++it) {
        SpriteEffector* e = *it;
        if (!e) continue;
        if (e->is_done()) {
            delete e;
            *it = nullptr;
        } else {
            e->tick(now, dt);
        }
    }
    ticking = false;
    for (SpriteEffector* e : cleared) delete e;
    cleared.clear();
    effectors.remove(nullptr);
}

void Sprite::display(SDL_Surface*) {
    if (!Surf::is_loaded(surf)) return;
    BlitJobManager::instance().add(BlitJob(BlitJob::surf, BlitJob::alpha, surf,
                                           E2::Rect<int>(as_s16(x), as_s16(y), 0, 0), 0x000000FF,
                                           255));
}

bool Sprite::proc_event(const SDL_Event& event) {
    if (is_mouse_button(&event)) {
        // Only the left button clicks: a wheel step arrives as a press and
        // release of buttons 4 and 5 and must not click what lies under it.
        if (!wants_mouse_buttons || event.button.button != SDL_BUTTON_LEFT) return false;
        const int ex = event.button.x, ey = event.button.y;
        if (!contains(ex, ey)) return false;
        return is_mouse_down(&event) ? on_mouse_down(ex, ey) : on_mouse_up(ex, ey);
    }
    if (is_mouse_motion(&event)) {
        if (!wants_mouse_motion) return false;
        return on_mouse_move(event.motion.x, event.motion.y, event.motion.state == 0);
    }
    return false;
}

bool Sprite::on_mouse_move(int, int, bool) { return false; }
bool Sprite::on_mouse_down(int, int) { return false; }
bool Sprite::on_mouse_up(int, int) { return false; }

bool Sprite::contains(int px, int py) {
    if (!Surf::is_loaded(surf)) return false;
    return x <= px && px < x + surf->width() && y <= py && py < y + surf->height();
}

void Sprite::set_position(int nx, int ny) {
    x = nx;
    y = ny;
}

void Sprite::set_position(const E2::Vec2<int>& p) { set_position(p.x, p.y); }

void Sprite::center_on_screen() {
    if (Surf::is_loaded(surf))
        set_position(kScreenCentreX - surf->width() / 2, kScreenCentreY - surf->height() / 2);
    else
        set_position(kScreenCentreX, kScreenCentreY);
}

void Sprite::center_at(const E2::Vec2<int>& p) {
    if (Surf::is_loaded(surf))
        set_position(p.x - surf->width() / 2, p.y - surf->height() / 2);
    else
        set_position(p);
}

E2::Vec2<int> Sprite::get_position() { return E2::Vec2<int>(x, y); }

E2::Rect<int> Sprite::get_rect() {
    if (!surf) return E2::Rect<int>(x, y, 1, 1);
    if (!surf->is_loaded()) return E2::Rect<int>(x, y, 0, 0);
    return E2::Rect<int>(x, y, surf->width(), surf->height());
}

void Sprite::load() {
    if (surf) surf->load();
}

void Sprite::unload() {
    if (surf) surf->unload();
}

void Sprite::add_effector(SpriteEffector* e) { effectors.push_back(e); }

void Sprite::queue_effector(SpriteEffector* e) {
    auto live = [](SpriteEffector* s) { return s != nullptr; };
    bool any = false;
    for (SpriteEffector* s : effectors) any = any || live(s);
    if (!any) {
        effectors.push_back(e);
        return;
    }
    for (SpriteEffector* s : effectors) {
        if (auto* chain = dynamic_cast<ChainedEffector*>(s)) {
            chain->append(e);
            return;
        }
    }
    auto first = effectors.begin();
    while (*first == nullptr) ++first;
    SpriteEffector* head = *first;
    if (ticking)
        *first = nullptr;  // the walk erases blanks when it is done
    else
        effectors.erase(first);
    add_effector(new ChainedEffector(this, head, e));
}

void Sprite::clear_effectors() {
    if (ticking) {
        // The effector being ticked may be among them: delete them once
        // its tick has returned.
        for (SpriteEffector*& e : effectors) {
            if (e) cleared.push_back(e);
            e = nullptr;
        }
        return;
    }
    for (SpriteEffector* e : effectors) delete e;
    effectors.clear();
}
