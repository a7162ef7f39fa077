/*
 * Asks the platform layer to lock the folder of saved games for this run and turns the answer into
 * whether the game may go on.
 */
#include "game/players/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/ErrorReport.h"
#include "engine/platform/OS.h"
#include "game/players/AppDataFolder.h"

bool claim_app_data_folder() {
    const std::string folder = app_data_folder();
    if (folder.empty()) return true;
    switch (E2::OS::instance()->lock_for_run(folder)) {
        case E2::OS::RunLock::held:
        // No lock to be had lets the run go on just as a held one does; only busy and refused
        // return false, each after its own message.
        case E2::OS::RunLock::unavailable:
            return true;
        case E2::OS::RunLock::busy:
            E2::report_error("another copy of the game is using the saved games in \"" + folder +
                             "\", so this one ends");
            return false;
        case E2::OS::RunLock::refused:
            E2::report_error("the saved games in \"" + folder +
                             "\" cannot be kept from another copy of the game (" +
                             std::strerror(errno) + "), so this one ends");
            return false;
    }
    return true;
}
