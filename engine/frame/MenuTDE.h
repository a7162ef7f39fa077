// The base of the menu screens: the menu music fades away while the
// window has no keyboard focus and starts again when it comes back.
#pragma once

#include "engine/core/TDE.h"

class MenuTDE : public TDE {
public:
    void on_input_focus_lost(const AppState& state) override;
    void on_input_focus_gained(const AppState& state) override;
};
