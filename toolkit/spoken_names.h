// The things a child can choose on a screen that have no number of their
// own, named for the voice when they are reached without the mouse; the
// shell gives each its text in the current language (SpokenNameText).
#pragma once

enum SpokenName {
  kSpokenCheck, kSpokenClear, kSpokenExit, kSpokenHelp, kSpokenVoice, kSpokenLanguage,
  kSpokenEasy, kSpokenMedium, kSpokenHard, kSpokenLeft, kSpokenRight, kSpokenDrop,
  kSpokenGoOn, kSpokenNextPage, kSpokenPreviousPage, kSpokenSquare, kSpokenPicture,
  kSpokenCountPictures, kSpokenCountDots, kSpokenPlacing, kSpokenLorry, kSpokenBallDrop,
  kSpokenMatching,
  // The scanning's name for a row, and the matching game's take-back button.
  kSpokenRow, kSpokenTakeBack,
  // The animals of the start screen, in the order of its table of animals.
  kSpokenOwl, kSpokenFox, kSpokenCat, kSpokenDog, kSpokenBear, kSpokenRabbit,
  kSpokenFrog, kSpokenDuck, kSpokenPig, kSpokenMouse, kSpokenLion, kSpokenCow,
  kSpokenNameCount
};
