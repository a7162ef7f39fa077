// One copy of the game at a time owns the folder of saved files. Each copy
// writes back what it holds in memory, so two copies on one folder would
// undo each other's games and scores; the second one started ends instead.
#pragma once

// Takes the folder for this run, before any saved file is read, by a lock
// on the folder itself. False, said in one line on stderr, when another
// copy holds it, or when the folder could be written to but not locked.
// A folder that cannot be locked at all (no folder that can be written,
// or a file system without locks) is used as before, unowned; so is no
// folder at all, as nothing is saved then.
bool claim_app_data_folder();
