/*
 * Looks up its own rectangle once in Awake, then copies the target's measured size onto it in
 * LateUpdate, and does nothing while either is missing.
 */
#include "scenes/home/follow_rect_transform_size.h"

#include "engine/core/game_object.h"

namespace MoreApp {

void FollowRectTransformSize::Awake() {
  _myRectTransform = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(transform()));
}

void FollowRectTransformSize::LateUpdate() {
  engine::ui::RectTransform* mine = _myRectTransform.Get();
  engine::ui::RectTransform* other = target.Get();
  if (!mine || !other) return;
  // Both sizes are read before the first write, so setting the width cannot alter the height that
  // is kept or copied.
  const engine::Vector2 own = mine->rect().size();
  const engine::Vector2 theirs = other->rect().size();
  mine->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, followWidth ? theirs.x : own.x);
  mine->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, followHeight ? theirs.y : own.y);
}

}  // namespace MoreApp
