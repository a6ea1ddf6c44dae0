/*
 * Returns a destroyed source's overlap place, unless the sound manager is already gone.
 */
#include "module/sound/source_object.h"

#include "module/sound/sound_manager.h"

namespace Pavix::Module::Sound {

void SourceObject::OnDestroy() {
  if (_countsOverlap && SoundManager::Exist()) SoundManager::Instance()->ReleaseOverlap(*this);
}

}  // namespace Pavix::Module::Sound
