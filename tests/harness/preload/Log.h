// The run's log: one line per observable step (frames, sleeps, events put
// into the queue, saved images), for the test to check afterwards.
#pragma once

namespace e2h {

void open_log(const char* path);
void log_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace e2h
