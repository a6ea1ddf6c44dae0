/*
 * Carries the drag-and-drop rules the tea stages share, from the item bar sliding in to the check
 * box that ends a step. ListGuide collects the targets a step still waits for, Fill takes out the
 * one just hit, and CheckBoxWhenFilled acts once the list is empty. A step's guides must therefore
 * be listed before that check, because an empty list counts as filled. `_isFirstSelect` keeps the
 * check box to one call per step, and StickerBarShow opens it again. FindProxies has to run before
 * code that uses the carried items.
 */
#include "game/event/afternoon_tea/afternoon_tea_stage.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/key_sound.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

namespace {

using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::PlayThen;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using engine::tween::Ease;

}  // namespace

void AfternoonTeaStage::StickerBarShow(int index, Action callback, float delay) {
  // Cleared at once, not after `delay`; left true from the previous step, it would make
  // CheckBoxWhenFilled return early and the box would not come in.
  _isFirstSelect = false;
  ShowOneBar(index, std::move(callback), delay);
}

void AfternoonTeaStage::RegenSticker(TouchDragObject* sticker) {
  static_cast<void>(sticker);
  Hair_Shape_Sticker* back = _selectOriginSticker.Get();
  if (!back) {
    // With no bar sticker there is no tween whose end could return the stage to idle, so it is
    // done here.
    BackToIdle();
    return;
  }
  back->gameObject()->SetActive(true);
  engine::Transform* t = back->transform();
  t->SetLocalScale({0, 0, 0});
  engine::tween::Scale(t, 1.0f, {.duration = kPopSeconds, .ease = Ease::OutBack, .onComplete = Bound([](MiniGameStage& s) {
                                  s.BackToIdle();
                                })});
}

engine::GameObject* AfternoonTeaStage::ObjectUnder(engine::Transform* root, const std::string& path) const {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (!t) {
    engine::LogError("GAME: " + name() + " finds no \"" + path + "\"");
    return nullptr;
  }
  return t->gameObject();
}

void AfternoonTeaStage::FindProxies() {
  engine::Transform* me = transform();
  _selectItemMove = engine::Ref<TouchDragObject>(Under<TouchDragObject>(me, "SelectItem"));
  _selectItemMove_1 = engine::Ref<TouchDragObject>(Under<TouchDragObject>(me, "SelectItem_1"));
  // The sprite children hang under the proxy itself, so without the proxy they are not looked up
  // and their refs stay unset.
  if (TouchDragObject* proxy = _selectItemMove.Get()) {
    _selectItemMoveSprite = engine::Ref<engine::SpriteRenderer>(proxy->GetComponent<engine::SpriteRenderer>());
    _selectItemMoveSprite_1 = engine::Ref<engine::SpriteRenderer>(Under<engine::SpriteRenderer>(proxy->transform(), "Sprite_1"));
    _selectItemMoveSprite_2 = engine::Ref<engine::SpriteRenderer>(Under<engine::SpriteRenderer>(proxy->transform(), "Sprite_2"));
    _selectItemMoveSprite_3 = engine::Ref<engine::SpriteRenderer>(Under<engine::SpriteRenderer>(proxy->transform(), "Sprite_3"));
    ArmTool(proxy, kTouchScale);
  }
  if (TouchDragObject* proxy = _selectItemMove_1.Get()) ArmTool(proxy, kTouchScale);
}

std::string AfternoonTeaStage::Cut(const std::string& name, size_t cut) {
  // The length test comes first because substr throws when the start lies past the end. Cutting 19
  // from "preparation_teapot_free_0" leaves "free_0".
  return name.size() > cut ? name.substr(cut) : std::string();
}

std::string AfternoonTeaStage::SpriteNameOf(const engine::SpriteRenderer* renderer) {
  const engine::Sprite* sprite = renderer ? renderer->sprite().get() : nullptr;
  if (!sprite) return {};
  std::string name = sprite->name();
  // 7 is the length of "(Clone)"; only the first occurrence goes, and text after it stays.
  if (const auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
  return name;
}

void AfternoonTeaStage::SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
  if (!renderer) return;
  engine::Color c = renderer->color();
  c.a = alpha;
  renderer->SetColor(c);
}

void AfternoonTeaStage::FadeInGuide(engine::SpriteRenderer* guide) {
  if (!guide) return;
  guide->gameObject()->SetActive(true);
  SetAlpha(guide, 0.0f);
  engine::tween::Fade(guide, 1.0f, {.duration = kGuideFadeSeconds});
}

