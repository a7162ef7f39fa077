// The question whether to quit the program, asked in a confirm dialog.
#pragma once

#include "game/ui/ConfirmDialog.h"

class QuitDialog : public ConfirmDialog {
public:
    void init(SurfCache& cache) override;
};
