/*
 * Turns the text of a test script into the settings, shot requests and events of a Script. Lines
 * go one by one to a single LineParser, which picks a handler by the first word; a word that is no
 * setting must be a time followed by an event. The parser has to live for the whole text because
 * it remembers the last event time, from which '+' times count and before which no later event may
 * fall. The first bad line ends the parse with a message, and what earlier lines stored stays in
 * the Script.
 */
#include "tests/harness/preload/Script.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace e2h {
namespace {

struct Name {
    const char* name;
    int value;
};

// Printable single characters need no entry, as parse_sym takes them directly. "space" is listed
// because lines are split at blanks, so a blank cannot stand for itself. '#' starts a comment, so
// that key has to be given by its number, 35.
const Name key_names[] = {
    {"backspace", SDLK_BACKSPACE},
    {"tab", SDLK_TAB},
    {"return", SDLK_RETURN},
    {"escape", SDLK_ESCAPE},
    {"space", SDLK_SPACE},
    {"delete", SDLK_DELETE},
    {"kp0", SDLK_KP0},
    {"kp1", SDLK_KP1},
    {"kp2", SDLK_KP2},
    {"kp3", SDLK_KP3},
    {"kp4", SDLK_KP4},
    {"kp5", SDLK_KP5},
    {"kp6", SDLK_KP6},
    {"kp7", SDLK_KP7},
    {"kp8", SDLK_KP8},
    {"kp9", SDLK_KP9},
    {"kp_period", SDLK_KP_PERIOD},
    {"kp_divide", SDLK_KP_DIVIDE},
    {"kp_multiply", SDLK_KP_MULTIPLY},
    {"kp_minus", SDLK_KP_MINUS},
    {"kp_plus", SDLK_KP_PLUS},
    {"kp_enter", SDLK_KP_ENTER},
    {"kp_equals", SDLK_KP_EQUALS},
    {"up", SDLK_UP},
    {"down", SDLK_DOWN},
    {"right", SDLK_RIGHT},
    {"left", SDLK_LEFT},
    {"insert", SDLK_INSERT},
    {"home", SDLK_HOME},
    {"end", SDLK_END},
    {"pageup", SDLK_PAGEUP},
    {"pagedown", SDLK_PAGEDOWN},
    {"f1", SDLK_F1},
    {"f2", SDLK_F2},
    {"f3", SDLK_F3},
    {"f4", SDLK_F4},
    {"f5", SDLK_F5},
    {"f6", SDLK_F6},
    {"f7", SDLK_F7},
    {"f8", SDLK_F8},
    {"f9", SDLK_F9},
    {"f10", SDLK_F10},
    {"f11", SDLK_F11},
    {"f12", SDLK_F12},
    {"numlock", SDLK_NUMLOCK},
    {"capslock", SDLK_CAPSLOCK},
    {"rshift", SDLK_RSHIFT},
    {"lshift", SDLK_LSHIFT},
    {"rctrl", SDLK_RCTRL},
    {"lctrl", SDLK_LCTRL},
    {"ralt", SDLK_RALT},
    {"lalt", SDLK_LALT},
    {"rmeta", SDLK_RMETA},
    {"lmeta", SDLK_LMETA},
    {"lsuper", SDLK_LSUPER},
    {"rsuper", SDLK_RSUPER},
};

const Name mod_names[] = {
    {"lshift", KMOD_LSHIFT}, {"rshift", KMOD_RSHIFT}, {"lctrl", KMOD_LCTRL}, {"rctrl", KMOD_RCTRL},
    {"lalt", KMOD_LALT},     {"ralt", KMOD_RALT},     {"lmeta", KMOD_LMETA}, {"rmeta", KMOD_RMETA},
    {"num", KMOD_NUM},       {"caps", KMOD_CAPS},     {"mode", KMOD_MODE},
};

// Shared by the appstate setting and the active event, so both accept the same words.
const Name app_names[] = {
    {"mouse", SDL_APPMOUSEFOCUS}, {"input", SDL_APPINPUTFOCUS}, {"active", SDL_APPACTIVE}};

const Name button_names[] = {{"left", SDL_BUTTON_LEFT},
                             {"middle", SDL_BUTTON_MIDDLE},
                             {"right", SDL_BUTTON_RIGHT},
                             {"wheelup", SDL_BUTTON_WHEELUP},
                             {"wheeldown", SDL_BUTTON_WHEELDOWN}};

// Base 0 lets the prefix choose: "0x10" is 16 and "010" is 8. An empty string is refused first,
// since strtoll would stop at its terminator and look successful. Values too large for long long
// are clamped rather than refused, so the range checks belong to the callers.
bool parse_number(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 0);
    return *end == '\0';
}

