/*
 * Checks the checkbox, the horizontal slider and the mouse pointer by handing them mouse events
 * and looking at their state afterwards. The checkbox tests follow a click from the hit rectangle
 * to the new image and on to the listeners. The slider tests turn values and mouse positions into
 * a knob position and follow a drag from press to end. The pointer takes its mouse state from a
 * replaceable function, so its test sets the buttons and position without a real mouse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sprites/CheckboxSprite.h"
#include "engine/sprites/HSliderSprite.h"
#include "engine/sprites/PointerSprite.h"
#include "tests/engine/SpriteFixtures.h"

namespace {

// Notes the state as it is at the moment of the call, so the list shows both how often the
// listener was told and that the new value was already set.
struct ToggleCounter : CheckboxSprite::Listener {
    bool on_toggle(CheckboxSprite* box) override {
        seen.push_back(box->checked);
        return true;
    }
    std::vector<int> seen;
};

class CheckboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.images[0] = unchecked.get();
        box.images[1] = checked.get();
        box.set_position(10, 10);
        // set_checked() also picks the image for the state, so the images have to be in place
        // before it.
        box.set_checked(0);
        box.add_listener(&counter);
        // A null listener is added on purpose, so that toggles in these tests also cover it.
        box.add_listener(nullptr);
    }
    bool click(int px, int py) {
        return box.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, px, py));
    }
    std::unique_ptr<Surf> unchecked = make_image(16, 16, "off");
    std::unique_ptr<Surf> checked = make_image(16, 16, "on");
    CheckboxSprite box;
    ToggleCounter counter;
};

TEST_F(CheckboxTest, ClicksInsideTheHitRectToggleAndTell) {
    // The rectangle is relative to the box: at (10, 10) it covers x from 5 to 204 and y from 10 to
    // 29. The click at (150, 25) is thus far outside the 16 x 16 image yet counts, and x = 4
    // misses by one pixel.
    box.hit_rect = new E2::Rect<int>(-5, 0, 200, 20);  // owned by the box
    EXPECT_TRUE(click(150, 25));
    EXPECT_EQ(box.checked, 1);
    EXPECT_EQ(box.surf, checked.get());
    EXPECT_TRUE(click(5, 10));
    EXPECT_EQ(box.checked, 0);
    EXPECT_FALSE(click(4, 10));
    EXPECT_EQ(counter.seen, (std::vector<int>{1, 0}));
    EXPECT_EQ(box.get_hit_rect(), E2::Rect<int>(5, 10, 200, 20));
}

TEST_F(CheckboxTest, TheOwnerSettingTheValueTellsNobody) {
    box.set_checked(1);
    box.set_checked(1);
    box.set_checked_and_notify(1);  // no change
    EXPECT_TRUE(counter.seen.empty());
    EXPECT_FALSE(box.proc_event(mouse_motion(12, 12, 0)));  // boxes ignore motion
}

TEST_F(CheckboxTest, WithoutAnImageOrRectTheBoxCannotBeClicked) {
    box.images[0] = nullptr;
    box.set_checked(0);
    EXPECT_FALSE(click(12, 12));
    // Without a rectangle the clickable size is that of the image, so no image leaves 0 x 0.
    EXPECT_EQ(box.get_hit_rect(), E2::Rect<int>(10, 10, 0, 0));
    EXPECT_TRUE(counter.seen.empty());
}

TEST_F(CheckboxTest, AListenerMayAddAnotherWhileItIsTold) {
    struct Adder : CheckboxSprite::Listener {
        explicit Adder(CheckboxSprite::Listener* next) : next(next) {}
        bool on_toggle(CheckboxSprite* b) override {
            if (next) b->add_listener(next);
            // Cleared so that late is added once; otherwise each toggle would add it again and its
            // list would hold repeats.
            next = nullptr;
            return true;
        }
        CheckboxSprite::Listener* next;
    };
    // The sanitizer build turns a walk over moved storage into a failure.
    ToggleCounter late;
    Adder adder(&late);
    CheckboxSprite lone;
    lone.add_listener(&adder);  // one entry: a second moves the storage
    lone.set_checked_and_notify(1);
    lone.set_checked_and_notify(0);
    // The leading 1 shows that a listener added during the walk is still told of the toggle in
    // progress.
    EXPECT_EQ(late.seen, (std::vector<int>{1, 0}));
}

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        slider.surf = knob.get();
        slider.min_x = 361;
        slider.max_x = 640;
        slider.y = 100;
        slider.track = E2::Rect<int>(361, 100, 300, 36);
        // Comes last because the value is placed between min_x and max_x, a travel of 279 pixels.
        slider.set_value(0.0f);
    }
    bool press(int px) {
        return slider.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, px, 110));
    }
    bool release(int px, int py = 110) {
        return slider.proc_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, px, py));
    }
    bool drag(int px, bool held = true) {
        // With held false this is a motion with no button down, as seen when the release went
        // elsewhere.
        return slider.proc_event(mouse_motion(px, 110, held ? SDL_BUTTON(1) : 0));
    }
    std::unique_ptr<Surf> knob = make_image(20, 36, "knob");
    HSliderSprite slider;
};

TEST_F(SliderTest, ValueMapsOntoTheTravel) {
    slider.set_value(0.5f);
    // 361 + 0.5 * 279 = 500.5 lands on pixel 500. The value is read back from that pixel, so it
    // returns as 139 / 279, a little under 0.5.
    EXPECT_EQ(slider.x, 500);
    EXPECT_FLOAT_EQ(slider.get_value(), 139.0f / 279.0f);
}

TEST_F(SliderTest, ValuesOutsideTheRangeAreKeptOnTheTrack) {
    const struct {
        float in;
        // Every comparison with NaN is false, so a plain range check would let it through; it has
        // to end at the left.
        int x;
    } cases[] = {{-0.2f, 361}, {1.7f, 640}, {NAN, 361}, {1.0f, 640}};
    for (const auto& c : cases) {
        slider.set_value(c.in);
        EXPECT_EQ(slider.x, c.x) << c.in;
    }
}

TEST_F(SliderTest, DraggingTheKnobStopsAtTheEnds) {
    EXPECT_TRUE(press(365));
    EXPECT_TRUE(drag(700));
    EXPECT_EQ(slider.x, 640);
    EXPECT_TRUE(drag(100));
    EXPECT_EQ(slider.x, 361);
    EXPECT_TRUE(drag(450));
    // x becomes the mouse's x itself: the 4 pixels between the press at 365 and the knob at 361
    // are not kept.
    EXPECT_EQ(slider.x, 450);
}

TEST_F(SliderTest, AClickOnTheTrackJumpsWithoutDragging) {
    // The knob covers 361 to 380, so this press hits the track beside it and starts no drag.
    EXPECT_TRUE(press(450));
    EXPECT_EQ(slider.x, 450);
    EXPECT_FALSE(drag(500));
    EXPECT_EQ(slider.x, 450);
}

TEST_F(SliderTest, AReleaseFarAwayLeavesTheKnobAndTheNextMotionEndsTheDrag) {
    press(365);
    drag(400);
    EXPECT_FALSE(release(900, 700));  // outside: never reaches the slider
    EXPECT_EQ(slider.dragging, 1);
    // The drag ends on the missing button, and this motion's position is ignored: the knob stays
    // at 400.
    EXPECT_FALSE(drag(600, false));
    EXPECT_EQ(slider.dragging, 0);
    EXPECT_EQ(slider.x, 400);
}

// Stands in for SDL_GetMouseState(): the source is a plain function, so what it returns has to
// live outside the test.
Uint8 fake_buttons = 0;
int fake_x = 0, fake_y = 0;
Uint8 fake_mouse(int* x, int* y) {
    *x = fake_x;
    *y = fake_y;
    return fake_buttons;
}

TEST(Pointer, FollowsTheMouseAndShowsThePressedImageForTheLeftButtonOnly) {
    take_jobs();
    auto normal = make_image(16, 16, "normal");
    auto pressed = make_image(16, 16, "pressed");
    PointerSprite p;
    p.normal_image = normal.get();
    p.pressed_image = pressed.get();
    p.set_mouse_state_source(fake_mouse);
    fake_x = 300;
    fake_y = 200;
    const struct {
        Uint8 buttons;
        Surf* image;
    } cases[] = {
        {0, normal.get()},
        {SDL_BUTTON(SDL_BUTTON_RIGHT), normal.get()},
        {SDL_BUTTON(SDL_BUTTON_MIDDLE), normal.get()},
        {SDL_BUTTON(SDL_BUTTON_LEFT), pressed.get()},
        {0, normal.get()},
    };
    for (const auto& c : cases) {
        fake_buttons = c.buttons;
        p.tick(0, 10);
        EXPECT_EQ(p.surf, c.image);
    }
    EXPECT_EQ(p.get_position(), E2::Vec2<int>(300, 200));

    p.display(nullptr);
    EXPECT_TRUE(take_jobs().empty());  // hidden until shown
    p.show();
    p.display(nullptr);
    const auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].r, E2::Rect<int>(300, 200, 16, 16));  // hot spot top left
}

}  // namespace
