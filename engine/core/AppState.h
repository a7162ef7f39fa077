// The application's window state as SDL reports it: visible, keyboard
// focus, mouse focus. Refreshed by the frame loop on activation events.
#pragma once

struct AppState {
    int active = 1;       // the window is not iconified
    int input_focus = 1;  // the window has the keyboard
    int mouse_focus = 1;  // the pointer is over the window

    // Reads all three flags from SDL_GetAppState.
    void refresh();
};
