// The menus' modal panels, built on the generated images: the quit and
// delete questions and the name prompt. Their keys and clicks, what they
// draw, and that every image they use is left to the title's preloading.
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Surf.h"
#include "engine/sprites/Font.h"
#include "game/menus/DeleteDialog.h"
#include "game/menus/EnterNameDialog.h"
#include "game/menus/QuitDialog.h"
#include "tests/game/DialogScene.h"

namespace {

// Runs the menus' modal panels through keys, clicks and drawing. Each one is used in the same
// order: init fetches picture handles from a cache, load_preloads fills them, and showing the
// panel lets it take events and draw. The quit and delete dialogs share their tests through a
// table that holds what differs between them, and they answer through open and result. The name
// prompt answers through shown and its text; it is a global object, so its fixture resets it
// around each test.
struct ConfirmKind {
    const char* name;
    std::function<std::unique_ptr<ConfirmDialog>()> make;
    const char* panel;
    const char* confirm_up;
};

// Each entry builds a new dialog when called, so neither kind inherits an open state or a result
// from an earlier test.
const ConfirmKind confirm_kinds[] = {
    {"quit", [] { return std::make_unique<QuitDialog>(); }, ".i/menu/popup_quit_bg.png",
     ".i/menu/popup_quit_up.png"},
    {"delete", [] { return std::make_unique<DeleteDialog>(); }, ".i/menu/popup_deleteplayer_bg.png",
     ".i/menu/popup_delete_up.png"},
};

class MenuDialogs : public DialogScene {};

TEST_F(MenuDialogs, EveryImageIsLeftToThePreloadAndNoneIsLoadedByTheDialog) {
    // A store of its own shows exactly what the dialogs ask for.
    SurfCache own;
    QuitDialog quit;
    DeleteDialog remove;
    PromptDialog* prompt = &enter_name_dialog;
    quit.init(own);
    remove.init(own);
    prompt->init(own);
    // 19 handles for 18 pictures, because quit's two buttons share one glow. Delete's cancel
    // button is not listed: it brings no picture that quit's has not already asked for.
    const std::vector<Surf*> handles = {quit.panel.surf,
                                        quit.confirm_button.images[0],
                                        quit.confirm_button.images[1],
                                        quit.confirm_button.images[2],
                                        quit.confirm_button.glow,
                                        quit.cancel_button.images[0],
                                        quit.cancel_button.images[1],
                                        quit.cancel_button.images[2],
                                        quit.cancel_button.glow,
                                        remove.panel.surf,
                                        remove.confirm_button.images[0],
                                        remove.confirm_button.images[1],
                                        remove.confirm_button.images[2],
                                        prompt->panel.surf,
                                        prompt->enter_button.images[0],
                                        prompt->enter_button.images[1],
                                        prompt->enter_button.images[2],
                                        prompt->enter_button.images[3],
                                        prompt->text_field.cursor.surf};
    // 3 panels, 3 x 3 confirm and cancel pictures, 4 enter pictures, the
    // cursor and the one glow.
    EXPECT_EQ(own.size(), 18u);
    for (Surf* s : handles) {
        // Stops the test here, since the next check reads through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->is_loaded()) << s->path;
    }
    int loads = 0;
    // Loads one picture per call until nothing is pending. A picture asked for by several dialogs
    // is loaded once, so the count must match the store's size.
    for (; own.has_pending(); ++loads) own.load_next_pending();
    EXPECT_EQ(loads, 18);
    for (Surf* s : handles) EXPECT_TRUE(s->is_loaded()) << s->path;
    own.unload_all();
    // No glow on the prompt's button: it plays no hover sound.
    EXPECT_EQ(prompt->enter_button.glow, nullptr);
}

TEST_F(MenuDialogs, ConfirmKeysCloseAndEverythingElseIsSwallowed) {
    const struct {
        const char* what;
        SDL_Event event;
        // Needed beside the result: a cancelled dialog and one still open both have result 0.
        int open_after;
        int result;
    } cases[] = {
        {"Escape", key_down(SDLK_ESCAPE), 0, 0},
        {"Cmd-Q (left)", key_with(SDLK_q, KMOD_LMETA), 0, 0},
        {"Cmd-Q (right)", key_with(SDLK_q, KMOD_RMETA), 0, 0},
        {"Space", key_down(SDLK_SPACE), 0, 1},
        {"Return", key_down(SDLK_RETURN), 0, 1},
        {"keypad Enter", key_down(SDLK_KP_ENTER), 0, 1},
        {"A", key_down(SDLK_a), 1, 0},
        {"q alone", key_down(SDLK_q), 1, 0},
        {"Ctrl-Q", key_with(SDLK_q, KMOD_LCTRL), 1, 0},
        {"arrow up", key_down(SDLK_UP), 1, 0},
        {"Tab", key_down(SDLK_TAB), 1, 0},
        {"Return released", key_up(SDLK_RETURN), 1, 0},
        {"motion", mouse_motion(5, 5, 0), 1, 0},
        {"click outside the panel", mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), 1, 0},
        {"click on the panel", mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500, 300), 1, 0},
    };
    for (const ConfirmKind& kind : confirm_kinds) {
        std::unique_ptr<ConfirmDialog> d = kind.make();
        d->init(cache);
        load_preloads();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            d->show();
            // True even for keys that do nothing. The panel is modal, and an event it let through
            // would reach the screen beneath.
            EXPECT_TRUE(d->proc_event(c.event));
            EXPECT_EQ(d->open, c.open_after);
            EXPECT_EQ(d->result, c.result);
            // Closes the dialogs that the event left open, so that the next check meets a closed
            // one and the next case starts with a real show.
            d->close(0);
            // A closed dialog takes nothing, so its owner's screen gets it.
            EXPECT_FALSE(d->proc_event(c.event));
        }
    }
}

