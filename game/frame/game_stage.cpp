/*
 * Shows the stored hearts, turns sticker choices into analytics clicks and carries out or refuses
 * purchases. TryBuySticker switches the bar's input off, then Refuse gives it back in the same
 * call, while Purchase gives it back after its last tween, or at once for a free sticker. Purchase
 * stores the result before it animates, so an interrupted animation loses nothing that was bought.
 * Its delayed calls and tweens share one Flight, whose count of landed hearts decides when the
 * closing step starts.
 */
#include "game/frame/game_stage.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "game/frame/enum_text.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/sticker_bar/sticker_base.h"
#include "module/services/firebase_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;
using engine::tween::Tweens;
using StickerBar::StickerBase;

namespace {

constexpr float kShakeStep = 0.05f;
constexpr float kShakeDuration = 0.1f;
constexpr float kShakeDelay = 0.1f;
constexpr float kHeartEndScale = 0.6f;
constexpr float kTagShrink = 0.3f;

// Click names by kind, 0 to 32; empty: no event.
constexpr std::array<const char*, 33> kClickNames = {
    "Hair_Select_Design", "Hair_Dyeing", "Hair_Twinkle", "Make_up_Lens", "Make_up_Eye_shadow",
    "Make_up_Eyeline", "Make_up_Eyebrow", "Make_up_Cheek", "Make_up_Lip", "Clothes_Top",
    "Clothes_Pants", "Clothes_Dress", "Clothes_Item", "Clothes_Wings", "Clothes_Shoes",
    "Clothes_Hair_Decor", "Clothes_Earring", "Clothes_Necklace", "Tea_Teapot", "Tea_Leaves",
    "Tea_Teacup", "Tea_Prop", "Tea_Dessert_tray", "Tea_Dessert", "Tea_TableCloth",
    "", "Nail_Tip", "Nail_Polish", "Nail_Sticker", "Nail_Parts",
    "Nail_Ring", "Nail_Bracelet", "Nail_Sticker_Back"};

void SetCounter(engine::ui::Text* text, int value) {
  if (text) text->SetText(std::to_string(value));
}

}  // namespace

// The kind is an index into the table. A value past its end gives an empty string, as the empty
// entry at 25 does, and SelectSticker then sends no event.
std::string GameStage::ClickName(GameData::EStickerType kind) {
  const auto i = static_cast<size_t>(kind);
  return i < kClickNames.size() ? kClickNames[i] : "";
}

void GameStage::Start() { SetCounter(heartText.Get(), GameData::Instance()->Heart()); }

void GameStage::Init() {}

void GameStage::SelectSticker(StickerBase* sticker) {
  if (!sticker) return;
  const std::string name = ClickName(sticker->stickerType);
  if (name.empty()) return;
  // A price of 0 or less counts as free: Clothes_Top at price 4 sends Clothes_Top_coin4, at -1
  // Clothes_Top_Free.
  FirebaseManager::Instance()->ContentsClick(name + "_" +
                                             (sticker->price <= 0 ? std::string("Free")
                                                                  : "coin" + std::to_string(sticker->price)));
}

void GameStage::ReleaseSticker(StickerBase* /*sticker*/) {}

void GameStage::CheckChange() {}

// The hearts are not compared with the price here: `enable` is the caller's decision, and with
// true the purchase goes through even if the hearts fall below 0. A null sticker changes nothing
// and does not run the callback.
void GameStage::TryBuySticker(StickerBase* sticker, bool enable, std::function<void()> callback) {
  if (!sticker) return;
  if (StickerBar::StickerBarParent* bar = stickerBar.Get()) bar->EnableInput(false);
  if (enable) {
    Purchase(*sticker, std::move(callback));
  } else {
    Refuse(*sticker, std::move(callback));
  }
}

void GameStage::Refuse(StickerBase& sticker, std::function<void()> callback) {
  PlayKeySound("eff_sticker_fail");
  if (engine::GameObject* product = sticker.product.Get()) {
    engine::Transform* t = product->transform();
    // A refusal during the last one's shake ends that shake first, so the tag
    // always comes back to where it stood.
    Tweens().KillTarget(t, true);
    engine::tween::SequenceHandle shake = Tweens().Sequence({.target = engine::Ref<engine::Object>(t)});
    shake.AppendInterval(kShakeDelay);
    // The relative steps add up to zero, -0.05 + 0.05 - 0.05 + 0.05, so the tag ends where it
    // began, 0.5 s after the start with the delay counted. One more step would leave it shifted by
    // 0.05.
    for (const float step : {-kShakeStep, kShakeStep, -kShakeStep, kShakeStep})
      shake.Append(engine::tween::LocalMoveX(t, step, {.duration = kShakeDuration, .relative = true}));
  }
  if (StickerBar::StickerBarParent* bar = stickerBar.Get()) bar->EnableInput(true);
  if (callback) callback();
}

