// The audio part: the AudioSystem service (updated in FramePhase::Audio), the clip
// loaders (".wav", ".ogg", ".clip.json", in that order of preference, with a silent
// placeholder for a missing clip) and the "AudioSource" component type.
//
// Output: "audio.output" in the settings picks "null" or "sdl"; without it a
// headless engine gets the null output and a windowed one tries SDL, falling back
// to null when no device opens.
#pragma once

namespace engine {

class Engine;

// A second call does nothing.
void InstallAudio(Engine& engine);

}  // namespace engine
