/*
 * Appends trace lines to one shared stream, opening it on demand and flushing after each line so
 * that a crash loses none already written.
 */
#include "engine/platform/Trace.h"

std::ofstream& trace_stream() {
    // Never destroyed, so scopes that end during exit can still write.
    static auto* stream = new std::ofstream();
    return *stream;
}

void trace_open() {
    std::ofstream& out = trace_stream();
    if (out.is_open()) return;
    out.open("e2_trace.txt", std::ios::out | std::ios::app);
    if (out.is_open()) {
        out.clear();
    } else {
        // Keeps good() false, so writers skip their output; the next trace tries the open again.
        out.setstate(std::ios::failbit);
    }
}

void trace(const std::string& text) {
    trace_open();
    std::ofstream& out = trace_stream();
    if (out.good()) out << text << std::endl;
}

void trace(const std::string& text, unsigned n) {
    trace_open();
    std::ofstream& out = trace_stream();
    if (out.good()) out << text << ':' << n << std::endl;
}

TraceScope::TraceScope(const std::string& name_) : name(name_) {
    trace_open();
    std::ofstream& out = trace_stream();
    if (out.good()) out << '+' << name << std::endl;
}

// Does not open the log itself but relies on the constructor's attempt.
TraceScope::~TraceScope() {
    std::ofstream& out = trace_stream();
    if (out.good()) out << '-' << name << std::endl;
}
