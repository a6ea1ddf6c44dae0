/*
 * Turns whole-number colour components into engine floats, clamping before dividing: 300 gives
 * 1.0, -5 gives 0.0.
 */
#include "scenes/startup/loading_bar_data.h"

#include <algorithm>

namespace Pavix::Module::CommonScene {

namespace {
float Unit(int32_t v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; }
}  // namespace

engine::Color ColorData::ToColor() const { return {Unit(r), Unit(g), Unit(b), Unit(a)}; }

}  // namespace Pavix::Module::CommonScene
