/*
 * Supplies the moves that sticker stages share, from picking a sticker to the reward at the end. A
 * pick hides the bar sticker and locks the bar and check box, a proxy is carried in its place, and
 * the release ends in ReturnAfterHit or ComebackSticker, both of which unlock through BackToIdle.
 * Uses are tallied in _checkPoint, from which the hearts are worked out. Later steps are chained
 * as callbacks that hold a Ref to the stage and do nothing once it is gone. The endings meet in
 * InvokeClearStage, which calls the handler the scene sets after Init.
 */
#include "game/salon/common/mini_game_stage.h"

#include <limits>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/input/input_manager.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::MiniGame {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::Util;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBarParent;
using engine::tween::Ease;

constexpr const char* kHeartSound = "eff_small_heart_get_00";

}  // namespace

// --- The step machine ---

void MiniGameStage::StartStep(int step) { static_cast<void>(step); }
void MiniGameStage::OnPress(TouchDragObject* input) { static_cast<void>(input); }
void MiniGameStage::OnDrag(TouchDragObject* input) { static_cast<void>(input); }
void MiniGameStage::OnRelease(TouchDragObject* input) { static_cast<void>(input); }
// As it stands here, the end goes straight to the scene's handler, with no hearts and no pause;
// ArmCheckBox calls it once the bar is hidden.
void MiniGameStage::ClearStage() { InvokeClearStage(); }

// --- Hearts ---

int MiniGameStage::HeartsByRule(int c0, int c1, int c2, bool chainRule) {
  // Five is the middle case: counts 2, 3, 2 give 8 hearts and 0, 0, 0 give none, while 2, 2, 1 or
  // 1, 0, 0 stay at 5.
  int hearts = 5;
  if (c0 >= 2 && c1 >= 2 && c2 >= 2)
    hearts = 8;
  else if (c0 == 0 && c1 == 0 && c2 == 0)
    hearts = 0;
  // Applied last so that it overrides the counts: even an 8 becomes 0 when the content was entered
  // from anywhere but the lobby.
  if (chainRule && GameData::Instance()->moveSceneFrom != GameData::Instance()->Lobby) hearts = 0;
  return hearts;
}

int MiniGameStage::Hearts() const {
  return HeartsByRule(_checkPoint[0], _checkPoint[1], _checkPoint[2], IsDressUpStage());
}

// Counts uses, not different stickers: the same sticker used twice brings its slot to the 2 that
// the full reward asks for. A slot out of range is logged and changes nothing.
void MiniGameStage::CountUse(int slot) {
  if (slot < 0 || slot >= static_cast<int>(_checkPoint.size())) {
    engine::LogError("GAME: " + name() + " counts a use in slot " + std::to_string(slot));
    return;
  }
  _checkPoint[slot] += 1;
  if (IsDressUpStage()) GameData::Instance()->isCharacterChange = true;
}

// --- Picking a bar sticker ---

void MiniGameStage::PickSticker(StickerBase* sticker) {
  GameStage::SelectSticker(sticker);
  _isGrap = true;
  // A sticker of another class leaves this Ref null; the return paths then skip their animation
  // and only unlock the controls.
  _selectOriginSticker = engine::Ref<Hair_Shape_Sticker>(dynamic_cast<Hair_Shape_Sticker*>(sticker));
  if (sticker) sticker->gameObject()->SetActive(false);
  // Bar and check box are locked together so that neither a second pick nor the stage's end can
  // start during a carry. Every release path has to reach BackToIdle, or both stay locked.
  if (StickerBarParent* bar = stickerBar.Get()) bar->EnableInput(false);
  if (CheckBox* box = checkBox.Get()) {
    if (auto* input = box->checkBox.Get()) input->SetEnabled(false);
  }
}

