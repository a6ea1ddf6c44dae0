/*
 * Enters the sound module's components in an engine's type registry under text names, and lists
 * fields and methods by name for two of them. The sheet loader is registered first, and the entry
 * for SoundManager then marks the engine as done.
 */
#include "module/sound/register.h"

#include "engine/core/engine.h"
#include "module/sound/extension.h"
#include "module/sound/google_sheet_manager.h"
#include "module/sound/sound_demo.h"
#include "module/sound/sound_manager.h"
#include "module/sound/sound_sheet_loader.h"
#include "module/sound/source_object.h"

namespace Pavix::Module::Sound {

void RegisterSoundTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // The mark lives in the engine's own registry, so a second engine in the same process still gets
  // its registration.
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
  // The texts are separate from the C++ names: renaming a member does not change the name it is
  // registered under. FindAudioFile is not listed, so it is reached by a direct C++ call.
  types.Add<GoogleSheetManager>("GoogleSheetManager")
      .Field("GOOGLE_SHEET_URL", &GoogleSheetManager::GOOGLE_SHEET_URL)
      .Field("GOOGLE_SCRIPT_APP_URL", &GoogleSheetManager::GOOGLE_SCRIPT_APP_URL)
      .Field("sheetName", &GoogleSheetManager::sheetName)
      .Field("category1", &GoogleSheetManager::category1)
      .Field("category2", &GoogleSheetManager::category2)
      .Field("data", &GoogleSheetManager::data)
      .Field("BGM_PATH_ROOT", &GoogleSheetManager::BGM_PATH_ROOT)
      .Field("EFFECT_PATH_ROOT", &GoogleSheetManager::EFFECT_PATH_ROOT)
      .Field("NARRATION_PATH_ROOT", &GoogleSheetManager::NARRATION_PATH_ROOT)
      .Field("UI_PATH_ROOT", &GoogleSheetManager::UI_PATH_ROOT)
      .Method("Download", &GoogleSheetManager::Download)
      .Method("Upload", &GoogleSheetManager::Upload);
}

}  // namespace Pavix::Module::Sound
