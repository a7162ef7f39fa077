#include "game/players/DataFolderLock.h"

#include <string>

#include "engine/platform/ErrorReport.h"
#include "engine/platform/OS.h"
#include "game/players/AppDataFolder.h"

namespace {

const char* const lock_file_name = ".lock";

}  // namespace

bool claim_app_data_folder() {
    const std::string folder = app_data_folder();
    if (folder.empty()) return true;
    E2::OS* os = E2::OS::instance();
    if (os->lock_for_run(os->join_path(folder, lock_file_name)) != E2::OS::RunLock::busy)
        return true;
    E2::report_error("another copy of the game is using the saved games in \"" + folder +
                     "\"; this one ends, so that neither undoes the other's");
    return false;
}
