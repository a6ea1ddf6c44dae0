// libFuzzer target: the preference store file. A store that loads must save and
// load again to the same values.
#include "engine/core/log.h"
#include "engine/data/fuzz_input.h"
#include "engine/storage/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  std::string file = engine::fuzz::WriteFile("prefs.json", engine::fuzz::Text(data, size));
  std::filesystem::remove(file + ".corrupt");
  engine::Prefs prefs(file);
  prefs.Load();
  if (!std::filesystem::exists(file)) return 0;  // set aside: nothing more to check
  prefs.SetInt("fuzz_marker", 1);
  prefs.Save();
  prefs.Flush();
  engine::Prefs again(file);
  again.Load();
  if (again.GetInt("fuzz_marker") != 1 || std::filesystem::exists(file + ".corrupt")) __builtin_trap();
  return 0;
}
