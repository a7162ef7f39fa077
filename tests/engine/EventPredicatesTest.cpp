/*
 * Checks the predicates that classify SDL events and key symbols, and the functions that flush
 * input from SDL's queue. The predicate tests build events in memory with key() and of_type() and
 * need no running SDL. The EventQueue fixture does start SDL with a small video mode, because its
 * tests push real events, flush them and then drain the queue to see what is left.
 */
#include <gtest/gtest.h>

#include "engine/core/EventPredicates.h"

namespace {

SDL_Event key(Uint8 type, int sym, int mod = 0) {
    // Zeroing the event first leaves the fields that a test doesn't set at known values.
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    return e;
}

SDL_Event of_type(Uint8 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// One event with the answers expected from the five quit and key predicates, in the order in which
// the loop below checks them.
struct QuitCase {
    const char* name;
    SDL_Event event;
    bool quit_event, quit_request, quit_or_q, key_q, key_escape;
};

// The rows separate predicates that overlap. Escape is a quit event but not a quit request,
// Command-q is both, and q alone or with Ctrl satisfies only is_quit_or_q and is_key_q. Command
// does not stop Escape from counting as Escape. Both key-up rows expect false throughout, so one
// key press cannot count twice.
TEST(EventPredicates, QuitFamilyFollowsTheKeyConventions) {
    const QuitCase cases[] = {
        {"SDL_QUIT", of_type(SDL_QUIT), true, true, true, false, false},
        {"q", key(SDL_KEYDOWN, SDLK_q), false, false, true, true, false},
        {"Command-q (left)", key(SDL_KEYDOWN, SDLK_q, KMOD_LMETA), true, true, true, true, false},
        {"Command-q (right)", key(SDL_KEYDOWN, SDLK_q, KMOD_RMETA), true, true, true, true, false},
        {"Ctrl-q", key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), false, false, true, true, false},
        {"Escape", key(SDL_KEYDOWN, SDLK_ESCAPE), true, false, true, false, true},
        {"Command-Escape", key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LMETA), true, false, true, false,
         true},
        {"key-up q with Command", key(SDL_KEYUP, SDLK_q, KMOD_LMETA), false, false, false, false,
         false},
        {"key-up Escape", key(SDL_KEYUP, SDLK_ESCAPE), false, false, false, false, false},
        {"Return", key(SDL_KEYDOWN, SDLK_RETURN), false, false, false, false, false},
        {"mouse down", of_type(SDL_MOUSEBUTTONDOWN), false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_quit_event(&c.event), c.quit_event);
        EXPECT_EQ(is_quit_request(&c.event), c.quit_request);
        EXPECT_EQ(is_quit_or_q(&c.event), c.quit_or_q);
        EXPECT_EQ(is_key_q(&c.event), c.key_q);
        EXPECT_EQ(is_key_escape(&c.event), c.key_escape);
    }
}

TEST(EventPredicates, NullSafePredicatesAnswerFalseForNull) {
    EXPECT_FALSE(is_quit_event(nullptr));
    EXPECT_FALSE(is_quit_request(nullptr));
    EXPECT_FALSE(is_quit_or_q(nullptr));
    EXPECT_FALSE(is_key_q(nullptr));
    EXPECT_FALSE(is_key_escape(nullptr));
    EXPECT_FALSE(is_mouse_motion(nullptr));
    EXPECT_FALSE(is_mouse_down(nullptr));
    EXPECT_FALSE(is_mouse_up(nullptr));
    EXPECT_FALSE(is_mouse_button(nullptr));
}

TEST(EventPredicates, TypeTests) {
    const SDL_Event down = of_type(SDL_KEYDOWN), up = of_type(SDL_KEYUP),
                    motion = of_type(SDL_MOUSEMOTION), press = of_type(SDL_MOUSEBUTTONDOWN),
                    release = of_type(SDL_MOUSEBUTTONUP);
    EXPECT_TRUE(is_key_down(&down));
    EXPECT_FALSE(is_key_down(&up));
    EXPECT_TRUE(is_key_up(&up));
    EXPECT_TRUE(is_key_event(&down));
    EXPECT_TRUE(is_key_event(&up));
    EXPECT_FALSE(is_key_event(&motion));
    EXPECT_TRUE(is_mouse_motion(&motion));
    EXPECT_TRUE(is_mouse_down(&press));
    EXPECT_FALSE(is_mouse_down(&release));
    EXPECT_TRUE(is_mouse_up(&release));
    EXPECT_TRUE(is_mouse_button(&press));
    EXPECT_TRUE(is_mouse_button(&release));
    EXPECT_FALSE(is_mouse_button(&motion));
}

