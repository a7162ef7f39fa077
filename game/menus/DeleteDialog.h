// The question whether to delete a player, asked in a confirm dialog.
#pragma once

#include "game/menus/ConfirmDialog.h"

class DeleteDialog : public ConfirmDialog {
public:
    void init(SurfCache& cache) override;
};
