// Decoders that turn file bytes into AudioClips: WAV (PCM, 8 and 16 bit, mono and
// stereo, any rate), Ogg Vorbis, and the JSON recipe of a generated clip.
// Every decoder treats its input as untrusted: sizes are checked against the bytes
// at hand, and a file it cannot read gives null and one "AUDIO:" log line.
//
// Recipe (".clip.json"): {"kind": "tone" | "silence", "length": seconds,
//   "frequency": Hz (tone, 440), "volume": 0..1 (0.25), "rate": Hz (22050),
//   "notes": [{"frequency": Hz, "length": seconds}, ...]}
// A tone with notes plays them in turn (frequency 0 is a rest), repeated until the
// length; without a length the notes' total is the length. Each note fades in and
// out over 5 ms so the joins do not click.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

std::shared_ptr<AudioClip> DecodeWav(const std::string& bytes, const std::string& name);
std::shared_ptr<AudioClip> DecodeOgg(const std::string& bytes, const std::string& name);
std::shared_ptr<AudioClip> DecodeClipRecipe(const std::string& json, const std::string& name);

}  // namespace engine