void GameStage::Purchase(StickerBase& sticker, std::function<void()> callback) {
  PlayKeySound("eff_sticker_purchase");
  GameData* data = GameData::Instance();
  const int price = sticker.price;
  const int hearts = data->Heart();
  // 10 hearts at price 4 leave 6. The upper limit matters for a negative price, which adds hearts.
  data->SetHeart(std::min(hearts - price, GameData::kMaxHeart));
  data->BuyItem(EnumText(sticker.stickerType), stickerBar ? stickerBar->SelecIdx() : 0, sticker.index);

  // The flight's own state; its callbacks stop quietly once the stage, the
  // sticker or its tag is gone, the hearts and the key being stored already.
  struct Flight {
    engine::Ref<GameStage> stage;
    engine::Ref<StickerBase> sticker;
    engine::Ref<engine::GameObject> product;
    // The number on the counter: it starts at the hearts before the purchase and drops by one per
    // launch, so 10 hearts at price 4 show 9, 8, 7 and 6, ending on the stored value.
    int counter = 0;
    int arrived = 0;
    int price = 0;
    std::function<void()> callback;
  };
  // Without hearts to send, the loop below makes no calls and `landed` would never run, so this
  // case gives the input back and runs the callback itself.
  if (price <= 0) {
    // Nothing to fly: the bar is refreshed at once.
    if (StickerBar::StickerBarParent* bar = stickerBar.Get()) {
      bar->SetProduct(sticker.index);
      bar->EnableInput(true);
    }
    if (callback) callback();
    return;
  }
  auto flight = std::make_shared<Flight>();
  flight->stage = engine::Ref<GameStage>(this);
  flight->sticker = engine::Ref<StickerBase>(&sticker);
  flight->product = sticker.product;
  flight->counter = hearts;
  flight->price = price;
  flight->callback = std::move(callback);

  // The end of the flight: the tag shrinks, the bar shows the sticker bought.
  auto landed = [flight] {
    // Called once per heart; at price 4 the first three calls return here and the fourth goes on.
    if (++flight->arrived != flight->price) return;
    engine::GameObject* product = flight->product.Get();
    if (!flight->stage || !flight->sticker || !product) return;
    engine::tween::Scale(product->transform(), 0.0f,
                         {.duration = kTagShrink,
                          .ease = Ease::InBack,
                          .unscaled = true,
                          .onComplete = [flight] {
                            GameStage* stage = flight->stage.Get();
                            StickerBase* bought = flight->sticker.Get();
                            if (!stage || !bought) return;
                            if (StickerBar::StickerBarParent* bar = stage->stickerBar.Get()) {
                              bar->SetProduct(bought->index);
                              bar->EnableInput(true);
                            }
                            if (flight->callback) flight->callback();
                          }});
  };

  for (int i = 0; i < price; ++i) {
    // Price 4 launches at 0, 0.08, 0.16 and 0.24 s; the last heart lands at 0.54 s and the 0.3 s
    // shrink ends at 0.84 s.
    Tweens().DelayedCall(static_cast<float>(i) * kHeartInterval, [flight, landed] {
      GameStage* stage = flight->stage.Get();
      engine::GameObject* product = flight->product.Get();
      if (!stage || !flight->sticker || !product) return;
      --flight->counter;
      engine::ui::Text* text = stage->heartText.Get();
      SetCounter(text, flight->counter);
      engine::GameObject* prefab = stage->heartPrefab.Get();
      // Without a prefab or a counter no heart is drawn, but it still counts as landed; otherwise
      // the total would not reach the price and the purchase would not end.
      if (!prefab || !text) {
        landed();
        return;
      }
      engine::Vector3 from = text->transform()->position();
      from.x -= 1.0f;
      from.z = 0.0f;
      engine::GameObject* heart = engine::Instantiate(prefab, from, engine::Quaternion::Identity());
      heart->SetActive(true);
      engine::Transform* t = heart->transform();
      t->SetLocalScale({0, 0, 0});
      const engine::Vector3 to = product->transform()->position();
      const engine::Ref<engine::GameObject> copy(heart);
      engine::tween::SequenceHandle fly = Tweens().Sequence({.unscaled = true, .target = engine::Ref<engine::Object>(t)});
      // The heart shrinks from 1 to 0.6 on its way. Separate eases for x and y bend its path:
      // halfway through the time OutQuad has covered 75% of the x distance, InQuad 25% of the y
      // distance.
      fly.Append(engine::tween::Scale(t, kHeartEndScale,
                                      {.duration = kHeartFlight, .ease = Ease::OutBack, .fromValue = engine::Vector3{1, 1, 1}}))
          .Join(engine::tween::MoveX(t, to.x, {.duration = kHeartFlight, .ease = Ease::OutQuad}))
          .Join(engine::tween::MoveY(t, to.y, {.duration = kHeartFlight, .ease = Ease::InQuad}));
      fly.OnComplete([copy, landed] {
        if (engine::GameObject* go = copy.Get()) engine::Destroy(go);
        landed();
      });
    }, true);
  }
}

}  // namespace Tavoli::Quilvara::Scripts::Common
