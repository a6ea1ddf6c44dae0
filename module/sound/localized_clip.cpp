#include "module/sound/localized_clip.h"

#include "module/localize/localize_resource_manager.h"

namespace Pavix::Module::Sound {

std::shared_ptr<engine::AudioClip> GetLocalizedAudioClip(const std::string& name) {
  using Localize::LocalizeResourceManager;
  // A manager that does not exist yet has no pack open; asking must not make one.
  if (!LocalizeResourceManager::Exist()) return nullptr;
  return LocalizeResourceManager::Instance()->GetAudioClipByName(name);
}

}  // namespace Pavix::Module::Sound