// The name of the picture on the sticker's "Sprite" child, used as the key into the atlas. It is
// empty when the sticker, the child, its renderer or its sprite is missing.
std::string MiniGameStage::StickerSpriteName(const StickerBase* sticker) {
  if (!sticker) return {};
  engine::Transform* icon = sticker->transform()->Find("Sprite");
  auto* renderer = icon ? icon->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  const engine::Sprite* sprite = renderer ? renderer->sprite().get() : nullptr;
  if (!sprite) return {};
  std::string name = sprite->name();
  // An instantiated sprite may carry this suffix, which the atlas name lacks: "hat_01(Clone)"
  // becomes "hat_01". The 7 is the suffix's length.
  if (const auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
  return name;
}

void MiniGameStage::DressFromAtlas(engine::SpriteRenderer* renderer, const StickerBase* sticker) const {
  UISetter::SetSprite(renderer, atlas, StickerSpriteName(sticker));
}

// The proxy is switched on and moved under the finger before it becomes the input target, so the
// drag begins at the touch point and not where the proxy was parked. The collider is rebuilt on
// request, also before the target is set.
void MiniGameStage::CarryProxy(TouchDragObject* proxy, bool rebuildCollider) {
  if (!proxy) return;
  proxy->gameObject()->SetActive(true);
  proxy->SetEnabled(true);
  auto* input = Pavix::Module::Input::InputManager::Instance();
  const engine::Vector2 at = input->GetInputWorldPosition2d();
  proxy->transform()->SetPosition({at.x, at.y, 0.0f});
  if (rebuildCollider) Util::SetupUserInputCollider2d(proxy);
  input->SetTarget(proxy);
}

// --- Releasing the proxy ---

void MiniGameStage::DropProxy(TouchDragObject* proxy) {
  // The proxy stays visible and in place, so its position can still be tested against targets;
  // ParkProxy or the jump home moves it afterwards.
  if (proxy) proxy->SetEnabled(false);
  _isGrap = false;
}

namespace {

// The colliders overlapping `probe` whose object name starts with `prefix`, in
// the order the query returns them.
std::vector<engine::Ref<engine::Collider2D>> Overlapping(const engine::Collider2D* probe, const std::string& prefix) {
  std::vector<engine::Ref<engine::Collider2D>> hits;
  if (!probe) return hits;
  engine::ContactFilter2D filter;
  filter.namePrefix = prefix;
  probe->OverlapCollider(filter, hits);
  // The query's result is checked again: dead entries go, and so does the probe itself, whose own
  // name may start with the prefix.
  std::erase_if(hits, [&](const engine::Ref<engine::Collider2D>& c) {
    return !c || c.Get() == probe || !c->name().starts_with(prefix);
  });
  return hits;
}

}  // namespace

// A given probe takes precedence over the proxy's touch collider. The result is the first hit in
// query order, not the closest; where targets lie close together, NearestByPrefix is the one that
// decides by distance.
engine::Collider2D* MiniGameStage::HitByPrefix(TouchDragObject* proxy, const std::string& prefix,
                                               const engine::Collider2D* probe) const {
  if (!probe && proxy) probe = proxy->touchCollider.Get();
  auto hits = Overlapping(probe, prefix);
  return hits.empty() ? nullptr : hits.front().Get();
}

engine::Collider2D* MiniGameStage::NearestByPrefix(TouchDragObject* proxy, const std::string& prefix) const {
  if (!proxy) return nullptr;
  const engine::Vector3 at = proxy->transform()->position();
  engine::Collider2D* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& hit : Overlapping(proxy->touchCollider.Get(), prefix)) {
    const engine::Vector3 d = hit->transform()->position() - at;
    // Squared distance in the plane is enough for comparing, and z is left out so that drawing
    // depth has no say. From (0, 0), a hit at (3, 4) scores 25 and one at (1, 1) scores 2 and
    // wins; on a tie the earlier hit stays.
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = hit.Get();
    }
  }
  return best;
}

void MiniGameStage::ParkProxy(TouchDragObject* proxy) const {
  if (proxy) proxy->transform()->SetPosition(ParkPosition());
}

