// The program's command line ("wfdhRr:pAPmG:"). Parsing stops at the first
// argument that is not an option, as on the platforms the game came from.
#pragma once

#include <ostream>

struct CommandLine {
    bool windowed = false;
    bool fullscreen = false;
    bool mark_dirty_rects = false;
    unsigned grid_cells = 8;  // per side
    bool no_audio = false;
    bool no_parachute = false;
    bool profiling = false;
};

// The default grid, used when -r names a count that cannot split the
// screen into whole cells.
constexpr unsigned kDefaultGridCells = 8;

// Parses argv; diagnostics go to err. Unknown letters are reported and
// otherwise ignored; a bad -r count is reported and replaced by the
// default. screen_w and screen_h are what the grid must divide.
CommandLine parse_command_line(int argc, char** argv, std::ostream& err, int screen_w = 1024,
                               int screen_h = 768);
