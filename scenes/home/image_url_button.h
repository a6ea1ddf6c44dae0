// ImageUrlButton: a button whose picture is fetched from an address (the home
// screen's app icons and video button).
//
// Init replaces every code listener of the Button on its object with one that
// runs `onClick`, and asks the web texture cache for the image. When the answer
// comes (frames later, in the Routines phase), a texture becomes `image`'s
// sprite (the whole texture, pivot at the centre); a failed or empty address
// leaves the picture the scene data gave it. `onInit` runs in either case. The
// answer is bound to this component: once it is gone nothing runs.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace MoreApp {

class ImageUrlButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;

  void Init(const std::string& imgUrl, std::function<void()> onInit, std::function<void()> onClick);
};

}  // namespace MoreApp
