// libFuzzer target: a settings file and a command-line override, read back by kind.
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/data/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  std::string_view text = engine::fuzz::Text(data, size);
  engine::Settings s;
  (void)s.LoadFile(engine::fuzz::WriteFile("settings.json", text));
  // Applied after the file, so there is at least one key to read back even when the text was
  // refused as a file.
  s.SetFromText("render.threads=" + std::string(text.substr(0, 64)));
  for (const auto& [key, value] : s.Raw().items()) {
    (void)value;
    (void)s.GetString(key);
    (void)s.GetBool(key);
    (void)s.GetDouble(key);
    // The default 0 lies within 0..16, so a result outside means the clamping failed, and the trap
    // ends the run.
    if (int t = s.GetInt(key, 0, 0, 16); t < 0 || t > 16) __builtin_trap();
  }
  return 0;
}