TEST_F(MenuDialogs, ConfirmButtonsCloseWithTheirResult) {
    for (const ConfirmKind& kind : confirm_kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<ConfirmDialog> d = kind.make();
        d->init(cache);
        load_preloads();
        d->show();
        // The confirm button's corner is (202, 466); adding (150, 50) puts the click well inside
        // it, at (352, 516).
        EXPECT_TRUE(click(*d, 202 + 150, 466 + 50));
        EXPECT_EQ(d->open, 0);
        EXPECT_EQ(d->result, 1);
        // Showing again starts from result 0.
        d->show();
        EXPECT_EQ(d->result, 0);
        d->show();  // on an open dialog: no change
        EXPECT_EQ(d->open, 1);
        // The same offset into the cancel button, whose corner is (523, 466).
        EXPECT_TRUE(click(*d, 523 + 150, 466 + 50));
        EXPECT_EQ(d->open, 0);
        EXPECT_EQ(d->result, 0);
        // Clicks between and beside the buttons do nothing.
        d->show();
        EXPECT_TRUE(click(*d, 512, 516));
        // 60 is left of the panel, which starts at x 120; a click out there is used up as well and
        // does not dismiss the dialog.
        EXPECT_TRUE(click(*d, 60, 516));
        EXPECT_EQ(d->open, 1);
        ButtonSprite stranger;
        // Buttons are told apart by address, so one that belongs to nobody here is refused and
        // changes nothing.
        EXPECT_FALSE(d->on_click(&stranger));
        EXPECT_EQ(d->open, 1);
        d->close(0);
        // Even its own confirm button is refused once the dialog is closed, so a late click cannot
        // set a result.
        EXPECT_FALSE(d->on_click(&d->confirm_button));
    }
}

TEST_F(MenuDialogs, AnOpenConfirmDialogDimsTheScreenUnderItsPanelAndButtons) {
    for (const ConfirmKind& kind : confirm_kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<ConfirmDialog> d = kind.make();
        d->init(cache);
        load_preloads();
        // Not shown yet, so it must not even dim the screen.
        d->display(screen);
        EXPECT_TRUE(take_jobs().empty());
        d->show();
        d->display(screen);
        const std::vector<BlitJob> jobs = take_jobs();
        ASSERT_EQ(jobs.size(), 4u);  // dimming, panel, two buttons
        EXPECT_EQ(jobs[0].flags, BlitJob::rect | BlitJob::alpha);
        EXPECT_EQ(jobs[0].r, E2::Rect<int>(0, 0, 1024, 768));
        EXPECT_EQ(jobs[0].cl, 0x000000FFu);
        // 51 of 255 is one fifth, so four fifths of the picture underneath stay visible.
        EXPECT_EQ(jobs[0].ai, 51);
        EXPECT_EQ(jobs[1].sp->path, kind.panel);
        EXPECT_EQ(jobs[1].r.x, 120);
        EXPECT_EQ(jobs[1].r.y, 162);

        render([&](SDL_Surface* s) { d->display(s); });
        // Grey 128 under black at 51 / 255.
        EXPECT_EQ(rgb(5, 5), 0x666666u);
        // The opposite corner, also 5 pixels in, shows that the dimming covers the whole screen
        // and not just the panel's surroundings. 128 x 204 / 255 = 102.4, which is 0x66 in each
        // channel.
        EXPECT_EQ(rgb(1019, 763), 0x666666u);
        EXPECT_TRUE(image_at(d->panel.surf, 120, 162));
        EXPECT_EQ(d->confirm_button.images[0]->path, kind.confirm_up);
        EXPECT_TRUE(image_at(d->confirm_button.images[0], 202, 466));
        EXPECT_TRUE(image_at(d->cancel_button.images[0], 523, 466));
        look_over(".i/menu/mainmenu_bg.jpg", [&](SDL_Surface* s) { d->display(s); });
    }
}

