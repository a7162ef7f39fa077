/*
 * Puts a process-wide program name before messages on stderr. A message is assembled into one
 * complete line, written with a single call and flushed at once.
 */
#include "engine/platform/ErrorReport.h"

#include <cstdio>

namespace E2 {

namespace {
std::string& name_store() {
    static std::string name;
    return name;
}
}  // namespace

void set_program_name(const std::string& name) { name_store() = name; }

const std::string& program_name() { return name_store(); }

void report_error(const std::string& text) {
    const std::string& name = program_name();
    const std::string line = (name.empty() ? text : name + ": " + text) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace E2
