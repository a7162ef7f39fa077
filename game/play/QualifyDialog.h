// The round qualified (the planet grew past 715) with some words missing:
// on to the next planet.
#pragma once

#include "game/play/LockedContinueDialog.h"

class QualifyDialog : public LockedContinueDialog {
public:
    QualifyDialog() : LockedContinueDialog(false) {}
    void init(SurfCache& cache) override;
};
