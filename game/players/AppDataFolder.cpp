/*
 * Asks the platform layer for the game's own data directory.
 */
#include "game/players/AppDataFolder.h"

#include "engine/platform/OS.h"

std::string app_data_folder() {
    return E2::OS::instance()->get_app_data_dir("Quorrel/Lumivane Tarsel");
}