void AfternoonTeaStage::ClearGuide(engine::SpriteRenderer* guide) {
  if (!guide) return;
  // Killed before the alpha is set, since a fade still running would write its own alpha over the
  // 0.
  engine::tween::Tweens().KillTarget(guide, false);
  SetAlpha(guide, 0.0f);
}

void AfternoonTeaStage::Show(engine::Component* c, bool on) { UISetter::SetActive(c, on); }

void AfternoonTeaStage::ListGuide(engine::SpriteRenderer* guide) {
  auto* collider = guide ? guide->gameObject()->GetComponent<engine::Collider2D>() : nullptr;
  // A guide without a collider stays off the list, so the step does not wait for a drop that could
  // not be matched.
  if (!collider) {
    engine::LogError("GAME: " + name() + ": a guide has no collider");
    return;
  }
  _guideColliders.emplace_back(collider);
}

bool AfternoonTeaStage::Fill(const engine::Collider2D* hit) {
  // Refs to destroyed colliders go too, or a vanished guide would keep the step open. With A and B
  // listed, Fill(A) gives false and Fill(B) then gives true.
  std::erase_if(_guideColliders, [hit](const engine::Ref<engine::Collider2D>& c) { return !c || c.Get() == hit; });
  return _guideColliders.empty();
}

void AfternoonTeaStage::CheckBoxWhenFilled(float delay, Action release) {
  if (_isFirstSelect || !_guideColliders.empty()) return;
  // Set before the box is called in, so a further drop in the same step cannot call it again.
  _isFirstSelect = true;
  CheckBox* box = checkBox.Get();
  if (!box) {
    engine::LogError("GAME: " + name() + " has no check box; the step goes on");
    // Runs at once, without `delay`, so a missing box does not leave the step stuck.
    if (release) release();
    return;
  }
  box->In(kCheckBoxY, {}, {}, {}, std::move(release), delay);
}

void AfternoonTeaStage::Settle(engine::GameObject* obj, float rise) {
  if (!obj) return;
  engine::Transform* t = obj->transform();
  // Must precede the reads below: a second landing in mid-bounce would otherwise save a displaced
  // pose and restore it as the resting one.
  engine::tween::Tweens().KillTarget(t, true);
  const engine::Vector3 at = t->localPosition();
  const engine::Quaternion turn = t->localRotation();
  engine::tween::ShakeRotation(t, {0.0f, 0.0f, 10.0f}, {.duration = kSettleSeconds}, 3, 90.0f);
  const engine::Ref<engine::Transform> ref(t);
  // Only the bounce restores the pose, which works because the shake lasts equally long; a longer
  // shake would turn the object again afterwards.
  Bounce(t, rise, [ref, at, turn] {
    if (engine::Transform* back = ref.Get()) {
      back->SetLocalRotation(turn);
      back->SetLocalPosition(at);
    }
  });
}

engine::tween::TweenHandle AfternoonTeaStage::Bounce(engine::Transform* t, float rise, Action done) {
  // The target is a world height: from y 1.0 with `rise` 0.2 it is 1.2.
  return engine::tween::MoveY(t, t->position().y + rise,
                              {.duration = kSettleSeconds, .ease = Ease::Flash, .overshoot = 6.0f, .period = 1.0f,
                               .onComplete = std::move(done)});
}

void AfternoonTeaStage::ParkAtScaleOne(TouchDragObject* proxy) const {
  if (!proxy) return;
  ParkProxy(proxy);
  proxy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void AfternoonTeaStage::Companion(const std::string& name, bool loop, Action then) {
  auto* companion = tuffaloo.Get();
  engine::SkeletonAnimation* spine = companion ? companion->spineTuffaloo.Get() : nullptr;
  // A looping animation has no end to wait for, so in that case `then` runs right after the start.
  if (!loop && then) {
    PlayThen(spine, name, std::move(then));
    return;
  }
  UISetter::SetAnimation(spine, name, loop);
  if (then) then();
}

void AfternoonTeaStage::DuringComeback(TouchDragObject* proxy, float seconds) {
  ShrinkBack(proxy, _selectOriginStickerScale, seconds);
}

}  // namespace Game::Quilvara::Scripts::AfternoonTea