// Undoes the locks of PickSticker. The sticker's Ref is not cleared; the next pick replaces it.
void MiniGameStage::BackToIdle() {
  if (Hair_Shape_Sticker* sticker = _selectOriginSticker.Get()) sticker->Release();
  if (StickerBarParent* bar = stickerBar.Get()) bar->EnableInput(true);
  if (CheckBox* box = checkBox.Get()) {
    if (auto* input = box->checkBox.Get()) input->SetEnabled(true);
  }
}

// For a drop that hit its target: the proxy vanishes at once and the sticker pops up again in the
// bar. The controls stay locked until the pop completes; with no sticker to animate they are
// unlocked immediately.
void MiniGameStage::ReturnAfterHit(TouchDragObject* proxy) {
  ParkProxy(proxy);
  Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  if (!sticker) {
    BackToIdle();
    return;
  }
  sticker->gameObject()->SetActive(true);
  // The pop ends at the sticker's own scale in the bar (1 in the shipped
  // scenes), which its Release keeps, so the sticker does not jump at the end.
  engine::Transform* t = sticker->transform();
  t->SetLocalScale({0, 0, 0});
  engine::tween::Scale(t, sticker->_originScale,
                       {.duration = kPopSeconds, .ease = Ease::OutBack, .onComplete = Bound([](MiniGameStage& stage) {
                          stage.BackToIdle();
                        })});
}

// For a drop that missed: the proxy jumps back to the bar, and only on landing does the real
// sticker reappear and the bar unlock. Without a proxy or sticker the landing runs at once, so the
// controls are still freed.
void MiniGameStage::ComebackSticker(TouchDragObject* proxy) {
  PlayKeySound(kComebackSound);
  Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  // Held as a Ref because the proxy may be destroyed before the jump ends.
  const engine::Ref<TouchDragObject> carried(proxy);
  auto landed = Bound([carried](MiniGameStage& stage) {
    stage.ParkProxy(carried.Get());
    Hair_Shape_Sticker* back = stage._selectOriginSticker.Get();
    if (back) back->gameObject()->SetActive(true);
    stage.BackToIdle();
    if (back) UISetter::Ggulung(back->gameObject());
  });
  if (!proxy || !sticker) {
    landed();
    return;
  }
  // The hidden sticker still keeps its place in the bar, which serves as the landing point.
  engine::tween::Jump(proxy->transform(), sticker->transform()->position(), kComebackPower, 1,
                      {.duration = kComebackSeconds, .onComplete = landed});
  DuringComeback(proxy, kComebackSeconds);
}

// Tells whether the last touch painted anything, by comparing the layers' total with the total the
// caller kept. With layers at 3 and 4 and a kept 5, the sum 7 is stored, one use is counted and
// true is returned; a further release without paint finds 7 again and returns false. The layers
// stop taking touches in both cases.
bool MiniGameStage::ReleasePainting(const std::vector<SketchLayer*>& layers, int& drawCount, int slot) {
  int sum = 0;
  for (SketchLayer* layer : layers) {
    if (!layer) continue;
    layer->isTouchReady = false;
    sum += layer->drawCount;
  }
  if (sum == drawCount) return false;
  drawCount = sum;
  CountUse(slot);
  return true;
}

// --- The bar and the check box ---

void MiniGameStage::ShowBarWithCheckBox(Action shown) {
  StickerBarParent* bar = stickerBar.Get();
  if (!bar) {
    engine::LogError("GAME: " + name() + " has no sticker bar to show");
    return;
  }
  // The caller's step runs before the check box is armed, so whatever it sets up is in place when
  // the box starts to rise.
  bar->Show(Bound([shown = std::move(shown)](MiniGameStage& stage) {
    if (shown) shown();
    stage.ArmCheckBox(kCheckBoxY, kCheckBoxDelay);
  }));
}

void MiniGameStage::ShowOneBar(int index, Action callback, float delay) {
  StickerBarParent* bar = stickerBar.Get();
  if (!bar) {
    engine::LogError("GAME: " + name() + " has no sticker bar to show");
    return;
  }
  bar->SetSelecIdx(index);
  bar->SetIsHide(false);
  // The index and the hide flag are set right away, while the sound and the slide wait for the
  // delay. The bar is fetched afresh then, as it may be gone by that time.
  DelayStep(delay, Bound([callback = std::move(callback)](MiniGameStage& s) {
    StickerBarParent* b = s.stickerBar.Get();
    if (!b) return;
    PlayKeySound("eff_object_appear_01");
    b->SubShow(callback);
  }));
}

