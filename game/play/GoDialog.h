// The go panel: shown when play starts or resumes, and as the pause panel
// after a focus loss. No lock: the first key-down of any key closes it and
// is used up, so it never also types a letter.
#pragma once

#include "game/play/ContinueDialog.h"

class GoDialog : public ContinueDialog {
public:
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
};
