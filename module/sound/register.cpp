#include "module/sound/register.h"

#include "engine/core/engine.h"
#include "module/sound/extension.h"
#include "module/sound/sound_demo.h"
#include "module/sound/sound_manager.h"
#include "module/sound/sound_sheet_loader.h"
#include "module/sound/source_object.h"

namespace Pavix::Module::Sound {

void RegisterSoundTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  if (types.Find(typeid(SoundManager))) return;
  RegisterSoundSheetLoader(engine);
  types.Add<SoundManager>("SoundManager");
  types.Add<Extension>("Extension");
  types.Add<SourceObject>("SourceObject");
  types.Add<SoundDemo>("SoundDemo")
      .Field("soundData", &SoundDemo::soundData)
      .Field("bgmKey", &SoundDemo::bgmKey)
      .Field("narrKey", &SoundDemo::narrKey)
      .Field("effKey", &SoundDemo::effKey)
      .Field("uiKey", &SoundDemo::uiKey)
      .Field("label", &SoundDemo::label)
      .Method("OnClickUI", &SoundDemo::OnClickUI)
      .Method("OnPlayNarration", &SoundDemo::OnPlayNarration);
}

}  // namespace Pavix::Module::Sound
