/*
 * Sets up audio for one engine: creates the service, attaches an output, hooks the per-frame
 * update and the quit handler, then registers clip loading and the source component. The order
 * matters, because the output, the hooks and the placeholder callback all refer to the service
 * made first. File contents pass through LoadClip, which picks a decoder by file ending.
 */
#include "engine/audio/install.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_decoders.h"
#include "engine/audio/sdl_output.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"

namespace engine {

namespace {

// "Sfx/Hit" gives "Hit"; a path without a slash comes back whole.
std::string BaseName(const std::string& resourcePath) {
  size_t slash = resourcePath.rfind('/');
  return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

std::shared_ptr<Asset> LoadClip(const std::string& file, const std::string& path) {
  std::string bytes;
  if (!ReadTextFile(file, bytes)) {
    LogError("AUDIO: cannot read " + file);
    return nullptr;
  }
  const std::string name = BaseName(path);
  if (file.ends_with(".wav")) return DecodeWav(bytes, name);
  if (file.ends_with(".ogg")) return DecodeOgg(bytes, name);
  // Every ending other than the two above is read as a clip recipe.
  return DecodeClipRecipe(bytes, name);
}

// Null stands for both a chosen null output and an SDL device that failed to open, so the caller
// keeps the output it already has.
std::unique_ptr<AudioOutput> ChooseOutput(Engine& engine, Mixer& mixer) {
  std::string want = engine.settings().GetString("audio.output", engine.config().headless ? "null" : "sdl");
  if (want == "sdl") return SdlOutput::Open(mixer);
  if (want != "null") LogWarning("AUDIO: unknown \"audio.output\" \"" + want + "\"; the null output is used");
  return nullptr;  // AudioSystem makes the null output
}

}  // namespace

void InstallAudio(Engine& engine) {
  if (engine.TryGet<AudioSystem>()) return;
  AudioSystem& audio = engine.AddService<AudioSystem>(engine, nullptr);
  // The SDL output feeds from the system's mixer, so it is opened once the system exists.
  if (auto out = ChooseOutput(engine, audio.mixer())) audio.SetOutput(std::move(out));
  engine.AddSystem(FramePhase::Audio, "audio", [&audio](float) { audio.Update(); });
  engine.OnQuit([&audio] { audio.CloseDevice(); });  // the device closes before the app ends

  AudioSystem* placeholders = &audio;
  engine.resources().RegisterLoader<AudioClip>({".wav", ".ogg", ".clip.json"}, LoadClip,
                                               [placeholders](const std::string& path) -> std::shared_ptr<Asset> {
                                                 return placeholders->Placeholder(path);
                                               });
  AudioSource::Register(engine.types());
}

}  // namespace engine
