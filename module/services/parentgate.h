// Parentgate: the parent check before a grown-up action (store pages, links,
// settings). Opens the kids-lock popup with the texts "parents_gate", "yellow",
// "green" and "blue" of the current string table, on `track`, not rewindable.
//
// Answered right: the top popup (the gate) closes, which runs `onClose`, and
// then `onSuccess` runs, so a popup that `onSuccess` opens is never the one
// closed. Closed any other way (its exit button, three wrong answers): `onClose`
// only. Both callbacks may be empty. When no popup could be made, nothing runs.
// The popup outlives scene loads: callers whose callbacks touch their scene bind
// them to it. Static; main thread only.
#pragma once

#include <functional>

class Parentgate {
 public:
  Parentgate() = delete;

  static void Open(std::function<void()> onSuccess, std::function<void()> onClose, int track);
};
