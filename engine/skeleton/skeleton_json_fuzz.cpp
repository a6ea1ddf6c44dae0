// libFuzzer target: skeleton files. Whatever reads must index only what exists.
#include "engine/core/log.h"
#include "engine/data/fuzz_input.h"
#include "engine/skeleton/skeleton_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  auto skeleton = engine::skeleton::ReadSkeletonJson(engine::fuzz::Text(data, size), "fuzz");
  if (!skeleton) return 0;
  const int slots = static_cast<int>(skeleton->slots.size());
  for (const auto& a : skeleton->animations)
    for (const auto& key : a->drawOrder)
      for (int slot : key.order)  // empty: the setup order
        if (slot < 0 || slot >= slots || static_cast<int>(key.order.size()) != slots) __builtin_trap();
  return 0;
}