// Leaves out untouched when no name matches. The comparison is case-sensitive.
template <size_t N>
bool lookup(const Name (&table)[N], const std::string& s, int& out) {
    for (const Name& n : table) {
        if (s == n.name) {
            out = n.value;
            return true;
        }
    }
    return false;
}

// A number, or names from the table joined by '|'.
template <size_t N>
bool parse_flags(const Name (&table)[N], const std::string& s, int& out) {
    // The number form is tried first and is taken as the whole mask, without a check against the
    // table.
    long long n;
    if (parse_number(s, n)) {
        out = static_cast<int>(n);
        return true;
    }
    out = 0;
    std::istringstream parts(s);
    std::string part;
    while (std::getline(parts, part, '|')) {
        int v;
        // One unknown name fails the whole word, and out may then hold the flags joined so far.
        // "mouse|input" gives 1 | 2 = 3.
        if (!lookup(table, part, v)) return false;
        out |= v;
    }
    // An empty string never enters the loop, so it is refused here instead of counting as no
    // flags.
    return !s.empty();
}

// A single character is the key itself, not a number: "5" is the key with code 53. Letters are
// lowered because SDL 1.2 has one sym per letter, so "A" and "a" both give 97, and a capital needs
// a modifier.
bool parse_sym(const std::string& s, int& out) {
    if (s.size() == 1 && std::isprint(static_cast<unsigned char>(s[0]))) {
        out = std::tolower(static_cast<unsigned char>(s[0]));
        return true;
    }
    if (lookup(key_names, s, out)) return true;
    long long n;
    // SDLK_LAST is one past the highest key code, so it is refused as well.
    if (!parse_number(s, n) || n < 0 || n >= SDLK_LAST) return false;
    out = static_cast<int>(n);
    return true;
}

// One character stands for itself, so "0" is the digit with code 48. To give code 0, write it
// longer, as "0x0".
bool parse_unicode(const std::string& s, Uint16& out) {
    long long n;
    if (s.size() == 1) {
        out = static_cast<unsigned char>(s[0]);
        return true;
    }
    if (!parse_number(s, n) || n < 0 || n > 0xFFFF) return false;
    out = static_cast<Uint16>(n);
    return true;
}

// Holds references to the caller's Script and error string, so both must outlive it.
class LineParser {
public:
    LineParser(Script& script, std::string& error) : script_(script), error_(error) {}

    bool parse(const std::string& raw, int line) {
        line_ = line;
        // Without a '#', find returns npos and substr keeps the whole line. A '#' cuts the line
        // wherever it stands, even inside a word.
        std::string text = raw.substr(0, raw.find('#'));
        std::istringstream in(text);
        std::vector<std::string> words;
        // The >> operator also skips a carriage return, so lines ending in CR LF parse the same.
        for (std::string w; in >> w;) words.push_back(w);
        // Blank lines and pure comments are accepted, and they still count in the line numbers.
        if (words.empty()) return true;
        const std::string& head = words[0];
        // A setting may stand anywhere in the script, and a repeated one overwrites the earlier
        // value; shots and events add up instead.
        if (head == "start-ticks") return setting(words, script_.start_ticks);
        if (head == "frame-ms") return setting(words, script_.frame_ms);
        if (head == "display-bpp") return setting(words, script_.display_bpp);
        if (head == "desktop") return desktop(words);
        if (head == "refuse-video-mode") return flag(words, script_.refuse_video_mode);
        if (head == "epoch") return epoch(words);
        if (head == "appstate") return appstate(words);
        if (head == "shot") return shot(words);
        return event_line(words);
    }

private:
    // Returns false so that a handler can report and leave in one statement.
    bool fault(const std::string& message) {
        error_ = "line " + std::to_string(line_) + ": " + message;
        return false;
    }

    bool setting(const std::vector<std::string>& w, uint32_t& out) {
        long long n;
        if (w.size() != 2 || !parse_number(w[1], n) || n < 0 || n > 0xFFFFFFFFll)
            return fault(w[0] + " needs one unsigned number");
        out = static_cast<uint32_t>(n);
        return true;
    }

