/*
 * Sequences the panel as a chain of tweens, each step started from the end of the one before. Show
 * runs the panel slide, then SubShow, Peek and ShownEnd; Change runs SubHide, a delay and SubShow;
 * Hide runs SubHide and then the panel slide back. The steps share `_selectIdx`, which picks the
 * bar they work on, and `_isHide`, which stops a late SubShow. Callbacks hold a Ref to the panel
 * and give up when it is gone, so a caller's callback may not run.
 */
#include "game/frame/sticker_bar/sticker_bar_parent.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/enum_text.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/hair_shape_sticker.h"
#include "game/frame/sticker_bar/sticker_price.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/resolution/sprite_adjustment.h"
#include "module/services/firebase_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tweens;

namespace {

// A reward mark grows from 0 to 1 in 0.3 s, then swings between 1.0 and 1.1, one second each way.
constexpr float kMarkPop = 0.3f;
constexpr float kMarkPulse = 1.1f;
constexpr float kMarkPulseDuration = 1.0f;
constexpr float kButtonPressScale = 0.8f;

// Session names by kind, 0 to 32; empty: no session.
constexpr std::array<const char*, 33> kSessionNames = {
    "Hair_Select", "Hair_Dyeing", "Hair_Decor", "Skin_Eye_lens", "Skin_Eye_shadow",
    "Skin_Eyeline", "Skin_Eyebrow", "Skin_Cheek", "Skin_Lip", "Clothes_Top",
    "Clothes_Pants", "Clothes_Dress", "Clothes_Item", "Clothes_Wing", "Clothes_Shoes",
    "Clothes_Crown", "Clothes_Earring", "Clothes_Necklace", "Tea_Select_Teapot", "Tea_Select_Leaves",
    "Tea_Select_Cup", "Tea_Flower_Decor", "Tea_Select_Tray", "Tea_Select_Dessert", "Tea_Party_Tablecloth",
    "", "Nail_Select", "Nail_Polish", "Nail_Sticker", "Nail_Cubic",
    "Nail_Ring", "Nail_Hand_Decor", "Nail_Hand_Sticker"};

void SetInputOf(TouchDragObject* item, bool enable) {
  if (item) item->SetEnabled(enable);
}

}  // namespace

// The cast to size_t lets one comparison cover both ends, as a negative kind would turn into a
// huge index. Kind 25 gives an empty name from the table, and 33 or more gives one from the
// fallback.
std::string StickerBarParent::SessionName(GameData::EStickerType kind) {
  const auto i = static_cast<size_t>(kind);
  return i < kSessionNames.size() ? kSessionNames[i] : "";
}

void StickerBarParent::SetBarName(const std::string& /*value*/) { _barName = gameObject()->name(); }

void StickerBarParent::Start() {
  // A SetAuto made before the first frame is kept.
  _isAuto.resize(stickerBar.size(), false);
  engine::Transform* parent = transform()->parent();
  _barName = engine::Engine::Current()->scenes().activeSceneName() + "_" +
             (parent ? parent->gameObject()->name() : std::string());
  for (const auto& ref : stickerBar) {
    const StickerBar* bar = ref.Get();
    if (!bar) continue;
    for (StickerBase* sticker : StickersOf(*bar)) {
      // Only these three scene prices are converted, for example 7 to 4. SetPrice follows so that
      // the tag shows the new number, and SetProduct later compares hearts with the converted
      // price.
      if (sticker->price != 5 && sticker->price != 7 && sticker->price != 9) continue;
      sticker->price = StickerPrice(sticker->price);
      sticker->SetPrice();
    }
  }
}

// Returns null both for an index out of range, which is logged, and for an empty Ref, which is
// not, so callers must check the result.
StickerBar* StickerBarParent::Selected() const {
  if (_selectIdx < 0 || _selectIdx >= static_cast<int>(stickerBar.size())) {
    engine::LogWarning("FRAME: sticker panel " + gameObject()->name() + " has no bar " + std::to_string(_selectIdx));
    return nullptr;
  }
  return stickerBar[static_cast<size_t>(_selectIdx)].Get();
}

engine::GameObject* StickerBarParent::ItemChild(int i, const char* name) const {
  if (i < 0 || i >= static_cast<int>(items.size())) return nullptr;
  TouchDragObject* item = items[static_cast<size_t>(i)].Get();
  if (!item) return nullptr;
  engine::Transform* child = item->transform()->Find(name);
  return child ? child->gameObject() : nullptr;
}

