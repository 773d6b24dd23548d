// The tens and ones lorry's own pieces that its tests use besides RunLorryGame.
#pragma once

// Centre of ball number n (counting from 0) of the bed's grid: ten to a row,
// row 0 on the bed's floor, each further row 30 pixels higher, without end.
void LorryBallPlace(int n, int& x, int& y);

// Shows the target in the target panel in large segment digits; the tens
// place is blanked for a one-digit target.
void ShowLorryTarget(int target);
