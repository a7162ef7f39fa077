#include "engine/frame/CommandLine.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// A grid count is good when it is positive and splits both sides of the
// screen into whole cells; anything else would make the redraw grid wrong
// or, read as unsigned, astronomically large.
bool parse_grid(const char* text, int screen_w, int screen_h, unsigned& out) {
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0') return false;
    if (n <= 0 || n > screen_w || n > screen_h) return false;
    if (screen_w % n != 0 || screen_h % n != 0) return false;
    out = static_cast<unsigned>(n);
    return true;
}

// -G takes "WxHxD"; the values are read and not used.
void parse_geometry(const char* text) {
    int w = 0, h = 0, d = 0;
    std::sscanf(text, "%dx%dx%d", &w, &h, &d);
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv, std::ostream& err, int screen_w,
                               int screen_h) {
    CommandLine cl;
    // The leading '+' makes glibc stop at the first non-option instead of
    // permuting; optind 0 restarts its scan for a fresh argv.
    optind = 0;
    opterr = 0;
    int c;
    while ((c = getopt(argc, argv, "+wfdhRr:pAPmG:")) != -1) {
        switch (c) {
            case 'w':
                cl.windowed = true;
                break;
            case 'f':
                cl.fullscreen = true;
                break;
            case 'R':
                cl.mark_dirty_rects = true;
                break;
            case 'r':
                if (!parse_grid(optarg, screen_w, screen_h, cl.grid_cells)) {
                    err << argv[0] << ": -r " << optarg << ": the grid count must be a positive "
                        << "number that divides " << screen_w << " and " << screen_h << "; using "
                        << kDefaultGridCells << "\n";
                    cl.grid_cells = kDefaultGridCells;
                }
                break;
            case 'A':
                cl.no_audio = true;
                break;
            case 'P':
                cl.no_parachute = true;
                break;
            case 'm':
                cl.profiling = true;
                break;
            case 'G':
                parse_geometry(optarg);
                break;
            case 'd':
            case 'h':
            case 'p':
                break;
            case '?':
            default:
                if (optopt == 'r' || optopt == 'G')
                    err << argv[0] << ": option requires an argument -- '"
                        << static_cast<char>(optopt) << "'\n";
                else
                    err << argv[0] << ": invalid option -- '" << static_cast<char>(optopt) << "'\n";
                break;
        }
    }
    return cl;
}