// Flattens the sets in order and skips empty entries, so a position in the result need not equal
// the sticker's own index. Code that needs the identity reads `sticker->index`.
std::vector<StickerBase*> StickerBarParent::StickersOf(const StickerBar& bar) {
  std::vector<StickerBase*> out;
  for (const auto& set : bar.sets) {
    if (!set) continue;
    for (const auto& s : set->stickers)
      if (StickerBase* sticker = s.Get()) out.push_back(sticker);
  }
  return out;
}

// The callback runs last, after the panel slide, the bar's slide, its peek if due, and the arming
// of the buttons. The move is relative, so each Show shifts the panel by another 2.4 to the left
// and needs a Hide to bring it back.
void StickerBarParent::Show(std::function<void()> callback) {
  // Cleared first because SubShow returns early while the panel counts as hidden.
  _isHide = false;
  if (StickerBar* bar = Selected()) bar->EnableInput(false);
  if (auto* anchor = GetComponent<Pavix::Module::Resolution::SpriteAdjustment>()) anchor->updateAnchor = false;
  PlayKeySound("eff_object_appear_01");
  const engine::Ref<StickerBarParent> self(this);
  engine::tween::LocalMoveX(
      transform(), -kPanelSlide,
      {.duration = kPanelSlideDuration,
       .ease = Ease::OutBack,
       .relative = true,
       .onComplete = [self, callback = std::move(callback)]() mutable {
         StickerBarParent* panel = self.Get();
         if (!panel) return;
         PlayKeySound("eff_category_select");
         UISetter::SetActive(panel->ItemChild(0, "On"), true);
         for (size_t i = 0; i < panel->stickerBar.size(); ++i) {
           const StickerBar* bar = panel->stickerBar[i].Get();
           // Only bars with a reward index and state 1, a reward not yet seen, get a mark.
           if (!bar || bar->rewardIdx < 0 || GameData::Instance()->GetAttendenceItemState(bar->rewardIdx) != 1)
             continue;
           engine::GameObject* mark = panel->ItemChild(static_cast<int>(i), "RewardMark");
           if (!mark) continue;
           mark->SetActive(true);
           engine::Transform* t = mark->transform();
           t->SetLocalScale({0, 0, 0});
           // The endless pulse starts only when the pop has ended, so the two scale tweens never
           // run on the mark together.
           engine::tween::Scale(t, 1.0f, {.duration = kMarkPop, .ease = Ease::OutBack, .onComplete = [t = engine::Ref<engine::Transform>(t)] {
             if (engine::Transform* mt = t.Get())
               engine::tween::Scale(mt, kMarkPulse, {.duration = kMarkPulseDuration, .ease = Ease::Linear, .loops = -1, .loopType = LoopType::Yoyo});
           }});
         }
         panel->SubShow([self, callback = std::move(callback)] {
           StickerBarParent* p = self.Get();
           if (!p) return;
           for (auto& ref : p->items) {
             if (TouchDragObject* item = ref.Get())
               item->InitObject([self](TouchDragObject* obj) {
                 if (StickerBarParent* owner = self.Get()) owner->OnItemPress(obj);
               }, {}, {}, TouchDragObject::EObjectType::StickerBarBigItem, kButtonPressScale);
           }
           if (!p->items.empty()) SetInputOf(p->items[0].Get(), false);
           if (callback) callback();
         });
       }});
}

// Refreshes prices and position before the slide, so the bar comes in already up to date. While
// hidden it only switches the bar's input off, and the callback is dropped.
void StickerBarParent::SubShow(std::function<void()> callback) {
  StickerBar* bar = Selected();
  if (bar) bar->EnableInput(false);
  if (_isHide || !bar) return;
  SetProduct(-1);
  GameData* data = GameData::Instance();
  const int state = data->GetAttendenceItemState(bar->rewardIdx);
  if (state == 1) {
    const int count = bar->sets.empty() || !bar->sets[0] ? 0 : static_cast<int>(bar->sets[0]->stickers.size());
    // A new reward opens the bar near its end: with 6 stickers in the first set the position is 4.
    bar->SetCustomPosition(count - 2);
    // State 2 makes the next SubShow open at 0 and keeps later Shows from popping the mark. The
    // particles below use the `state` read before this change.
    data->SetAttendenceItemState(bar->rewardIdx, 2);
  } else {
    bar->SetCustomPosition(0);
  }
  ShowRewardParticle(state == 1);
  const engine::Ref<StickerBarParent> self(this);
  UISetter::ObjectIn(bar->gameObject(), kBarShownX, false, kBarSlideDuration)
      .OnComplete([self, callback = std::move(callback)] {
        if (StickerBarParent* panel = self.Get()) panel->Peek(callback);
      });
  // The first sticker of the first set names the session, which starts at once without waiting for
  // the slide.
  if (!bar->sets.empty() && bar->sets[0] && !bar->sets[0]->stickers.empty()) {
    if (const StickerBase* first = bar->sets[0]->stickers[0].Get()) {
      const std::string session = SessionName(first->stickerType);
      if (!session.empty()) FirebaseManager::Instance()->SessionStart(session);
    }
  }
}

