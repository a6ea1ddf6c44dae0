// The decoration panel's start, its open and close sequences, the category
// choice, the tutorial hand and the light.
#include "scenes/lobby/temp_reward_scene.h"

#include <string>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "module/resolution/resolution_manager.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Reward {

namespace {

namespace tw = engine::tween;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;

constexpr float kIconStep = 0.1f;
constexpr float kBobDepth = 0.1f;
// Longer than the 0.5 s the open button takes to shrink plus the 0.5 s the first icon takes to
// grow, so that icon is at full scale when the hand is attached to it.
constexpr float kTutorialHandDelay = 1.2f;
const engine::Vector3 kTutorialHandOffset{0.5f, 0.33f, 0.0f};

// Scale tweens get an id per icon so that they can be replaced alone. Killing by the icon's
// transform would also end the endless bob of SetIconsMoveY, which only Start sets going.
std::string IconScaleId(size_t i) { return "deco_icon_scale_" + std::to_string(i); }

}  // namespace

engine::Vector2 TempRewardScene::HalfSize() const {
  return Pavix::Module::Resolution::ResolutionManager::Instance()->GameRealSize();
}

void TempRewardScene::Start() {
  GameData& gd = *GameData::Instance();
  SetAllItem();
  heart = gd.Heart();

  const engine::Vector2 half = HalfSize();
  if (TempBtnReward* open = _tempBtnOpen.Get()) {
    engine::Transform* t = open->transform();
    // With a half size of 5 x 9 the button lands at (-4.2, -8.13) and the close pivot below at
    // (3.95, -10.3), 1.3 under the bottom edge. kBarLift later raises the pivot by the same 1.3.
    t->SetLocalPosition({0.8f - half.x, 0.87f - half.y, t->localPosition().z});
  }
  if (engine::Transform* pivot = pivotBtnClose.Get())
    pivot->SetLocalPosition({half.x - 1.05f, -1.3f - half.y, pivot->localPosition().z});

  for (int c = 0; c < kCategoryCount; ++c) {
    const auto type = static_cast<GameData::EItemType>(c);
    selected[c] = gd.GetEquipItem(type);
    // One flat table with a run of kVariantCount prices per category: category 2, variant 3 is at
    // 2 x 6 + 3 = 15. Variant 0 and owned variants cost 0.
    for (int v = 0; v < kVariantCount; ++v)
      prices[c * kVariantCount + v] = v == 0 || gd.IsOwnItem(type, v) ? 0 : VariantPrice(v);
  }

  if (TempHeartUI* counter = _tempHeartUI.Get()) {
    if (!counter->_tempRewardScene) counter->_tempRewardScene = engine::Ref<TempRewardScene>(this);
    counter->Refresh();
  }
  if (StickerBarBase* bar = _stickerBarBase.Get(); bar && !bar->_tempRewardScene)
    bar->_tempRewardScene = engine::Ref<TempRewardScene>(this);
  if (TempBtnReward* open = _tempBtnOpen.Get()) open->SetActionClick(engine::BindTo(this, [this] { OpenReward(); }));
  if (TempBtnReward* close = _tempBtnClose.Get())
    close->SetActionClick(engine::BindTo(this, [this] { CloseReward(); }));

  SetIconsMoveY();

  engine::Transform* tutorial = transform()->Find("RewardTutorial");
  _rewardTutorial = engine::Ref<engine::GameObject>(tutorial ? tutorial->gameObject() : nullptr);
  engine::Transform* hand = tutorial ? tutorial->Find("handsGuideTouch") : nullptr;
  _rewardTutorialHand = engine::Ref<engine::GameObject>(hand ? hand->gameObject() : nullptr);
  if (!tutorial || !hand) engine::LogWarning("GAME: TempRewardScene: no \"RewardTutorial/handsGuideTouch\"");
}

engine::GameObject* TempRewardScene::GetBtnOpen() const {
  const TempBtnReward* open = _tempBtnOpen.Get();
  return open ? open->gameObject() : nullptr;
}

void TempRewardScene::EnableButton(bool enable) {
  if (TempBtnReward* open = _tempBtnOpen.Get()) open->SetActivate(enable);
}

void TempRewardScene::AddHeart(int value) {
  // Changes the working count only; the next TryBuy reads the stored hearts again and replaces it.
  heart = value;
  if (TempHeartUI* counter = _tempHeartUI.Get()) counter->Refresh();
}

