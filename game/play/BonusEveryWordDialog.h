// Every word of the round found with all fifty planets already collected:
// 10,000 points instead of a planet.
#pragma once

#include "game/play/LockedContinueDialog.h"

class BonusEveryWordDialog : public LockedContinueDialog {
public:
    BonusEveryWordDialog() : LockedContinueDialog(true) {}
    void init(SurfCache& cache) override;
};
