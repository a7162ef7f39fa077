/*
 * Hands the shared initialiser the title picture that sets this dialog apart.
 */
#include "game/play/QualifyDialog.h"

void QualifyDialog::init(SurfCache& cache) { init_with_title(cache, ".i/game/popup_qualify.png"); }