// ---- Open and close ----

void TempRewardScene::OpenReward() {
  // isActionDoing is the lock for both buttons. It is set here and released at the far end of the
  // chain: HideBtnOpen, then ShowBtnClose, whose finished turn clears it. A step that dropped its
  // callback on the way would leave both buttons without effect.
  if (isActionDoing) return;
  isAllBuyItem = false;
  isActionDoing = true;
  isStickerBarOpen = false;
  _isOpenReward = true;
  PlayKeySound("contents_3_select");
  HideTutorial();
  GameData& gd = *GameData::Instance();
  // The tutorial is marked finished as soon as it is shown, so later openings skip it even if the
  // player closes the panel without choosing.
  if (!gd.IsFinishTutorial(kLobbyTutorial)) {
    ShowTutorial(1);
    gd.FinishTutorial(kLobbyTutorial);
  }
  // The close button's turn and the icons' growth start together once the open button is gone.
  // ShowIcons turns the close button's touch on when the last icon has grown.
  HideBtnOpen(engine::BindTo(this, [this] {
    ShowBtnClose();
    ShowIcons(true);
  }));
  if (Action hook = openRewardAction) hook();
  _isEquipItem = false;
}

void TempRewardScene::CloseReward() {
  if (isActionDoing) return;
  isActionDoing = true;
  _isOpenReward = false;
  ShowIcons(false);
  HideBtnClose(engine::BindTo(this, [this] { ShowBtnOpen(); }));
  HideTutorial();
  if (Action hook = closeRewardStartAction) hook();
  PlayKeySound("contents_3_select");
  RestLight();
}

void TempRewardScene::ScaleView(float scale) {
  engine::GameObject* view = scalingTarget.Get();
  if (!view) return;
  tw::Tweens().KillTarget(view->transform());
  tw::Scale(view->transform(), engine::Vector3{scale, scale, 1.0f},
            {.duration = kSequenceSeconds, .ease = tw::Ease::Linear});
}

void TempRewardScene::HideBtnOpen(Action callback) {
  TempBtnReward* open = _tempBtnOpen.Get();
  // Runs before the null check: the view shrinks even when there is no open button, and the
  // callback then runs at once so that the sequence goes on.
  ScaleView(kViewScale);
  if (!open) {
    if (callback) callback();
    return;
  }
  open->SetActivate(false);
  tw::Scale(open->transform(), 0.0f,
            {.duration = kSequenceSeconds, .ease = tw::Ease::InBack, .onComplete = std::move(callback)});
}

void TempRewardScene::ShowBtnOpen() {
  ScaleView(1.0f);
  // The lock is released before the hook runs, so closeRewardAction finds the panel ready to be
  // opened again.
  auto back = engine::BindTo(this, [this] {
    isActionDoing = false;
    EnableButton(true);
    if (auto hook = closeRewardAction) hook(_isEquipItem);
  });
  TempBtnReward* open = _tempBtnOpen.Get();
  if (!open) {
    back();
    return;
  }
  tw::Scale(open->transform(), 1.0f, {.duration = kSequenceSeconds, .ease = tw::Ease::OutBack, .onComplete = back});
}

void TempRewardScene::ShowBtnClose() {
  PlayKeySound("contents_3_bar_appear");
  auto turned = engine::BindTo(this, [this] { isActionDoing = false; });
  engine::Transform* pivot = pivotBtnClose.Get();
  if (!pivot) {
    turned();
    return;
  }
  tw::LocalRotate(pivot, {0, 0, 0}, {.duration = kSequenceSeconds, .ease = tw::Ease::OutBack, .onComplete = turned});
}

void TempRewardScene::HideBtnClose(Action callback) {
  if (TempBtnReward* close = _tempBtnClose.Get()) close->SetActivate(false);
  engine::Transform* pivot = pivotBtnClose.Get();
  if (!pivot) {
    if (callback) callback();
    return;
  }
  tw::LocalRotate(pivot, {0, 0, -90}, {.duration = kSequenceSeconds, .ease = tw::Ease::InBack,
                                       .onComplete = std::move(callback)});
  // Only a raised bar has to come down. The move by -1.3 is relative and undoes the +1.3 of
  // ShowStickerBar; run without that lift, it would sink the pivot by another 1.3 at each closing.
  if (!isStickerBarOpen) return;
  tw::MoveY(pivot, -kBarLift, {.duration = kSequenceSeconds, .ease = tw::Ease::InBack, .relative = true});
  if (StickerBarBase* bar = _stickerBarBase.Get())
    tw::MoveY(bar->transform(), -1.15f - HalfSize().y, {.duration = kSequenceSeconds, .ease = tw::Ease::InBack});
}