class NamePrompt : public DialogScene {
protected:
    // A reference to the global prompt, not a copy, so whatever a test leaves in it is there for
    // the next one.
    PromptDialog& prompt = enter_name_dialog;

    // The base class comes first because it prepares the cache. The handles are fetched again for
    // each test, since the prompt lives longer than the scene. Showing it with an empty text
    // matters too: a plain show would bring back the name typed last.
    void SetUp() override {
        DialogScene::SetUp();
        prompt.init(cache);
        load_preloads();
        prompt.show_with_text("");
    }
    void TearDown() override {
        // Closed before the scene goes, so that no later test finds it open.
        prompt.hide();
        DialogScene::TearDown();
    }
    void type(const std::string& keys) {
        // SDL's key codes for printable keys equal their unshifted ASCII characters, so a char can
        // serve as the key. Pass lower case letters, digits and plain signs; there is no key code
        // for a capital.
        for (char c : keys) EXPECT_TRUE(prompt.proc_event(key_down(c)));
    }
    bool enter_on() const {
        // The button is off exactly while there is no name to accept, so its state stands for
        // whether the prompt may close.
        return enter_name_dialog.enter_button.get_state() != ButtonSprite::off;
    }
};

TEST_F(NamePrompt, IsLaidOutForTheNameField) {
    EXPECT_EQ(prompt.panel.get_position(), E2::Vec2<int>(120, 162));
    EXPECT_EQ(prompt.enter_button.get_position(), E2::Vec2<int>(362, 466));
    EXPECT_EQ(prompt.text_field.get_position(), E2::Vec2<int>(512, 334));
    EXPECT_EQ(prompt.text_field.alignment, TextSprite::centre);
    EXPECT_EQ(prompt.text_field.font, &menu_font);
    EXPECT_TRUE(prompt.text_field.is_editable());
    EXPECT_EQ(prompt.text_field.max_length, 14u);
    EXPECT_EQ(prompt.text_field.cursor.surf->path, ".i/menu/cursor.png");
    EXPECT_EQ(prompt.text_field.cursor.get_position(), E2::Vec2<int>(509, 322));
}

TEST_F(NamePrompt, AnEmptyPromptCannotBeClosed) {
    EXPECT_FALSE(enter_on());
    // The first four close a prompt that has a name. Here they are used up without effect, and so
    // are a leading space and a backspace with nothing to delete. All go to the same prompt in
    // turn, so a change made by one would show in the next.
    for (const SDL_Event& e :
         {key_down(SDLK_RETURN), key_down(SDLK_KP_ENTER), key_down(SDLK_ESCAPE),
          key_with(SDLK_q, KMOD_LMETA), key_down(SDLK_SPACE), key_down(SDLK_BACKSPACE)}) {
        EXPECT_TRUE(prompt.proc_event(e));
        EXPECT_EQ(prompt.shown, 1);
    }
    // The middle of the enter button, at (512, 516). It is off, yet the click is still swallowed.
    EXPECT_TRUE(click(prompt, 362 + 150, 466 + 50));
    EXPECT_EQ(prompt.shown, 1);
    EXPECT_EQ(prompt.text(), "");  // and no leading space
}

TEST_F(NamePrompt, TypingTurnsTheEnterButtonOnAndDeletingTheLastLetterOff) {
    type("a");
    EXPECT_TRUE(enter_on());
    EXPECT_TRUE(prompt.proc_event(key_down(SDLK_BACKSPACE)));
    EXPECT_EQ(prompt.text(), "");
    EXPECT_FALSE(enter_on());
    type("b");
    // With the cursor behind the last letter, Delete takes away the letter before it, just as
    // Backspace does.
    EXPECT_TRUE(prompt.proc_event(key_down(SDLK_DELETE)));
    EXPECT_FALSE(enter_on());
}

