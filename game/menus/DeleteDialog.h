// The question whether to delete a player, asked in a confirm dialog.
#pragma once

#include "game/ui/ConfirmDialog.h"

class DeleteDialog : public ConfirmDialog {
public:
    void init(SurfCache& cache) override;
};
