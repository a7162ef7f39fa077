#include "tests/harness/preload/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace e2h {
namespace {

FILE* log_file = nullptr;
std::mutex log_mutex;

}  // namespace

void open_log(const char* path) {
    if (!path || !*path) return;
    log_file = std::fopen(path, "a");
    // Line-buffered so that a run killed at its timeout still leaves its log.
    if (log_file) std::setvbuf(log_file, nullptr, _IOLBF, 0);
}

void log_line(const char* format, ...) {
    if (!log_file) return;
    std::lock_guard<std::mutex> lock(log_mutex);
    va_list args;
    va_start(args, format);
    std::vfprintf(log_file, format, args);
    va_end(args);
    std::fputc('\n', log_file);
}

}  // namespace e2h