// `_isAuto` doubles as the record of bars that have already peeked, so a set flag goes straight to
// ShownEnd. Otherwise two yoyo loops of 0.7 s take 1.4 s, which after the 0.5 s slide puts the
// callback 1.9 s after SubShow.
void StickerBarParent::Peek(std::function<void()> callback) {
  StickerBar* bar = Selected();
  if (!bar) return;
  const size_t idx = static_cast<size_t>(_selectIdx);
  if (idx < _isAuto.size() && _isAuto[idx]) {
    ShownEnd(callback);
    return;
  }
  bar->_isAutoMove = true;
  if (idx < _isAuto.size()) _isAuto[idx] = true;
  const engine::Ref<StickerBarParent> self(this);
  const engine::Ref<StickerBar> barRef(bar);
  for (size_t i = 0; i < bar->sets.size(); ++i) {
    StickerSet* set = bar->sets[i].Get();
    if (!set) continue;
    engine::tween::TweenDef def{.duration = kPeekDuration,
                                .ease = Ease::Linear,
                                .loops = 2,
                                .loopType = LoopType::Yoyo,
                                .relative = true};
    // Only the second set's tween carries the end, so ShownEnd runs once rather than once per row.
    // The bar therefore needs a second set for its peek to finish.
    if (i == 1) {
      def.onComplete = [self, barRef, callback] {
        StickerBarParent* panel = self.Get();
        StickerBar* b = barRef.Get();
        if (!panel || !b) return;
        b->_isAutoMove = false;
        panel->ShownEnd(callback);
      };
    }
    engine::tween::MoveY(set->transform(), kPeekRise, std::move(def));
  }
}

// The bar is in (after its peek): its input on, then the callbacks.
void StickerBarParent::ShownEnd(const std::function<void()>& callback) {
  // The bar is looked up again here, so `_selectIdx` must not change between SubShow and this
  // point. The caller's callback precedes changeEndCallback, so after a category change the
  // buttons are already on when the stage hears of it.
  if (StickerBar* bar = Selected()) bar->EnableInput(true);
  if (callback) callback();
  if (changeEndCallback) changeEndCallback();
}

