// Start-up glue: the program expects to start in the folder that holds its
// application bundle, whatever folder it was launched from. This finds
// that folder from the executable's own location.
#pragma once

#include <string>
#include <vector>

// The folder of the running executable ("" when it cannot be found).
std::string executable_folder();

// Changes into the first candidate folder that holds bundle_name; a
// relative candidate is taken from the executable's folder. Returns false, changing nothing, when
// none does.
bool enter_bundle_parent(const std::string& bundle_name,
                         const std::vector<std::string>& candidates);
