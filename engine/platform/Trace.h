// The trace log "e2_trace.txt" in the working folder, for chasing a
// problem by hand. Opened on first use and kept open; while it cannot be
// opened every trace is silently dropped.
#pragma once

#include <fstream>
#include <string>

std::ofstream& trace_stream();
void trace_open();
void trace(const std::string& text);
void trace(const std::string& text, unsigned n);

// Traces "+name" where it is made and "-name" where it ends.
class TraceScope {
public:
    explicit TraceScope(const std::string& name);
    ~TraceScope();
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

    std::string name;
};
