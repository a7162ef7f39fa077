// The prompt for a new player's name: at most 14 characters, letters as
// typed in lower case, no leading space, never accepted empty. One global
// object, opened by the choose-player screen.
#pragma once

#include "game/menus/PromptDialog.h"

// The longest name a player can type.
constexpr unsigned max_player_name_length = 14;

class EnterNameDialog : public PromptDialog {
public:
    void init(SurfCache& cache) override;
};

extern EnterNameDialog enter_name_dialog;
