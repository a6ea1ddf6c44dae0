// LoadingBarData: the splash's loading-bar colours, the JSON text resource
// "CommonScene/loadingbar_data" ({"background": {"r":..,"g":..,"b":..,"a":..},
// "bar": {...}}). Components are whole numbers from 0 to 255; a member the file
// leaves out keeps its default (opaque white). Plain records, pure.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/data/json_record.h"

namespace Pavix::Module::CommonScene {

struct ColorData {
  int32_t r = 255;
  int32_t g = 255;
  int32_t b = 255;
  int32_t a = 255;

  // Each component over 255; a value outside 0..255 is clamped into it.
  engine::Color ToColor() const;
};
QV_RECORD(ColorData, r, g, b, a)

struct LoadingBarData {
  ColorData background;
  ColorData bar;
};
QV_RECORD(LoadingBarData, background, bar)

}  // namespace Pavix::Module::CommonScene
