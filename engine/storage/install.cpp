/*
 * Creates and loads Prefs once per engine; the quit hook holds it by reference, so the service
 * must still exist when OnQuit runs.
 */
#include "engine/storage/install.h"

#include "engine/core/engine.h"
#include "engine/storage/prefs.h"

namespace engine {

void InstallStorage(Engine& engine) {
  if (engine.TryGet<Prefs>()) return;
  Prefs& prefs = engine.AddService<Prefs>(engine.persistentDataPath() + "/" + Prefs::kFileName);
  prefs.Load();
  engine.OnQuit([&prefs] {
    if (prefs.HasUnsavedChanges()) prefs.Save();
    // Save only queues the contents; Flush waits for the disk.
    prefs.Flush();
  });
}

}  // namespace engine
