/*
 * Passes the last-planet title picture to the inherited init_with_title.
 */
#include "game/play/BonusEveryPlanetDialog.h"

void BonusEveryPlanetDialog::init(SurfCache& cache) {
    init_with_title(cache, ".i/game/popup_lastplanet.png");
}
