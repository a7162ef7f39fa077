// The harness's settings for this run, read once from the environment:
//   E2H_SCRIPT  script file (optional)
//   E2H_LOG     log file (optional)
//   E2H_OUT     folder for saved images (default: the working directory)
//   E2H_HOME    home folder that the password database answers (optional)
//   E2H_USER    user name in that answer (default "player")
#pragma once

#include <string>

#include "tests/harness/preload/Script.h"

namespace e2h {

struct Session {
    Script script;
    std::string out_dir;
    std::string home;  // empty: the password database is left alone
    std::string user;
};

// Reads the settings on the first call; a faulty script ends the program
// with status 97 and a message on stderr, so a test cannot miss it.
Session& session();

}  // namespace e2h
