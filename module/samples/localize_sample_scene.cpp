/*
 * Drives a screen that loads a language pack and then looks up texts and sprites by what is typed
 * into two fields. Awake hides the next-scene object, and the callback of the load begun in Start
 * shows it again.
 */
#include "module/samples/localize_sample_scene.h"

#include <memory>

#include "module/localize/localize_resource_manager.h"

namespace Pavix::Module::Localize {

void SampleScene::Awake() {
  if (engine::GameObject* next = tempNextScene.Get()) next->SetActive(false);
}

void SampleScene::Start() {
  engine::Ref<SampleScene> self(this);
  LocalizeResourceManager::Instance()->LoadBundleProcess(
      [](float) {}, [self](bool, std::shared_ptr<bundleRequestError>) {
        // The text table goes to the manager, so it is read even when this component is gone by
        // then; only the object shown below needs self.
        LocalizeResourceManager::Instance()->LoadTextDataFromBundle("text_sample");
        if (!self) return;
        if (engine::GameObject* next = self->tempNextScene.Get()) next->SetActive(true);
      });
}

void SampleScene::LoadStringFromInputField() {
  engine::ui::InputField* field = inputFieldForString.Get();
  engine::ui::Text* text = resultText.Get();
  if (!field || !text) return;
  text->SetText(LocalizeResourceManager::Instance()->GetStringByKey(field->text()));
}

void SampleScene::LoadTextureFromInputField() {
  engine::ui::InputField* field = inputFieldForTexture.Get();
  engine::ui::Image* image = resultImage.Get();
  if (!field || !image) return;
  image->SetSprite(LocalizeResourceManager::Instance()->GetSpriteByName(field->text()));
  image->SetNativeSize();
}

}  // namespace Pavix::Module::Localize
