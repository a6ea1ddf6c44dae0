/*
 * Wires one press callback and one fetched picture to a button, with both set up in a single call.
 */
#include "scenes/home/image_url_button.h"

#include <memory>

#include "engine/core/bind_to.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "module/server/web_texture_cache.h"

namespace MoreApp {

void ImageUrlButton::Init(const std::string& imgUrl, std::function<void()> onInit, std::function<void()> onClick) {
  if (auto* button = GetComponent<engine::ui::Button>()) {
    // Without this a second Init would leave the earlier callback in place, and one press would
    // run both.
    button->onClick.RemoveRuntimeListeners();
    button->onClick.AddListener([onClick] {
      if (onClick) onClick();
    });
  }
  auto arrived = [this, onInit](std::shared_ptr<engine::Sprite> sprite) {
    if (sprite && image) image->SetSprite(std::move(sprite));
    if (onInit) onInit();
  };
  Pavix::Module::Server::WebTextureCache::Instance()->GetSprite(imgUrl, engine::BindTo(this, arrived));
}

}  // namespace MoreApp
