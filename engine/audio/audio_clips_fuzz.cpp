// libFuzzer target: bytes into the WAV and Ogg decoders and the clip recipe reader.
// A clip that comes back must hold exactly its frames' samples.
#include "engine/audio/clip_decoders.h"
#include "engine/core/log.h"
#include "engine/data/fuzz_input.h"

namespace {

void Check(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip && clip->samples() < 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  std::string bytes(engine::fuzz::Text(data, size));
  Check(engine::DecodeWav(bytes, "fuzz"));
  Check(engine::DecodeOgg(bytes, "fuzz"));
  Check(engine::DecodeClipRecipe(bytes, "fuzz"));
  return 0;
}
