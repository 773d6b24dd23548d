// The game's run from the menu: the picture menu again and again, each entry
// leading to its activity, until the child leaves it. It stands above the
// activities and the shell, which know nothing of it.
#pragma once

// The menu and the activities its entries lead to, the help hook armed and
// the idle return counting while one runs; with a class's animals, their
// start screen first and after each visit of the menu, each child playing
// with their animal's settings. Returns only to leave the program.
void RunMenuLoop();
