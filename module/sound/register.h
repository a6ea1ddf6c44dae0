// Registers the sound module with an engine: the component types (SoundManager,
// Extension, SourceObject, SoundDemo) and the loader of sheet assets
// (SoundSourceData from ".json" files in the exchange form). A second call does
// nothing.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Sound {

void RegisterSoundTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Sound
