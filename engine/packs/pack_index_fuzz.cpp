// libFuzzer target: a pack index reply, and the same bytes as a pack's manifest.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/fuzz_input.h"
#include "engine/packs/asset_pack.h"
#include "engine/packs/pack_index.h"

// Traps when an accepted index breaks what Parse promises, which ends the process so that
// libFuzzer records the input. Text that Parse rejects still goes on to AssetPack::Open as a
// manifest.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  std::string text(engine::fuzz::Text(data, size)), error;
  if (auto index = engine::PackIndex::Parse(text, &error, int64_t{1} << 30)) {
    int64_t sum = 0;
    for (const auto& f : index->files) {
      if (f.size < 0 || f.size > (int64_t{1} << 30)) __builtin_trap();
      sum += f.size;
    }
    if (sum != index->totalBytes) __builtin_trap();
  }
  engine::fuzz::WriteFile("pack/manifest.json", text);
  // Gives the manifest a real file that its entries can name.
  engine::fuzz::WriteFile("pack/a.txt", "a");
  (void)engine::AssetPack::Open((engine::fuzz::Folder() / "pack").string());
  return 0;
}