    bool flag(const std::vector<std::string>& w, bool& out) {
        if (w.size() != 1) return fault(w[0] + " takes no arguments");
        out = true;
        return true;
    }

    bool desktop(const std::vector<std::string>& w) {
        long long width, height;
        if (w.size() != 3 || !parse_number(w[1], width) || !parse_number(w[2], height) ||
            width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
            return fault("desktop needs a width and a height (1..65535)");
        script_.desktop_w = static_cast<uint16_t>(width);
        script_.desktop_h = static_cast<uint16_t>(height);
        return true;
    }

    // Negative numbers are allowed. has_epoch keeps an epoch of 0 apart from none given.
    bool epoch(const std::vector<std::string>& w) {
        long long n;
        if (w.size() != 2 || !parse_number(w[1], n)) return fault("epoch needs one number");
        script_.has_epoch = true;
        script_.epoch = n;
        return true;
    }

    bool appstate(const std::vector<std::string>& w) {
        int flags;
        if (w.size() != 2 || !parse_flags(app_names, w[1], flags))
            return fault("appstate needs flags (mouse|input|active or a number)");
        script_.has_appstate = true;
        // Only the low 8 bits of a numeric mask are kept.
        script_.appstate = static_cast<Uint8>(flags);
        return true;
    }

    bool shot(const std::vector<std::string>& w) {
        long long n;
        if (w.size() < 3 || w.size() > 4 || (w[1] != "frame" && w[1] != "time") ||
            !parse_number(w[2], n) || n < 0)
            return fault("shot needs 'frame N' or 'time MS' and an optional name");
        ShotRequest r;
        r.by_frame = w[1] == "frame";
        r.value = static_cast<uint64_t>(n);
        // The default name uses the number as written: "shot frame 3" is named "frame-3".
        r.name = w.size() == 4 ? w[3] : w[1] + "-" + w[2];
        // The name is later joined to the output folder to form the file path, so a '/' would
        // point into another folder.
        if (r.name.find('/') != std::string::npos) return fault("a shot name holds no '/'");
        script_.shots.push_back(r);
        return true;
    }

    // A plain time counts from the start, a '+' time from the previous event. After an event at
    // 100, "+50" means 150 and "+0" then means 150 again, while a plain 120 is refused.
    bool event_line(const std::vector<std::string>& w) {
        long long n;
        const bool relative = w[0][0] == '+';
        if (!parse_number(relative ? w[0].substr(1) : w[0], n) || n < 0)
            return fault("expected a setting or a time, not '" + w[0] + "'");
        if (w.size() < 2) return fault("a time needs an event");
        const uint64_t at = relative ? last_ms_ + n : static_cast<uint64_t>(n);
        // Delivery walks the events in order and stops at the first one not yet due, so an earlier
        // time behind a later one would be held back.
        if (at < last_ms_) return fault("event times must not decrease");
        last_ms_ = at;
        std::vector<std::string> args(w.begin() + 2, w.end());
        const std::string& kind = w[1];
        // "key" makes a press and a release with the same time and arguments. If the press is
        // faulty, && stops before the release is tried.
        if (kind == "key") return key(at, SDL_KEYDOWN, args) && key(at, SDL_KEYUP, args);
        if (kind == "keydown") return key(at, SDL_KEYDOWN, args);
        if (kind == "keyup") return key(at, SDL_KEYUP, args);
        if (kind == "motion") return motion(at, args);
        if (kind == "buttondown") return button(at, SDL_MOUSEBUTTONDOWN, args);
        if (kind == "buttonup") return button(at, SDL_MOUSEBUTTONUP, args);
        if (kind == "active") return active(at, args);
        if (kind == "quit" || kind == "expose") {
            if (!args.empty()) return fault(kind + " takes no arguments");
            SDL_Event e{};
            e.type = kind == "quit" ? SDL_QUIT : SDL_VIDEOEXPOSE;
            add(at, e);
            return true;
        }
        return fault("unknown event '" + kind + "'");
    }

    // The line number travels with the event so that the log can name the script line when the
    // event is delivered.
    void add(uint64_t at, const SDL_Event& e, bool default_unicode = false) {
        ScriptEvent se;
        se.at_ms = at;
        se.line = line_;
        se.event = e;
        se.default_unicode = default_unicode;
        script_.events.push_back(se);
    }

    // Builds one key event from a key and optional mod= and unicode= words in any order; a
    // repeated word overwrites the earlier one.
    bool key(uint64_t at, Uint8 type, const std::vector<std::string>& args) {
        int sym;
        if (args.empty() || !parse_sym(args[0], sym)) return fault("a key event needs a key");
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = static_cast<SDLKey>(sym);
        bool unicode_given = false;
        for (size_t i = 1; i < args.size(); ++i) {
            const std::string& a = args[i];
            int mod;
            // rfind with position 0 tests only for a prefix. When the prefix fits but the value
            // does not parse, control falls through to the fault below.
            if (a.rfind("mod=", 0) == 0 && parse_flags(mod_names, a.substr(4), mod)) {
                e.key.keysym.mod = static_cast<SDLMod>(mod);
            } else if (a.rfind("unicode=", 0) == 0 &&
                       parse_unicode(a.substr(8), e.key.keysym.unicode)) {
                unicode_given = true;
            } else {
                return fault("bad key argument '" + a + "'");
            }
        }
        // Key releases carry no character in SDL 1.2.
        if (type == SDL_KEYUP && !unicode_given) e.key.keysym.unicode = 0;
        // With no character given, a press is flagged so that delivery works one out from the key
        // and modifiers: "a" with mod=lshift gives 97 - 32 = 65, 'A'.
        add(at, e, type == SDL_KEYDOWN && !unicode_given);
        return true;
    }

    // Reads exactly two numbers starting at index from and refuses extra words after them. It sets
    // no message, because each caller has its own wording.
    bool coords(const std::vector<std::string>& args, size_t from, Uint16& x, Uint16& y) {
        long long a, b;
        if (args.size() != from + 2 || !parse_number(args[from], a) ||
            !parse_number(args[from + 1], b) || a < 0 || b < 0 || a > 0xFFFF || b > 0xFFFF)
            return false;
        x = static_cast<Uint16>(a);
        y = static_cast<Uint16>(b);
        return true;
    }

    // The button state and relative movement stay zero here, since they depend on where the mouse
    // is at delivery; complete() fills them in then.
    bool motion(uint64_t at, const std::vector<std::string>& args) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        if (!coords(args, 0, e.motion.x, e.motion.y)) return fault("motion needs X Y");
        add(at, e);
        return true;
    }