void MiniGameStage::ShrinkBack(TouchDragObject* proxy, engine::Vector3 scale, float seconds) {
  if (!proxy) return;
  const engine::Ref<TouchDragObject> carried(proxy);
  // After shrinking, the scale snaps back to 1 so that the next carry starts at full size. The
  // callback depends on the proxy alone, not on the stage.
  engine::tween::Scale(proxy->transform(), scale, {.duration = seconds, .onComplete = [carried] {
                                                     if (TouchDragObject* p = carried.Get())
                                                       p->transform()->SetLocalScale({1, 1, 1});
                                                   }});
}

void MiniGameStage::ArmCheckBox(float posY, float delay) {
  CheckBox* box = checkBox.Get();
  if (!box) {
    engine::LogError("GAME: " + name() + " has no check box");
    return;
  }
  // Tapping the box hides the bar first and ends the stage when the bar is away; without a bar the
  // stage ends directly. The inner Bound covers a stage that is destroyed while the bar slides
  // out.
  auto release = Bound([](MiniGameStage& stage) {
    StickerBarParent* bar = stage.stickerBar.Get();
    if (!bar) {
      stage.ClearStage();
      return;
    }
    bar->Hide(stage.Bound([](MiniGameStage& s) { s.ClearStage(); }));
  });
  box->In(posY, {}, {}, {}, release, delay);
}

// --- Loose tools ---

void MiniGameStage::ToolIn(engine::GameObject* tool, float endValue, bool vertical, const std::string& soundKey) {
  UISetter::ObjectIn(tool, endValue, vertical, kToolSlideSeconds, soundKey);
}

// Routes a loose tool's touches to this stage's OnPress, OnDrag and OnRelease. Each forwarder
// checks the Ref on every touch, so a tool that outlives the stage calls nothing.
void MiniGameStage::ArmTool(TouchDragObject* tool, float scale) {
  if (!tool) return;
  const engine::Ref<MiniGameStage> self(this);
  auto forward = [self](void (MiniGameStage::*fn)(TouchDragObject*)) {
    return [self, fn](TouchDragObject* input) {
      if (MiniGameStage* stage = self.Get()) (stage->*fn)(input);
    };
  };
  // InitObject takes press, release, drag in that order; the last two share a signature, so a swap
  // would compile unnoticed.
  tool->InitObject(forward(&MiniGameStage::OnPress), forward(&MiniGameStage::OnRelease),
                   forward(&MiniGameStage::OnDrag), TouchDragObject::EObjectType::NormalObject, scale);
}

// Without a tool, the guide just plays with the objects it already has.
void MiniGameStage::HintTool(GroupTouchGuide* guide, engine::GameObject* tool) {
  if (!guide) return;
  if (tool) guide->AddObject(tool);
  guide->Play(kHintDelay, 0);
}

void MiniGameStage::PauseHint(GroupTouchGuide* guide) {
  if (guide) guide->Pause();
}

void MiniGameStage::ResumeHint(GroupTouchGuide* guide) {
  if (guide) guide->Play(kHintDelay, 0);
}

// The pause holds for the whole guide, so hints for tools still in it stay off until HintTool or
// ResumeHint plays it again.
void MiniGameStage::HintDone(GroupTouchGuide* guide, engine::GameObject* tool) {
  if (!guide) return;
  if (tool) guide->RemoveObject(tool);
  guide->Pause();
}

void MiniGameStage::ToolOut(engine::GameObject* tool, float delay) {
  auto out = UISetter::ObjectOut(tool, kToolOutX, false, kToolSlideSeconds, kToolOutSound);
  if (delay > 0.0f) out.SetDelay(delay);
}

// --- Endings ---

