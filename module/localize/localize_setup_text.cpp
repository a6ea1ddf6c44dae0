/*
 * On creation, gives the object's text its swapped font and then its table text; an object without
 * a text is left alone.
 */
#include "module/localize/localize_setup_text.h"

#include "engine/ui/text.h"
#include "module/localize/localize_resource_manager.h"

namespace Pavix::Module::Localize {

void LocalizeSetupText::Awake() {
  engine::ui::Text* text = GetComponent<engine::ui::Text>();
  if (!text) return;
  LocalizeResourceManager* manager = LocalizeResourceManager::Instance();
  manager->ApplyFontSwap(*text);
  text->SetText(manager->GetStringByKey(key));
}

}  // namespace Pavix::Module::Localize
