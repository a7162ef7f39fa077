/*
 * Passes the every-word title picture to the inherited init_with_title.
 */
#include "game/play/BonusEveryWordDialog.h"

void BonusEveryWordDialog::init(SurfCache& cache) {
    init_with_title(cache, ".i/game/popup_qualify_everyword.png");
}