// `except` is the index of an icon that stays off while the others go on; the default -1 matches
// none. Inactive children are included.
void TempRewardScene::EnableIconInputs(bool enable, int except) {
  for (size_t i = 0; i < icons.size(); ++i)
    if (engine::Transform* icon = icons[i].Get())
      for (auto* input : icon->gameObject()->GetComponentsInChildren<Pavix::Module::Input::UserInput>(true))
        input->SetEnabled(enable && static_cast<int>(i) != except);
}

void TempRewardScene::ShowIcons(bool show) {
  // Touch goes off for all icons before they shrink; when they grow, each gets it back at its own
  // completion.
  if (!show) EnableIconInputs(false);
  for (size_t i = 0; i < icons.size(); ++i) {
    engine::Transform* icon = icons[i].Get();
    if (!icon) continue;
    tw::Tweens().Kill(IconScaleId(i));
    // Icons follow each other by 0.1 s: icon 3 starts at 0.3 s and ends at 0.8 s.
    tw::TweenDef def{.duration = kSequenceSeconds, .delay = kIconStep * static_cast<float>(i), .id = IconScaleId(i)};
    if (show) {
      const bool last = i + 1 == icons.size();
      engine::Ref<engine::Transform> ref(icon);
      def.onComplete = engine::BindTo(this, [this, ref, last] {
        if (engine::Transform* t = ref.Get())
          for (auto* input : t->gameObject()->GetComponentsInChildren<Pavix::Module::Input::UserInput>(true))
            input->SetEnabled(true);
        if (last)
          if (TempBtnReward* close = _tempBtnClose.Get()) close->SetActivate(true);
      });
    }
    tw::Scale(icon, show ? 1.0f : 0.0f, std::move(def));
  }
}

// To be called once, as Start does: the lower end is taken from the icon's y at the time of the
// call, so a second call in mid-bob would shift the range and add a competing tween.
void TempRewardScene::SetIconsMoveY() {
  for (size_t i = 0; i < icons.size(); ++i)
    if (engine::Transform* icon = icons[i].Get())
      tw::LocalMoveY(icon, icon->localPosition().y - kBobDepth,
                     {.duration = 1.0f, .delay = kIconStep * static_cast<float>(i), .loops = -1,
                      .loopType = tw::LoopType::Yoyo});
}

// ---- Category choice and the bar ----

void TempRewardScene::SelectCategory(int category) {
  // SelectItem and Buy use the stored index without a range check of their own, so a bad one has
  // to stop here.
  if (category < 0 || category >= kCategoryCount) {
    engine::LogWarning("GAME: TempRewardScene: no category " + std::to_string(category));
    return;
  }
  _categoryIndex = category;
  PlayKeySound("contents_3_select");
  HideTutorial();
  EnableIconInputs(true, category);
  for (size_t i = 0; i < icons.size(); ++i) {
    engine::Transform* icon = icons[i].Get();
    if (!icon) continue;
    const bool chosen = static_cast<int>(i) == category;
    // Later icons may still be growing when an early one is tapped, so a running scale is
    // replaced.
    tw::Tweens().Kill(IconScaleId(i));
    tw::Scale(icon, chosen ? 0.0f : 1.0f,
              {.duration = kSequenceSeconds, .ease = chosen ? tw::Ease::InBack : tw::Ease::OutBack,
               .id = IconScaleId(i)});
  }
  PulseLight();
  SetItemMaterials(category);

  StickerBarBase* bar = _stickerBarBase.Get();
  // Read before the flag is set below: it decides between raising the bar and refreshing it in
  // place, and reaches the bar as useEffect.
  const bool raised = isStickerBarOpen;
  if (raised) {
    PlayKeySound("contents_3_sticker_reset");
  } else {
    isStickerBarOpen = true;
    ShowStickerBar();
  }
  if (bar) bar->Refresh(category, prices, selected, raised);
  FirebaseManager::Instance()->ContentsClick(std::string("Contents_Decor_") + CategoryAt(category).analyticsName);
}