// Works on the bar selected at the time of the call, so a new index may be set only afterwards.
// The mark's 0.3 s shrink runs beside the 0.5 s slide, and the callback waits for the slide alone.
void StickerBarParent::SubHide(std::function<void()> callback) {
  StickerBar* bar = Selected();
  if (!bar) return;
  bar->EnableInput(false);
  if (bar->rewardIdx >= 0) {
    if (engine::GameObject* mark = ItemChild(_selectIdx, "RewardMark")) {
      const engine::Ref<engine::GameObject> ref(mark);
      engine::tween::Scale(mark->transform(), 0.0f, {.duration = kMarkPop, .ease = Ease::InBack, .onComplete = [ref] {
        UISetter::SetActive(ref.Get(), false);
      }});
    }
  }
  UISetter::ObjectOut(bar->gameObject(), 0.0f, false, kBarSlideDuration).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void StickerBarParent::Hide(std::function<void()> callback) {
  // Set before anything else, so that a SubShow still waiting from a category change does not
  // bring a bar back in.
  _isHide = true;
  if (StickerBar* bar = Selected()) Tweens().KillTarget(bar->transform(), true);
  EnableInput(false);
  const engine::Ref<StickerBarParent> self(this);
  SubHide([self, callback = std::move(callback)] {
    StickerBarParent* panel = self.Get();
    if (!panel) return;
    UISetter::SetActive(panel->ItemChild(panel->_selectIdx, "On"), false);
    PlayKeySound("eff_object_disappear_02");
    engine::tween::LocalMoveX(panel->transform(), kPanelSlide,
                              {.duration = kPanelSlideDuration,
                               .ease = Ease::InBack,
                               .relative = true,
                               .onComplete = [callback] {
                                 if (callback) callback();
                               }});
  });
  // Runs at once, not after the slides. Rewards still at state 1 count as seen even if their bar
  // was never opened, so the next Show does not mark them.
  GameData* data = GameData::Instance();
  for (size_t i = 0; i < stickerBar.size(); ++i) {
    const StickerBar* bar = stickerBar[i].Get();
    if (!bar || bar->rewardIdx < 0 || data->GetAttendenceItemState(bar->rewardIdx) != 1) continue;
    UISetter::SetActive(ItemChild(static_cast<int>(i), "RewardMark"), false);
    data->SetAttendenceItemState(bar->rewardIdx, 2);
  }
}

void StickerBarParent::OnItemPress(TouchDragObject* obj) { Change(obj); }

// Buttons go off and the "On" marks switch at once, while `_selectIdx` still names the old bar for
// SubHide to slide out.
void StickerBarParent::Change(TouchDragObject* obj) {
  PlayKeySound("eff_category_select");
  for (auto& ref : items) {
    TouchDragObject* item = ref.Get();
    if (!item) continue;
    SetInputOf(item, false);
    if (engine::Transform* on = item->transform()->Find("On")) on->gameObject()->SetActive(item == obj);
  }
  const engine::Ref<StickerBarParent> self(this);
  const engine::Ref<TouchDragObject> pressed(obj);
  SubHide([self, pressed] {
    StickerBarParent* panel = self.Get();
    if (!panel) return;
    const auto it = std::find_if(panel->items.begin(), panel->items.end(),
                                 [&](const engine::Ref<TouchDragObject>& r) { return r.Get() == pressed.Get(); });
    if (it != panel->items.end()) {
      // Assigned only when the old bar is out, and before changeStartCallback, which can then read
      // the new index. An unknown button leaves the index alone, so the same bar slides in again.
      panel->_selectIdx = static_cast<int>(it - panel->items.begin());
    } else {
      engine::LogWarning("FRAME: sticker panel " + panel->gameObject()->name() +
                         " changed by a button it does not hold; the bar stays");
    }
    if (panel->changeStartCallback) panel->changeStartCallback();
    // The persistent Util waits; the panel may be gone by then.
    Util::Instance()->DelayCallback(kChangeDelay, [self] {
      StickerBarParent* p = self.Get();
      if (!p) return;
      p->SubShow([self] {
        if (StickerBarParent* q = self.Get()) q->EnableItems(true);
      });
    });
  });
}

// Switching on skips the selected button, which keeps whatever state it had. With three buttons
// all off and index 2 selected, only 0 and 1 come on.
void StickerBarParent::EnableItems(bool enable) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (enable && static_cast<int>(i) == _selectIdx) continue;
    SetInputOf(items[i].Get(), enable);
  }
}

void StickerBarParent::EnableInput(bool enable) {
  if (StickerBar* bar = Selected()) bar->EnableInput(enable);
  EnableItems(enable);
}

void StickerBarParent::SetProduct(int /*buyStickerIdx*/) {
  StickerBar* bar = Selected();
  if (!bar) return;
  GameData* data = GameData::Instance();
  const int hearts = data->Heart();
  for (StickerBase* sticker : StickersOf(*bar)) {
    // A price of 0 counts as bought without a stored purchase. Other purchases are looked up by
    // kind, category index and sticker index, so the same sticker index in another category is
    // separate.
    sticker->isBuy = sticker->price == 0 || data->IsBuyItem(EnumText(sticker->stickerType), _selectIdx, sticker->index);
    // Equality is enough: 4 hearts can buy a sticker priced 4.
    sticker->SetProduct(hearts >= sticker->price);
  }
}

void StickerBarParent::ShowRewardParticle(bool show) {
  StickerBar* bar = Selected();
  if (!bar) return;
  for (StickerBase* sticker : StickersOf(*bar)) {
    // Stickers of other kinds give null in the cast and are skipped, as are those not flagged as
    // reward items.
    auto* item = dynamic_cast<Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker*>(sticker);
    if (item && item->rewardItem) UISetter::SetActive(item->rewardParticle.Get(), show);
  }
}

// Applies to the selected bar, so SetSelecIdx comes first. False lets the bar peek again at its
// next SubShow.
void StickerBarParent::SetAuto(bool isAuto) {
  if (_selectIdx < 0) return;
  const auto idx = static_cast<size_t>(_selectIdx);
  // Allows a call before Start has sized the list: with 3 bars and index 1 it grows to 3 entries,
  // and Start's resize then keeps the value.
  if (idx >= _isAuto.size()) _isAuto.resize(std::max(idx + 1, stickerBar.size()), false);
  _isAuto[idx] = isAuto;
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
