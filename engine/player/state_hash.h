// StateHash: one number for the state a run leaves behind, so a replayed script
// can be checked against the run it was recorded from.
//
// It covers, in this order: every object of the loaded scenes and the kept ones,
// in hierarchy order (name, active flag, local position, rotation and scale, each
// number rounded to 1/1000), the preference store as its file holds it, and the
// last rendered frame's size and pixels. Components' private state, routines,
// tweens, sounds and time are not in it: they show through what they move, store
// and draw. docs/architecture.md says when a recorded hash may change.
#pragma once

#include <cstdint>

namespace engine {

class Engine;

uint64_t StateHash(Engine& engine);

}  // namespace engine
