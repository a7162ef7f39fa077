// Sets or clears an environment variable for one test and restores it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace test {

class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // Copies the text, since getenv's pointer may not survive a later setenv. A variable that
        // was unset leaves saved_ empty, which the destructor tells apart from one set to an empty
        // string.
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~EnvGuard() {
        if (saved_) {
            ::setenv(name_.c_str(), saved_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    // A copy would restore the same variable a second time.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    void set(const std::string& value) { ::setenv(name_.c_str(), value.c_str(), 1); }
    void unset() { ::unsetenv(name_.c_str()); }

private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace test