// Symbols 256 to 265 come out as the characters '0' to '9', so 260 gives '4'. Symbols with no
// character give 0, among them 271, although is_enter_key accepts it.
TEST(KeySymbols, KeyToChar) {
    const struct {
        int sym, expected;
    } cases[] = {
        {'A', 65},  {8, 8},     {13, 13},   {27, 27},   {127, 127},
        {'z', 'z'}, {256, '0'}, {265, '9'}, {260, '4'}, {269, '-'},
        {270, 0},   {271, 0},   {128, 0},   {255, 0},   {SDLK_F1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(key_to_char(c.sym), c.expected) << c.sym;
}

TEST(KeySymbols, Classes) {
    EXPECT_TRUE(is_enter_key(13));
    EXPECT_TRUE(is_enter_key(271));
    EXPECT_FALSE(is_enter_key(10));
    // Running to 399 takes in both digit ranges and the symbols around them, so an off-by-one at
    // either end of a range shows up. The expected values are worked out here independently of the
    // predicates.
    for (int c = 0; c < 400; ++c) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 256 && c <= 265);
        const bool lower = c >= 'a' && c <= 'z';
        SCOPED_TRACE(c);
        EXPECT_EQ(is_digit_key(c), digit);
        EXPECT_EQ(is_lower_letter(c), lower);
        EXPECT_EQ(is_alnum_key(c), digit || lower);
        EXPECT_EQ(is_hex_digit_key(c), digit || (c >= 'a' && c <= 'f'));
    }
    EXPECT_TRUE(is_printable(' '));
    EXPECT_TRUE(is_printable('~'));
    EXPECT_FALSE(is_printable(127));
    EXPECT_FALSE(is_printable(8));
    EXPECT_FALSE(is_printable(300));
    // A negative symbol must be refused too, not wrapped into the printable range.
    EXPECT_FALSE(is_printable(-5));
}

class EventQueue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 32, 0), nullptr) << SDL_GetError();
        SDL_Event e;
        // Setting the video mode can queue events of its own; they must go, or the counts and
        // orders checked below would be off.
        while (SDL_PollEvent(&e)) {
        }
    }
    void TearDown() override { SDL_Quit(); }

    static void push(Uint8 type) {
        SDL_Event e = of_type(type);
        // Key events get a full keysym for the letter a; the other types need no more than the
        // type field.
        if (type == SDL_KEYDOWN || type == SDL_KEYUP) e = key(type, SDLK_a);
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }

    // Empties the queue and returns the event types in order. SDL_PeepEvents reads the queue
    // without pumping, so no new window system events get mixed in with those the test pushed.
    static std::vector<Uint8> drain() {
        std::vector<Uint8> types;
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0) types.push_back(e.type);
        return types;
    }
};

TEST_F(EventQueue, FlushInputRemovesKeysAndMouseAndKeepsTheRestInOrder) {
    push(SDL_KEYDOWN);
    push(SDL_QUIT);
    push(SDL_MOUSEMOTION);
    push(SDL_ACTIVEEVENT);
    push(SDL_KEYUP);
    push(SDL_MOUSEBUTTONDOWN);
    push(SDL_VIDEOEXPOSE);
    push(SDL_MOUSEBUTTONUP);
    // Five of the eight events are input: two key, one motion and two button events.
    EXPECT_EQ(flush_input_events(), 5);
    EXPECT_EQ(drain(), (std::vector<Uint8>{SDL_QUIT, SDL_ACTIVEEVENT, SDL_VIDEOEXPOSE}));
}

TEST_F(EventQueue, OneFlushRemovesMoreThanItsBufferHolds) {
    // Key-ups and key-downs alternate, 20 of each, so both kinds are removed by the one call,
    // which must go on until none is left.
    for (int i = 0; i < 40; ++i) push(i % 2 ? SDL_KEYDOWN : SDL_KEYUP);
    push(SDL_MOUSEMOTION);
    EXPECT_EQ(flush_key_events(), 40);
    EXPECT_EQ(flush_mouse_events(), 1);
    EXPECT_TRUE(drain().empty());
}

TEST_F(EventQueue, IsFullscreenReadsTheVideoSurface) {
    EXPECT_FALSE(is_fullscreen());
    // Shutting SDL down takes the video surface away, which is_fullscreen has to cope with.
    SDL_Quit();
    EXPECT_FALSE(is_fullscreen());  // no surface at all
    // Starts SDL again so that TearDown's SDL_Quit has something to close.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
}

}  // namespace
