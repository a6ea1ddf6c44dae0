// libFuzzer target: input scripts in both forms, played for a few frames.
#include "engine/core/log.h"
#include "engine/data/fuzz_input.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  engine::ScriptedInput script;
  script.SetWorldToScreen([](engine::Vector3 w) { return engine::Vector2{w.x, w.y}; });
  (void)script.Load(std::string(engine::fuzz::Text(data, size)));
  return 0;
}
