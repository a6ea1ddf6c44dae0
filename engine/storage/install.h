// The storage part: the preference store as an engine service. It touches no frame
// phase; it loads at install and saves at quit.
#pragma once

namespace engine {

class Engine;

// Adds the Prefs service over "<persistent data folder>/prefs.json", loads it, and
// hooks Engine::OnQuit to save unsaved values and wait for the disk. A second call
// does nothing.
void InstallStorage(Engine& engine);

}  // namespace engine