void MiniGameStage::EndMiddleStage(int hearts, float pause, bool wink) {
  // The wink runs beside the ending and nothing waits for it; its callback only returns the
  // princess to her idle loop.
  if (wink) {
    PlayKeySound("princess_wink_02");
    PlayPrincess("wink_02", false, Bound([](MiniGameStage& stage) { stage.PlayPrincess("idle_01", true); }));
  }
  // With hearts to give, the stage ends when they have been given and `pause` is not used; the
  // pause stands in only when there are none.
  if (hearts > 0) {
    PlayKeySound(kHeartSound);
    GiveHearts(hearts, Bound([](MiniGameStage& stage) { stage.InvokeClearStage(); }));
    return;
  }
  DelayStep(pause, Bound([](MiniGameStage& stage) { stage.InvokeClearStage(); }));
}

// The long ending runs as a chain: the princess moves to her place, EndingArrived plays her joy
// and the companion talks, the hearts are given, then popup and cheer follow, and last the scene's
// handler.
void MiniGameStage::EndContent(const ContentEnding& ending, int hearts) {
  FirebaseManager::Instance()->SessionStart(ending.session);
  Character* princess = character.Get();
  const int effect = ending.effect;
  // Effect and hearts are copied into the callback because `ending` is a reference that need not
  // live until the move is over.
  auto arrived = Bound([effect, hearts](MiniGameStage& stage) { stage.EndingArrived(effect, hearts); });
  if (!princess) {
    arrived();
    return;
  }
  engine::Transform* t = princess->transform();
  if (ending.scale) engine::tween::Scale(t, *ending.scale, {.duration = kEndingMoveSeconds, .ease = Ease::Linear});
  // Scale and move last equally long, so the move alone carries the callback. With no princess the
  // arrival was already run above, and the reward is not lost.
  engine::tween::Move(t, ending.position, {.duration = kEndingMoveSeconds, .ease = Ease::Linear, .onComplete = arrived});
}

void MiniGameStage::EndingArrived(int effect, int hearts) {
  PlayKeySound(kHeartSound);
  // A negative effect index means that the ending has none, so PlayEffect is not asked and logs no
  // error.
  if (effect >= 0) PlayEffect(effect);
  PlayKeySound("princess_lovely");
  PlayPrincess("lovely", true);

  // The callbacks are built from the last step backwards: `talked` runs first, then the hearts,
  // then this one. Outside the lobby route it leaves through EndInChain, skipping both popup and
  // cheer.
  auto afterReward = Bound([](MiniGameStage& stage) {
    const GameData& gd = *GameData::Instance();
    if (gd.moveSceneFrom != gd.Lobby) {
      stage.EndInChain();
      return;
    }
    auto cheer = stage.Bound([](MiniGameStage& s) {
      s.OnCheer();
      s.PlayPrincess("joy", true);
      PlayKeySound("princess_joy");
      PlayKeySound("hair_1_tuffaloo_joy");
      PlayKeySound("hair_1_particle_01");
      if (auto* companion = s.tuffaloo.Get())
        UISetter::SetAnimation(companion->spineTuffaloo.Get(), GameData::Instance()->aniPrefix + "joy", true);
      // The joy animations loop and never finish by themselves, so a fixed time ends the stage.
      s.DelayStep(kCheerSeconds, s.Bound([](MiniGameStage& last) { last.InvokeClearStage(); }));
    });
    // A missing popup or companion shortens the ending but does not stop it: its callback is
    // called directly instead.
    if (auto* popup = stage.tuffalooPopup.Get())
      popup->Show(cheer);
    else
      cheer();
  });
  auto talked = Bound([hearts, afterReward](MiniGameStage& stage) { stage.GiveHearts(hearts, afterReward); });
  if (auto* companion = tuffaloo.Get())
    companion->InGameClear(talked, kEndingNarration);
  else
    talked();
}

