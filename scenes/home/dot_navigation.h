// DotNavigation: the page dots under the more-apps page's banner carousel.
// Init hides the dot template (an object holding a Toggle), makes `count`
// active copies of it under the template's parent and lights dot 0; On lights
// one dot and turns the others off; Clear destroys the copies.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/toggle.h"

namespace MoreApp {

class DotNavigation : public engine::Component {
 public:
  engine::Ref<engine::ui::Toggle> dotTemplate;
  std::vector<engine::Ref<engine::ui::Toggle>> _toggleList;

  void Init(int count);
  void On(int idx);
  void Clear();
};

}  // namespace MoreApp
