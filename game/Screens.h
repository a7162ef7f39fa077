// The composition of the program: every screen of the game, each a static
// object of its own file built before the entry point runs (their
// constructors touch neither SDL nor a file), joined here and initialised
// once at start-up, after the window opens.
#pragma once

class SurfCache;

// Gives the play screen and the high-score screen the main menu they go
// back to and the play screen the high-score table that a game over
// enters, then runs every screen's and the name prompt's init in the order
// that start-up gives: the splash first, so that its logo is loaded at
// once; the particle images among them.
void init_screens(SurfCache& cache);
