/*
 * On creation, looks its picture up once and hands the result, null included, to whichever of
 * renderer and image the object has.
 */
#include "module/localize/localize_setup_sprite.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "module/localize/localize_resource_manager.h"

namespace Pavix::Module::Localize {

void LocalizeSetupSprite::Awake() {
  engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
  engine::ui::Image* image = GetComponent<engine::ui::Image>();
  // Leaves before Instance(), which would create the manager for nothing.
  if (!renderer && !image) return;
  std::shared_ptr<engine::Sprite> sprite = LocalizeResourceManager::Instance()->GetSpriteByName(imgName);
  if (renderer) renderer->SetSprite(sprite);
  if (image) image->SetSprite(sprite);
}

}  // namespace Pavix::Module::Localize