    bool button(uint64_t at, Uint8 type, const std::vector<std::string>& args) {
        SDL_Event e{};
        e.type = type;
        e.button.type = type;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        int b;
        long long n;
        if (args.empty()) return fault("a button event needs BUTTON X Y");
        if (lookup(button_names, args[0], b)) {
            e.button.button = static_cast<Uint8>(b);
        } else if (parse_number(args[0], n) && n >= 1 && n <= 8) {
            e.button.button = static_cast<Uint8>(n);
        } else {
            return fault("bad button '" + args[0] + "'");
        }
        // Index 1 skips the button word.
        if (!coords(args, 1, e.button.x, e.button.y))
            return fault("a button event needs BUTTON X Y");
        add(at, e);
        return true;
    }

    // One event can change several flags at once: "active 0 mouse|input" clears both at delivery,
    // and a gain of 1 sets them.
    bool active(uint64_t at, const std::vector<std::string>& args) {
        long long gain;
        int state;
        if (args.size() != 2 || !parse_number(args[0], gain) || (gain != 0 && gain != 1) ||
            !parse_flags(app_names, args[1], state))
            return fault("active needs GAIN (0 or 1) and flags (mouse|input|active)");
        SDL_Event e{};
        e.type = SDL_ACTIVEEVENT;
        e.active.gain = static_cast<Uint8>(gain);
        e.active.state = static_cast<Uint8>(state);
        add(at, e);
        return true;
    }

    Script& script_;
    std::string& error_;
    int line_ = 0;
    // Starts at 0, so a '+' time on the first event counts from the start of the run.
    uint64_t last_ms_ = 0;
};

}  // namespace

// Results are added to the Script as each line is read, so on false it may be partly filled. The
// error string is written only on failure.
bool parse_script(const std::string& text, Script& script, std::string& error) {
    LineParser parser(script, error);
    std::istringstream in(text);
    int line = 0;
    for (std::string raw; std::getline(in, raw);) {
        // The line count is raised before use, so messages number lines from 1.
        if (!parser.parse(raw, ++line)) return false;
    }
    return true;
}

}  // namespace e2h