TEST_F(NamePrompt, TakesFourteenCharactersInLowerCase) {
    // Shift does not change the key: letters arrive in lower case.
    EXPECT_TRUE(prompt.proc_event(key_with(SDLK_v, KMOD_LSHIFT)));
    type("ega 1");
    // Keypad digits type the same characters as the main row.
    EXPECT_TRUE(prompt.proc_event(key_down(SDLK_KP2)));
    // Seven characters stand already, so "-.abcde" fills the field to 14 and the f is dropped,
    // though its key still counts as handled.
    type("-.abcdef");
    EXPECT_EQ(prompt.text(), "vega 12-.abcde");
    EXPECT_EQ(prompt.text().size(), 14u);
    // The fifteenth is used up and changes nothing.
    EXPECT_TRUE(prompt.proc_event(key_down(SDLK_z)));
    EXPECT_EQ(prompt.text(), "vega 12-.abcde");
    EXPECT_EQ(prompt.shown, 1);
}

TEST_F(NamePrompt, ClosesWithItsTextByReturnEnterTheButtonOrAQuitKey) {
    const struct {
        const char* what;
        // Takes the prompt as an argument, so the table needs no access to the fixture.
        std::function<void(PromptDialog&)> close;
    } cases[] = {
        {"Return", [](PromptDialog& p) { EXPECT_TRUE(p.proc_event(key_down(SDLK_RETURN))); }},
        {"keypad Enter",
         [](PromptDialog& p) { EXPECT_TRUE(p.proc_event(key_down(SDLK_KP_ENTER))); }},
        {"Escape", [](PromptDialog& p) { EXPECT_TRUE(p.proc_event(key_down(SDLK_ESCAPE))); }},
        {"Cmd-Q", [](PromptDialog& p) { EXPECT_TRUE(p.proc_event(key_with(SDLK_q, KMOD_RMETA))); }},
        {"enter button", [](PromptDialog& p) { EXPECT_TRUE(click(p, 512, 516)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case closed the prompt and left its name in it, so each round reopens it
        // empty.
        prompt.show_with_text("");
        type("sirius");
        c.close(prompt);
        EXPECT_EQ(prompt.shown, 0);
        EXPECT_EQ(prompt.text(), "sirius");
        // A closed prompt passes keys on and keeps its text as it was.
        EXPECT_FALSE(prompt.proc_event(key_down(SDLK_a)));
        EXPECT_EQ(prompt.text(), "sirius");
    }
    // The text waits for the next show_with_text.
    prompt.show();
    EXPECT_EQ(prompt.text(), "sirius");
    EXPECT_TRUE(enter_on());
    // The prompt is already open here; the new text replaces the old one all the same.
    prompt.show_with_text("vega");
    EXPECT_EQ(prompt.text(), "vega");
}

TEST_F(NamePrompt, DrawsTheTypedNameCentredOnThePanel) {
    type("vega");
    prompt.tick(0, 10);  // the cursor blinks on
    render([&](SDL_Surface* s) { prompt.display(s); });
    EXPECT_EQ(rgb(5, 5), 0x666666u);
    EXPECT_TRUE(image_at(prompt.enter_button.images[ButtonSprite::up], 362, 466));
    look_over(".i/menu/chooseplayer_bg.jpg", [&](SDL_Surface* s) { prompt.display(s); });
    const std::vector<BlitJob> jobs = [&] {
        prompt.display(screen);
        return take_jobs();
    }();
    // Dimming, panel, four glyphs (and perhaps the cursor), the button.
    ASSERT_GE(jobs.size(), 7u);
    EXPECT_EQ(jobs[1].sp, prompt.panel.surf);
    EXPECT_EQ(jobs[2].sp, menu_font.glyph('v'));
    // Jobs 0 and 1 are the dimming and the panel, so the four glyphs are jobs 2 to 5.
    const BlitJob& last_glyph = jobs[5];
    EXPECT_EQ(last_glyph.sp, menu_font.glyph('a'));
    const int left = jobs[2].r.x;
    // The centred width includes the spacing after the last glyph. Without it the middle would be
    // off by half the spacing.
    const int right = last_glyph.r.x + last_glyph.sp->width() + menu_font.get_spacing();
    // One pixel of slack for halving an odd width in whole numbers.
    EXPECT_LE(std::abs((left + right) / 2 - 512), 1);
    // Taken from the end, since a visible cursor would shift the button's index by one.
    EXPECT_EQ(jobs.back().sp, prompt.enter_button.images[ButtonSprite::up]);
    prompt.hide();
    prompt.display(screen);
    EXPECT_TRUE(take_jobs().empty());
}

}  // namespace