// The ending without the princess's move, narration or cheer: hearts, then the popup, then a
// pause. It shows the popup whichever scene the content was entered from.
void MiniGameStage::EndContentShort(const std::string& session, int hearts) {
  FirebaseManager::Instance()->SessionStart(session);
  PlayKeySound(kHeartSound);
  GiveHearts(hearts, Bound([](MiniGameStage& stage) {
    auto closed = stage.Bound([](MiniGameStage& s) {
      s.DelayStep(kChainEndPause, s.Bound([](MiniGameStage& last) { last.InvokeClearStage(); }));
    });
    if (auto* popup = stage.tuffalooPopup.Get())
      popup->Show(closed);
    else
      closed();
  }));
}

void MiniGameStage::EndInChain() {
  DelayStep(kChainEndPause, Bound([](MiniGameStage& stage) { stage.InvokeClearStage(); }));
}

// --- Helpers ---

void MiniGameStage::DelayStep(float delay, Action step) {
  // The timer belongs to Util and goes on after the stage's coroutines are stopped, so the step
  // itself checks that the stage still exists and was not stopped. A step due after 0.5 s does not
  // run if StopStage came at 0.25 s.
  const engine::Ref<MiniGameStage> self(this);
  Util::Instance()->DelayCallback(delay, [self, step = std::move(step)] {
    MiniGameStage* stage = self.Get();
    if (!stage || stage->_stopped) return;
    if (step) step();
  });
}

// Nothing here clears the flag again: a stopped stage runs no delayed step from then on, not even
// one requested later.
void MiniGameStage::StopStage() {
  _stopped = true;
  StopAllCoroutines();
}

engine::GameObject* MiniGameStage::PlayEffect(int index, engine::Vector3 position) {
  engine::GameObject* effect = PlayEffect(index);
  if (effect) effect->transform()->SetPosition(position);
  return effect;
}

// Creates a new instance on each call and does not keep it, so the caller gets the only handle
// this class gives out. A bad index or an empty entry is logged and yields null.
engine::GameObject* MiniGameStage::PlayEffect(int index) {
  if (index < 0 || index >= static_cast<int>(particleList.size()) || !particleList[index]) {
    engine::LogError("GAME: " + name() + " has no effect " + std::to_string(index));
    return nullptr;
  }
  return engine::Instantiate(particleList[index].Get());
}

// The folder the scene set is put in front: "game02_makeup/" and "idle_01" give
// "game02_makeup/idle_01". Without a princess the callback is not called, so a step that must
// happen should not hang on it.
void MiniGameStage::PlayPrincess(const std::string& name, bool loop, Action callback) {
  if (Character* princess = character.Get()) princess->SetAni(GameData::Instance()->aniPrefix + name, loop, callback);
}

// With a heart effect, the reward runs as a coroutine of this stage, so StopStage also cuts it off
// together with `done`. Without one the hearts are added directly, 12 and 5 making 17, and `done`
// follows in the same call.
void MiniGameStage::GiveHearts(int hearts, Action done) {
  if (auto* effect = heartEffect.Get()) {
    StartCoroutine(effect->CGet(hearts, std::move(done)));
    return;
  }
  engine::LogError("GAME: " + name() + " has no heart effect; the reward is stored only");
  if (hearts > 0) GameData::Instance()->SetHeart(GameData::Instance()->Heart() + hearts);
  if (done) done();
}

void MiniGameStage::InvokeClearStage() {
  if (!clearStage) {
    engine::LogError("GAME: " + name() + " ended with no clearStage set");
    return;
  }
  // A copy: the handler may start the next stage, which replaces nothing here,
  // but the call must not run on a member that is reassigned meanwhile.
  auto done = clearStage;
  done();
}

// Wraps a step so that it runs only while the stage exists. It does not look at _stopped, unlike
// DelayStep; on leaving, tween callbacks are held back by the scene killing the tweens.
MiniGameStage::Action MiniGameStage::Bound(std::function<void(MiniGameStage&)> fn) {
  const engine::Ref<MiniGameStage> self(this);
  return [self, fn = std::move(fn)] {
    if (MiniGameStage* stage = self.Get()) fn(*stage);
  };
}

}  // namespace Game::Quilvara::Scripts::MiniGame
