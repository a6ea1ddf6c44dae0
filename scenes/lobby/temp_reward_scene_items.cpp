// The decoration panel's prices, equipping, buying and the looks it gives the
// lobby (the content icons and the background theme).
#include <string>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "module/services/firebase_manager.h"
#include "scenes/lobby/temp_reward_scene.h"

namespace Game::Quilvara::Reward {

namespace {

namespace tw = engine::tween;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;

constexpr float kEffectSeconds = 2.0f;
constexpr float kMaskStartY = 1.5f;
constexpr float kMaskEndY = 9.6f;
constexpr float kMaskSeconds = 1.0f;

GameData::EItemType Type(int category) { return static_cast<GameData::EItemType>(category); }

// Cloud alpha of background theme `variant` (the two night themes dim them).
float CloudAlpha(int variant) { return variant == 4 ? 0.5f : variant == 5 ? 0.7f : 1.0f; }

// `target` must not be null; SetBack checks it. The warning's key includes the child's name, so
// one missing piece doesn't silence the warning for another.
void SetPiece(engine::GameObject* target, const char* child, const UISetter::Atlas& atlas, const std::string& sprite) {
  engine::Transform* t = target->transform()->Find(child);
  if (!t) {
    engine::LogWarningOnce(std::string("deco:piece:") + child,
                           std::string("GAME: TempRewardScene: no background piece \"") + child + "\"");
    return;
  }
  UISetter::SetSprite(t->gameObject()->GetComponent<engine::SpriteRenderer>(), atlas, sprite);
}

}  // namespace

// Looks up the flat table: category 1, variant 4 is entry 1 x 6 + 4 = 10. An out-of-range variant
// also yields 0, so 0 is no proof that the variant exists.
int TempRewardScene::GetPrice(int variant) const {
  const size_t at = static_cast<size_t>(_categoryIndex * kVariantCount + variant);
  return variant >= 0 && variant < kVariantCount && at < prices.size() ? prices[at] : 0;
}

void TempRewardScene::SelectItem(int variant) {
  selected[_categoryIndex] = variant;
  PlayKeySound("contents_3_select");
  // The store is written before ChangeItem, which takes the variant to show from GameData and not
  // from `selected`.
  GameData::Instance()->EquipItem(Type(_categoryIndex), variant);
  ChangeItem();
  _isEquipItem = true;
}

void TempRewardScene::TryBuy(int variant, StickerBase* box) {
  if (_paying) return;  // one payment at a time: the next one reads what this one leaves
  heart = GameData::Instance()->Heart();
  // Brings the shown figure in line before the countdown: with 12 hearts and a price of 10 it runs
  // from 12 to 2, where `heart` also ends.
  if (TempHeartUI* counter = _tempHeartUI.Get()) counter->Refresh();
  if (heart >= GetPrice(variant)) {
    Buy(variant, box);
    return;
  }
  PlayKeySound("contents_3_sticker_fail");
  if (box) box->ShowInable();
}

void TempRewardScene::Buy(int variant, StickerBase* box) {
  // Icons are off while the hearts fly, so a tap on one can't change the category; BuyDone turns
  // them on again.
  EnableIconInputs(false);
  const int price = GetPrice(variant);
  // Only the working count drops now. The stored hearts, the ownership and the equipped variant
  // are written in BuyDone, so a payment cut short before the last landing leaves the store as it
  // was.
  heart -= price;
  _paying = true;
  // The category is the one bought in, whatever happens to the panel meanwhile.
  const int category = _categoryIndex;
  engine::Ref<StickerBase> ref(box);
  auto done = engine::BindTo(this, [this, category, variant, ref] { BuyDone(category, variant, ref); });
  if (TempHeartUI* counter = _tempHeartUI.Get())
    counter->SpendHeart(price, box ? box->transform() : nullptr, std::move(done));
  else
    done();
}

void TempRewardScene::BuyDone(int category, int variant, engine::Ref<StickerBase> box) {
  _paying = false;
  // Both working copies change before the bar and the box redraw from them.
  prices[category * kVariantCount + variant] = 0;
  selected[category] = variant;
  StickerBarBase* bar = _stickerBarBase.Get();
  if (bar) {
    bar->SetSelected(variant, false);
    bar->Refresh(category, prices, selected, false);
  }
  if (StickerBase* b = box.Get()) b->Refresh(category, prices, selected, false);
  GameData& gd = *GameData::Instance();
  // BuyItem returns the purchase count, so the flag turns true on the purchase that reaches
  // kPaidVariantCount.
  isAllBuyItem = gd.BuyItem(Type(category), variant) >= kPaidVariantCount;
  gd.EquipItem(Type(category), variant);
  gd.SetHeart(heart);
  // Comes after EquipItem because it reads the equipped variant back from the store.
  ChangeItemOf(category);
  _isEquipItem = true;
  if (StickerBase* b = box.Get()) SpawnEffect(1, b->transform(), b->transform()->position(), kEffectSeconds);
  // If the panel was closed during the payment, the icons are shrunk and must stay untouchable;
  // the next ShowIcons(true) enables them.
  if (_isOpenReward) EnableIconInputs(true, _categoryIndex);
}

void TempRewardScene::ChangeItem() { ChangeItemOf(_categoryIndex); }

void TempRewardScene::ChangeItemOf(int category) {
  GameData& gd = *GameData::Instance();
  const int variant = gd.GetEquipItem(Type(category));
  PlayKeySound(category == 0 ? "contents_3_back_change" : "contents_3_icon_change");
  if (category > 0) {
    engine::GameObject* item = static_cast<size_t>(category) < items.size() ? items[category].Get() : nullptr;
    if (item) {
      UISetter::SetSprite(item->GetComponent<engine::SpriteRenderer>(), atlas,
                          CategoryAt(category).boxSpritePrefix + std::to_string(variant));
      UISetter::Ggulung(item);
      SpawnEffect(3, item->transform(), item->transform()->position(), kEffectSeconds);
    }
  } else {
    // The preview changes at once, the full background only after the mask has moved from y 1.5 to
    // 9.6 in 1 s. SetBack(true) reads the store when the sweep ends, so it shows the theme
    // equipped at that moment.
    SetBack(false);
    if (engine::GameObject* mask = backMask.Get()) {
      engine::Transform* t = mask->transform();
      // A new choice during a sweep restarts the mask from its start height instead of letting two
      // moves compete.
      tw::Tweens().KillTarget(t);
      engine::Vector3 p = t->localPosition();
      p.y = kMaskStartY;
      t->SetLocalPosition(p);
      tw::LocalMoveY(t, kMaskEndY, {.duration = kMaskSeconds, .ease = tw::Ease::Linear,
                                    .onComplete = engine::BindTo(this, [this] { SetBack(true); })});
      StickerBarBase* bar = _stickerBarBase.Get();
      const engine::Vector3 at = (bar ? bar->transform()->position() : transform()->position()) +
                                 engine::Vector3{0.0f, 1.5f, 0.0f};
      // Parented to the mask, so the effect travels with it.
      SpawnEffect(2, t, at, kEffectSeconds);
    } else {
      SetBack(true);
    }
  }
  FirebaseManager::Instance()->ContentsClick(std::string("Decor_") + CategoryAt(category).analyticsName + "_" +
                                             VariantPriceName(variant));
}

void TempRewardScene::SpawnEffect(size_t index, engine::Transform* parent, engine::Vector3 at, float lifetime) {
  engine::GameObject* effect = index < particles.size() ? particles[index].Get() : nullptr;
  if (!effect) return;
  // The copy is removed by a timer, so callers hold no reference to it.
  if (engine::GameObject* copy = engine::Instantiate(effect, at, engine::Quaternion::Identity(), parent)) {
    copy->SetActive(true);
    engine::Destroy(copy, lifetime);
  }
}

// Shows the stored looks as ChangeItemOf does, but without sounds, effects, mask or analytics.
// Category 0 is the theme, which SetBack applies to both the preview and the full background, so
// the loop begins at 1.
void TempRewardScene::SetAllItem() {
  SetBack(false);
  SetBack(true);
  const GameData& gd = *GameData::Instance();
  for (int c = 1; c < kCategoryCount && static_cast<size_t>(c) < items.size(); ++c)
    if (engine::GameObject* item = items[c].Get())
      UISetter::SetSprite(item->GetComponent<engine::SpriteRenderer>(), atlas,
                          CategoryAt(c).boxSpritePrefix + std::to_string(gd.GetEquipItem(Type(c))));
}

void TempRewardScene::SetBack(bool isChangeBack) {
  const int a = GameData::Instance()->GetEquipItem(GameData::EItemType::Back);
  engine::GameObject* target = nullptr;
  if (isChangeBack) {
    target = changeBack.Get();
    // The previous ambience goes first, so that themes don't pile up their particles. The new one
    // becomes a child of scalingTarget and scales with it.
    if (engine::GameObject* old = _fullParticle.Get()) engine::Destroy(old);
    _fullParticle = {};
    // Theme 2 uses entry 7; a theme without an entry has no ambience.
    const size_t index = static_cast<size_t>(a + 5);
    engine::GameObject* ambience = index < particles.size() ? particles[index].Get() : nullptr;
    engine::GameObject* view = scalingTarget.Get();
    if (ambience && view)
      if (engine::GameObject* copy = engine::Instantiate(ambience, view->transform())) {
        copy->SetActive(true);
        _fullParticle = engine::Ref<engine::GameObject>(copy);
      }
  } else {
    target = items.empty() ? nullptr : items[0].Get();
    // Clouds are adjusted only in the preview: alpha 0.5 for theme 4, 0.7 for theme 5 and 1
    // otherwise. Writing the 1 as well brings them back after a night theme.
    if (engine::Transform* cloud = target ? target->transform()->Find("Cloud") : nullptr)
      for (auto* ren : cloud->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        engine::Color c = ren->color();
        c.a = CloudAlpha(a);
        ren->SetColor(c);
      }
  }
  if (target) SetBackPieces(target, a);
}

void TempRewardScene::SetBackPieces(engine::GameObject* target, int variant) {
  const std::string v = std::to_string(variant);
  SetPiece(target, "Back_0", atlas, "back_" + v);
  // Themes 0 to 3 share sprite 0 of this piece, while 4 and 5 use 1 and 2 (variant - 3); the other
  // pieces have one sprite per theme.
  SetPiece(target, "BG_Back_0", atlas, "contents_background_back_0_" + std::to_string(variant <= 3 ? 0 : variant - 3));
  for (const char* side : {"BG_Back_1_L", "BG_Back_1_R"}) SetPiece(target, side, atlas, "contents_background_back_1_" + v);
  for (const char* side : {"Front_L", "Front_R"}) SetPiece(target, side, atlas, "contents_background_front_" + v);
}

}  // namespace Game::Quilvara::Reward
