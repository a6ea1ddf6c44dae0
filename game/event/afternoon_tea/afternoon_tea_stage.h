// AfternoonTeaStage: what the tea scene's two stages do alike. Both keep a
// current step (a repeat of it is ignored), a list of the step's guides that are
// still empty (`_guideColliders`), and slide in one bar of the item panel at a
// time, never with category buttons (StickerBarShow). A carried item is one of
// two proxies, "SelectItem" (a sprite with the children "Sprite_1" to
// "Sprite_3") and "SelectItem_1" (a skeleton, or in the tea party the cup's
// carrier). Neither stage counts uses: the rewards are fixed.
//
// Every delayed step is a DelayStep timer; tween callbacks hold a Ref to the
// stage. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween_handle.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

class AfternoonTeaStage : public MiniGame::MiniGameStage {
 public:
  // A landed item's settle: a rotation shake and a flash bounce, each 0.5 s.
  static constexpr float kSettleSeconds = 0.5f;
  static constexpr float kGuideFadeSeconds = 0.5f;
  static constexpr float kJumpSeconds = 0.3f;
  // The check box's height and the wait after the drop that fills the last guide.
  static constexpr float kCheckBoxWait = 0.5f;

  int _curretnStep = -1;
  bool _isFirstSelect = false;
  std::vector<engine::Ref<engine::Collider2D>> _guideColliders;
  engine::Vector3 _selectOriginStickerScale{1.0f, 1.0f, 1.0f};
  engine::Ref<GroupTouchGuide> _groupTouchGuide;
  engine::Ref<TouchDragObject> _selectItemMove;
  engine::Ref<engine::SpriteRenderer> _selectItemMoveSprite;
  engine::Ref<engine::SpriteRenderer> _selectItemMoveSprite_1;
  engine::Ref<engine::SpriteRenderer> _selectItemMoveSprite_2;
  engine::Ref<engine::SpriteRenderer> _selectItemMoveSprite_3;
  engine::Ref<TouchDragObject> _selectItemMove_1;

  bool IsDressUpStage() const override { return false; }

  // Bar `index` alone: `_isFirstSelect` false, then after `delay` seconds
  // "eff_object_appear_01" and StickerBarParent::SubShow, whose end runs `callback`.
  virtual void StickerBarShow(int index, Action callback, float delay);
  // After a hit: the proxy is parked by the caller; the bar sticker is shown and
  // grows from 0 to 1 (0.5 s, OutBack), then idle again.
  void RegenSticker(TouchDragObject* sticker);

  // --- Helpers of both stages ---
  // The component T on the object at `path` under `root` (null, logged, when absent).
  template <class T>
  T* Under(engine::Transform* root, const std::string& path) const {
    engine::GameObject* go = ObjectUnder(root, path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (go && !c) engine::LogError("GAME: " + name() + ": \"" + path + "\" lacks its component");
    return c;
  }
  engine::GameObject* ObjectUnder(engine::Transform* root, const std::string& path) const;
  // The two proxies and the sprite proxy's children, looked up under the stage
  // and armed with this stage's callbacks.
  void FindProxies();
  // `name` without its first `cut` characters ("" when it is shorter).
  static std::string Cut(const std::string& name, size_t cut);
  // The sprite name a renderer shows, "(Clone)" removed.
  static std::string SpriteNameOf(const engine::SpriteRenderer* renderer);
  static void SetAlpha(engine::SpriteRenderer* renderer, float alpha);
  // The guide shown and faded in from alpha 0 over 0.5 s.
  static void FadeInGuide(engine::SpriteRenderer* guide);
  // The guide's tweens killed, its alpha 0 at once (it stays active and takes drops).
  static void ClearGuide(engine::SpriteRenderer* guide);
  // The guide's collider added to the open guides.
  void ListGuide(engine::SpriteRenderer* guide);
  // The guide faded in and listed.
  void ShowAndList(engine::SpriteRenderer* guide) {
    FadeInGuide(guide);
    ListGuide(guide);
  }
  // Shows or hides the component's object (null-safe).
  static void Show(engine::Component* c, bool on);
  // Removes `hit` from the open guides; true when none is left open.
  bool Fill(const engine::Collider2D* hit);
  // Enables the check box (in at 1.8 after `delay`) when it has not been called
  // in for this step and every guide is filled; `release` runs on its release.
  void CheckBoxWhenFilled(float delay, Action release);
  // The landing settle: the object's tweens completed and killed; a rotation
  // shake (strength 10 about z, vibrato 3) and a flash bounce to y + `rise`
  // (6 flashes), both 0.5 s; at their end rotation and position are restored.
  static void Settle(engine::GameObject* obj, float rise);
  // A flash bounce alone: y + `rise` and back over 0.5 s (6 flashes); `done` after it.
  static engine::tween::TweenHandle Bounce(engine::Transform* t, float rise, Action done = {});
  // The proxy at its park place with scale 1.
  void ParkAtScaleOne(TouchDragObject* proxy) const;
  // The companion's skeleton plays `name` ("game06_afternoontea/..."), looping or once.
  void Companion(const std::string& name, bool loop, Action then = {});

 protected:
  // The proxy shrinks back to the bar sticker's scale over the come-back jump.
  void DuringComeback(TouchDragObject* proxy, float seconds) override;
};

// A callback that runs `fn` on `stage` (as its own type) while the stage exists.
template <class S>
MiniGame::MiniGameStage::Action On(S& stage, std::type_identity_t<std::function<void(S&)>> fn) {
  return stage.Bound([fn = std::move(fn)](MiniGame::MiniGameStage& s) { fn(static_cast<S&>(s)); });
}

}  // namespace Game::Quilvara::Scripts::AfternoonTea
