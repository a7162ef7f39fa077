// The fiftieth planet won: the last of the collection and 10,000 points.
// The bonus planet panel with its own title.
#pragma once

#include "game/play/BonusPlanetDialog.h"

class BonusEveryPlanetDialog : public BonusPlanetDialog {
public:
    void init(SurfCache& cache) override;
};
