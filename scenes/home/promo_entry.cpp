/*
 * Builds the entries that advertise other apps and handles a press on one. MakePromoEntry copies a
 * template, wires its button, title and picture, and returns before the picture has necessarily
 * arrived. PressPromotedApp is separate: an entry runs only the onClick it was given, so the
 * caller decides whether a press leads there.
 */
#include "scenes/home/promo_entry.h"

#include <memory>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "module/native/native_manager.h"
#include "module/server/server_manager.h"
#include "module/server/web_texture_cache.h"
#include "module/services/firebase_manager.h"

namespace MoreApp {

namespace {
// The picture: the first Image below the entry's root (a row's icon over its
// background), else the root's own (a banner).
engine::ui::Image* PictureOf(engine::GameObject* entry) {
  // The search can return the root's own Image too, so that one is passed over here and used only
  // when no other exists.
  for (engine::ui::Image* image : entry->GetComponentsInChildren<engine::ui::Image>(true))
    if (image->gameObject() != entry) return image;
  return entry->GetComponent<engine::ui::Image>();
}
}  // namespace

void PressPromotedApp(const std::string& packageName, const std::string& entryEvent, int home, int list, int banner) {
  Pavix::Module::Native::NativeManager::NativeBridge()->MoreApp(packageName);
  FirebaseManager::Instance()->GameEntry(entryEvent);
  // The fourth place flag, popup, is fixed at 0, so a carousel press with flags 0, 0, 1 is logged
  // as 0, 0, 1, 0.
  Pavix::Module::Server::ServerManager::Instance()->LogClickRequest(home, list, banner, 0, packageName, {});
}

engine::GameObject* MakePromoEntry(const engine::GameObject* original, engine::Transform* parent,
                                   const std::string& packageName, const std::string& imgUrl, const std::string& title,
                                   std::function<void()> onClick) {
  // Without a template the result is null, so callers must be ready for no entry.
  if (!original) return nullptr;
  engine::GameObject* entry = engine::Instantiate(original, parent);
  entry->SetName(packageName);
  entry->SetActive(true);
  if (auto* button = entry->GetComponentInChildren<engine::ui::Button>()) {
    button->onClick.AddListener([onClick = std::move(onClick)] {
      // Calling an empty std::function throws, so an entry made without an action simply ignores
      // the press.
      if (onClick) onClick();
    });
  }
  if (auto* text = entry->GetComponentInChildren<engine::ui::Text>()) text->SetText(title);
  if (engine::ui::Image* image = PictureOf(entry)) {
    // Bound to the image: a picture that comes after the entry was cleared goes nowhere.
    engine::Ref<engine::ui::Image> target(image);
    Pavix::Module::Server::WebTextureCache::Instance()->GetSprite(
        imgUrl, engine::BindTo(image, [target](std::shared_ptr<engine::Sprite> sprite) {
          if (sprite && target) target->SetSprite(std::move(sprite));
        }));
  }
  return entry;
}

}  // namespace MoreApp