void TempRewardScene::ShowStickerBar() {
  TempBtnReward* close = _tempBtnClose.Get();
  // Close stays off during the lift because HideBtnClose lowers the pivot by a relative 1.3; begun
  // halfway up, it would end too low.
  if (close) close->SetActivate(false);
  if (engine::Transform* pivot = pivotBtnClose.Get())
    tw::MoveY(pivot, kBarLift,
              {.duration = kSequenceSeconds, .ease = tw::Ease::OutBack, .relative = true,
               .onComplete = engine::BindTo(this, [this] {
                 if (TempBtnReward* c = _tempBtnClose.Get()) c->SetActivate(true);
               })});
  if (StickerBarBase* bar = _stickerBarBase.Get())
    tw::MoveY(bar->transform(), 0.48f - HalfSize().y, {.duration = kSequenceSeconds, .ease = tw::Ease::OutBack});
}

void TempRewardScene::SetItemMaterials(int chosen) {
  if (materials.size() < 2) return;
  for (size_t i = 0; i < items.size(); ++i) {
    engine::GameObject* item = items[i].Get();
    if (!item) continue;
    const std::shared_ptr<engine::Material>& m = materials[static_cast<int>(i) == chosen ? 1 : 0];
    // Item 0 is a tree of sprites, the others have a single renderer. Back_0 is skipped and keeps
    // its own material.
    if (i == 0) {
      for (auto* ren : item->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (ren->gameObject()->name() != "Back_0") ren->SetSharedMaterial(m);
    } else if (auto* ren = item->GetComponent<engine::SpriteRenderer>()) {
      ren->SetSharedMaterial(m);
    }
  }
}

// ---- The light ----

void TempRewardScene::RestLight() {
  engine::Light2D* l = light.Get();
  if (!l) return;
  // PulseLight names the light as its tween's target so that this call finds it.
  tw::Tweens().KillTarget(l);
  l->SetIntensity(kLightRest);
}

void TempRewardScene::PulseLight() {
  // Starting from rest keeps the pulse between 0.78 and 1 after each category change, 1 s each
  // way, instead of starting at whatever level the last pulse had reached.
  RestLight();
  engine::Light2D* l = light.Get();
  if (!l) return;
  engine::Ref<engine::Light2D> ref(l);
  tw::Tweens().To<float>([ref] { return ref ? ref->intensity() : kLightRest; },
                         [ref](float v) {
                           if (engine::Light2D* x = ref.Get()) x->SetIntensity(v);
                         },
                         1.0f,
                         {.duration = 1.0f, .loops = -1, .loopType = tw::LoopType::Yoyo,
                          .target = engine::Ref<engine::Object>(l)});
}

// ---- Tutorial ----

void TempRewardScene::HideTutorial() {
  UISetter::SetActive(_rewardTutorial.Get(), false);
  // Hidden separately: once shown, the hand hangs under the first icon and no longer goes off with
  // RewardTutorial.
  UISetter::SetActive(_rewardTutorialHand.Get(), false);
}

void TempRewardScene::ShowTutorial(int) {
  engine::GameObject* tutorial = _rewardTutorial.Get();
  UISetter::SetActive(tutorial, true);
  if (engine::Transform* back = tutorial ? tutorial->transform()->Find("Back") : nullptr)
    if (auto* ren = back->gameObject()->GetComponent<engine::SpriteRenderer>()) ren->SetColor({0, 0, 0, 0});
  UISetter::SetActive(_rewardTutorialHand.Get(), false);
  tw::Tweens().DelayedCall(kTutorialHandDelay, engine::BindTo(this, [this] {
                             // A choice or a close before the hand came hid the tutorial for good.
                             engine::GameObject* t = _rewardTutorial.Get();
                             engine::GameObject* hand = _rewardTutorialHand.Get();
                             engine::Transform* first = icons.empty() ? nullptr : icons[0].Get();
                             // activeSelf is the cancel signal: HideTutorial doesn't stop the
                             // delayed call, it only leaves the object inactive for this test.
                             if (!t || !t->activeSelf() || !hand || !first) return;
                             // The world position is set first, then the parent changes with that
                             // position kept (true), so the hand follows the icon's bob from
                             // there.
                             hand->transform()->SetPosition(first->position() + kTutorialHandOffset);
                             hand->transform()->SetParent(first, true);
                             hand->SetActive(true);
                           }));
}

}  // namespace Game::Quilvara::Reward
