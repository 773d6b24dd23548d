// The placing game's own drawing, open to its tests.
#pragma once

// The control panel below the play area, (5, 330)-(634, 440): colour 0 inside
// a raised edge and a sunken groove.
void DrawLowerPanel();
