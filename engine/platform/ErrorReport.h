// The engine's messages on stderr: one line each, beginning with the name
// of the program the engine runs. The start-up takes that name from the
// application, so that the engine itself names no program.
#pragma once

#include <string>

namespace E2 {

void set_program_name(const std::string& name);
const std::string& program_name();

// Writes "<program name>: <text>" and a line end to stderr (the text alone
// while no name is set).
void report_error(const std::string& text);

}  // namespace E2
