// Players without a mouse for the tests: one with the keyboard (Tab until
// the focus is on the target wanted, then Space) and one with one switch
// (waits on the headless clock until the scan reaches it, then Space).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "test_support.h"
#include "toolkit/targets.h"

namespace player {

using Wanted = std::function<bool(const Target&)>;
// What a player goes for: the target, and for the scanning the grid row it is in (0 for none).
struct Aim {
  Wanted wanted;
  int row = 0;
};

inline Wanted At(int x, int y) {
  return [=](const Target& t) { return t.x1 <= x && x <= t.x2 && t.y1 <= y && y <= t.y2; };
}
inline Wanted NumberIn(int left, int number) {
  return [=](const Target& t) { return t.x1 == left && t.number == number; };
}

// Gives up after this many keys or looks for one aim: the test then fails on what it expects.
constexpr int kTriesMax = 2000;

inline void KeyStep(const Aim& aim, int tries) {
  Target t{};
  bool onRow = false;
  const bool there = FocusShown() && FocusedTargetRow(t, onRow) && aim.wanted(t);
  if (there) {
    headless::QueueKey(" ");
    return;
  }
  headless::QueueKey("\t");
  if (tries < kTriesMax) script::steps.push_front([aim, tries] { KeyStep(aim, tries + 1); });
}

// Waits until the scan is on aim's row (and presses there) or on aim
// itself, then does what act says; the default presses Space.
inline void PressSpace() {
  // Past the time after a choice in which presses are dropped.
  headless::QueueWait(0.6);
  headless::QueueKey(" ");
}
inline void ScanStep(const Aim& aim, int tries, const std::function<void()>& act = PressSpace) {
  Target t{};
  bool onRow = false;
  const bool shown = FocusShown() && FocusedTargetRow(t, onRow);
  const bool there = shown && (onRow ? aim.row != 0 && t.row == aim.row : aim.wanted(t));
  if (there && onRow) {
    PressSpace();
    script::steps.push_front([aim, act] { ScanStep(aim, 0, act); });
    return;
  }
  if (there) {
    act();
    return;
  }
  headless::QueueWait(0.05);
  if (tries < kTriesMax) script::steps.push_front([aim, tries, act] { ScanStep(aim, tries + 1, act); });
}

// Under scanning, goes for aim and does act there instead of pressing.
inline void ActAt(const Aim& aim, const std::function<void()>& act) {
  script::steps.push_back([aim, act] { ScanStep(aim, 0, act); });
}

// Goes for aim next, after the steps already planned, the way the scanning asks for.
inline void Choose(const Aim& aim) {
  script::steps.push_back([aim] {
    if (ScanMode() == kScanOff) {
      KeyStep(aim, 0);
    } else {
      ScanStep(aim, 0);
    }
  });
}

// The texts said since the machine was reset, without the stops.
inline std::vector<std::string> SaidTexts() {
  std::vector<std::string> texts;
  for (const auto& speech : headless::Speeches())
    if (!speech.text.empty()) texts.push_back(speech.text);
  return texts;
}
inline int LastNumberSaid() {
  std::vector<std::string> said = SaidTexts();
  return said.empty() ? -1 : std::stoi(said.back());
}

}  // namespace player
