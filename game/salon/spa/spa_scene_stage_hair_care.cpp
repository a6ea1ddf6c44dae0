/*
 * Plays the hair care as a chain of steps 0 to 9, from taking off the crown to the closing reward.
 * StartStep brings in a tool and arms it, and OnPress, OnDrag and OnRelease route touches to that
 * tool's handler. Once the goal is met, the handler retires the tool and starts the next step from
 * the last callback of its exit. Drying is counted in Update instead, which also keeps the hoses
 * attached. Callbacks that advance the chain do nothing once the stage has stopped. Init must run
 * first, because it finds the tools and leaves them disabled.
 */
#include "game/salon/spa/spa_scene_stage_hair_care.h"

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/scene_fields.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/enum_text.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "game/salon/spa/spa_bubble.h"
#include "module/input/input_manager.h"
#include "module/services/firebase_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Spa {

namespace {

using engine::tween::Ease;
using Tavoli::Quilvara::Scripts::Common::EnumText;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::StopKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::Util;

constexpr float kSlide = 0.7f;
constexpr const char* kInSound = "eff_object_appear_01";
constexpr const char* kOutSound = "eff_object_disappear_01";

bool SoundPlaying(const std::string& key) {
  auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
  return ext && ext->IsPlaying(key);
}

bool SpinePlays(const engine::SkeletonAnimation* spine, const std::string& name) {
  // Looks at track 0 and compares the full name, so an empty track or a missing spine counts as
  // not playing. The touch handlers ask this before setting a looping animation, because setting
  // it again on every call would keep restarting it.
  engine::skeleton::AnimationState* state = spine ? spine->AnimationState() : nullptr;
  auto entry = state ? state->GetCurrent(0) : nullptr;
  return entry && entry->AnimationName() == name;
}

engine::Vector3 Pos(const engine::GameObject* go) { return go ? go->transform()->position() : engine::Vector3{}; }

bool Overlap(const engine::Component* a, const engine::Component* b) {
  // A missing object or collider gives false, so the release handlers treat it as a drop that
  // missed its target.
  if (!a || !b) return false;
  const auto* ca = a->GetComponent<engine::Collider2D>();
  const auto* cb = b->GetComponent<engine::Collider2D>();
  return ca && cb && Util::IsIntersects(ca, cb);
}

void SetSortingGroup(engine::GameObject* go, int order) {
  if (!go) return;
  // An existing group is reused because the crown passes through here twice: with order 9 once it
  // is pulled off, then with order 7 for its jump into the bin.
  auto* group = go->GetComponent<engine::SortingGroup>();
  if (!group) group = go->AddComponent<engine::SortingGroup>();
  group->SetSortingOrder(order);
}

}  // namespace

// --- Helpers ---

SpaScene_Stage_HairCare::Action SpaScene_Stage_HairCare::On(std::function<void(SpaScene_Stage_HairCare&)> fn) {
  // Wraps a callback so that it is skipped once the stage has stopped; without the check, a tween
  // or delay that ends late could still start a step. The cast relies on Bound handing back the
  // stage it was called on.
  return Bound([fn = std::move(fn)](MiniGameStage& s) {
    if (!s.IsStopped()) fn(static_cast<SpaScene_Stage_HairCare&>(s));
  });
}

engine::GameObject* SpaScene_Stage_HairCare::Child(engine::GameObject* root, const std::string& path) const {
  // A null root is reported like a missing path and gives null, so Init can look up the parts of a
  // tool that was itself not found. Places that accept a missing child without an error call
  // Transform::Find directly.
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  if (!t) engine::LogError("GAME: " + name() + " finds no \"" + path + "\"");
  return t ? t->gameObject() : nullptr;
}

template <class T>
engine::Ref<T> SpaScene_Stage_HairCare::Found(engine::GameObject* root, const std::string& path) const {
  engine::GameObject* go = Child(root, path);
  T* c = go ? go->GetComponent<T>() : nullptr;
  // Only reported when the object exists, since Child has already logged the other case; each
  // failed lookup therefore gives one error and an empty reference.
  if (go && !c) engine::LogError("GAME: " + name() + ": \"" + path + "\" lacks its component");
  return engine::Ref<T>(c);
}

void SpaScene_Stage_HairCare::PlayPrincessSpine(const std::string& name, bool loop, Action done) {
  UISetter::SetAnimation(character.Get(), spaAniPrefix + name, loop, std::move(done));
}

bool SpaScene_Stage_HairCare::PrincessPlays(const std::string& name) const {
  // Adds the same prefix as PlayPrincessSpine, so handlers use the short name for both. Tool
  // spines have no prefix and go through SpinePlays directly.
  return SpinePlays(character.Get(), spaAniPrefix + name);
}

void SpaScene_Stage_HairCare::Arm(TouchDragObject* tool, float scale) {
  if (!tool) return;
  // The steps call Arm from the callback that ends a tool's entrance, so the tool can't be picked
  // up while a tween is still moving it. Disarm is the counterpart and must come before the exit
  // tween for the same reason.
  ArmTool(tool, scale);
  tool->SetEnabled(true);
  HintTool(_groupTouchGuide.Get(), tool->gameObject());
}

void SpaScene_Stage_HairCare::Disarm(TouchDragObject* tool) {
  if (!tool) return;
  tool->SetEnabled(false);
  HintDone(_groupTouchGuide.Get(), tool->gameObject());
}

void SpaScene_Stage_HairCare::Leave(engine::GameObject* tool, float delay, Action then) {
  auto out = UISetter::ObjectOut(tool, kToolOutX, false, kSlide, kOutSound);
  // The delay is set only when positive and the callback only when given, so a plain exit keeps
  // the defaults of ObjectOut. The next step usually hangs on `then`, which runs after the tool
  // has slid out.
  if (delay > 0.0f) out.SetDelay(delay);
  if (then) out.OnComplete(std::move(then));
}

void SpaScene_Stage_HairCare::ComeBackAndShake(TouchDragObject* tool) {
  if (!tool) return;
  // The callbacks hold a reference instead of the raw pointer, because the tool may be gone by the
  // time the return or the shake ends.
  const engine::Ref<TouchDragObject> ref(tool);
  tool->ComeBack([ref] {
    TouchDragObject* t = ref.Get();
    if (!t) return;
    engine::tween::ShakeRotation(t->transform(), {0.0f, 0.0f, 10.0f}, {.duration = 1.0f}, 5, 90.0f, true);
    engine::tween::ShakePosition(t->transform(), {0.1f, 0.2f, 0.0f},
                                 {.duration = 1.0f,
                                  .onComplete =
                                      [ref] {
                                        TouchDragObject* back = ref.Get();
                                        if (!back) return;
                                        // The shake moves the transform about, so scale and
                                        // position are put back to the tool's stored values at its
                                        // end; otherwise a small offset could remain and add up
                                        // over several releases.
                                        back->transform()->SetLocalScale(back->OriginScale());
                                        back->transform()->SetPosition(back->StartPosition());
                                      }},
                                 3, 0.2f, true);
  });
}

std::vector<std::string> SpaScene_Stage_HairCare::RinseDropSlots() {
  std::vector<std::string> slots;
  // Gives ten names: front drops 0 to 6, then back drops 0 to 2. Step 4 uses each name both as
  // slot and as attachment.
  for (int i = 0; i < 7; ++i) slots.push_back("haircare_water_drop_front_" + std::to_string(i));
  for (int i = 0; i < 3; ++i) slots.push_back("haircare_water_drop_back_" + std::to_string(i));
  return slots;
}

std::vector<std::string> SpaScene_Stage_HairCare::DryingDropSlots() {
  std::vector<std::string> slots;
  // The seven drying drops come on top of the ten rinse drops, so step 7 fades seventeen slots in
  // all, including those that rinsing made visible.
  for (int i = 0; i < 7; ++i) slots.push_back("haircare_water_drop_back_drying_" + std::to_string(i));
  for (const std::string& s : RinseDropSlots()) slots.push_back(s);
  return slots;
}

void SpaScene_Stage_HairCare::SetDropAlpha(const std::vector<std::string>& slots, float alpha) {
  engine::skeleton::Skeleton* s = character ? character->Skeleton() : nullptr;
  if (!s) return;
  for (const std::string& name : slots) {
    // Only the alpha is written, so the slot keeps its tint. Names the skeleton lacks are skipped,
    // which lets one list serve skeletons with fewer drops.
    if (engine::skeleton::Slot* slot = s->FindSlot(name)) slot->color.a = alpha;
  }
}

void SpaScene_Stage_HairCare::DryerSide() {
  engine::SkeletonAnimation* body = _dryerSpine.Get();
  if (!body || !_dryer) return;
  // Mirrors only the spine body and leaves the tool's own scale alone, as that one changes with
  // touch. A dryer at x = -2 gives -1, and x = 0 counts as the right side.
  const float x = _dryer->transform()->position().x < 0.0f ? -1.0f : 1.0f;
  body->transform()->SetLocalScale({x, 1.0f, 1.0f});
}

bool SpaScene_Stage_HairCare::OverHair(TouchDragObject* tool) const {
  // Uses the collider on the tool itself, unlike the shampoo ball, which is tested with the
  // separate collider of its child.
  const auto* own = tool ? tool->GetComponent<engine::Collider2D>() : nullptr;
  return own && _hairCollider && Util::IsIntersects(own, _hairCollider.Get());
}

// --- Set-up ---

void SpaScene_Stage_HairCare::Init() {
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  const std::string raceName = EnumText(race);
  if (engine::SkeletonAnimation* princess = character.Get()) {
    princess->transform()->SetLocalPosition({0.0f, -4.78f, 0.0f});
    princess->transform()->SetLocalScale({0.7f, 0.7f, 1.0f});
    UISetter::SetSkin(princess, raceName);
  } else {
    engine::LogError("GAME: " + name() + " has no princess");
  }
  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(race);
  auto* guide = gameObject()->AddComponent<GroupTouchGuide>();
  guide->onStartGuide = [] { PlayKeySound("eff_object_guide_02"); };
  _groupTouchGuide = engine::Ref<GroupTouchGuide>(guide);
  PlayPrincessSpine("idle_01", true);

  engine::GameObject* self = gameObject();
  engine::GameObject* hair = attachHair.Get();
  _wreath = Found<TouchDragObject>(hair, "Wreath");
  _trash = engine::Ref<engine::GameObject>(Child(self, "Trash"));
  _brush = Found<TouchDragObject>(self, "Tool_Brush");
  _hairCollider = Found<engine::Collider2D>(self, "HairCollider");
  _showerBall = Found<TouchDragObject>(self, "Tool_ShowerBall");
  // Passing null when the ball is missing keeps the lookup from touching it; the result is an
  // empty reference that DragBall checks.
  _showerBallCollider = Found<engine::Collider2D>(_showerBall ? _showerBall->gameObject() : nullptr, "Collider");
  _bubbles.clear();
  if (engine::GameObject* root = Child(hair, "BubbleRoot")) {
    for (engine::Collider2D* c : root->GetComponentsInChildren<engine::Collider2D>()) {
      // Every collider under the root is listed, and the size of this list is the total that both
      // foaming and rinsing count against. The list is cleared first so that a second Init
      // wouldn't double it.
      _bubbles.emplace_back(c);
      if (auto* bubble = c->GetComponent<SpaBubble>()) {
        // This listener is not built with On because it needs the bubble as its argument, so it
        // makes the same checks by hand: the stage must still exist and must not be stopped.
        const engine::Ref<SpaScene_Stage_HairCare> me(this);
        bubble->OnDie.AddListener(
            [me](SpaBubble* b) {
              if (SpaScene_Stage_HairCare* stage = me.Get(); stage && !stage->IsStopped()) stage->OnDieBubble(b);
            },
            this);
      }
    }
  }
  engine::GameObject* ball = _showerBall ? _showerBall->gameObject() : nullptr;
  _showBallParticle = engine::Ref<engine::GameObject>(Child(ball, "06_mini_tail"));
  _showerHead = Found<TouchDragObject>(self, "Tool_ShowerHead");
  engine::GameObject* head = _showerHead ? _showerHead->gameObject() : nullptr;
  _showerParticle = engine::Ref<engine::GameObject>(Child(head, "07_mini_spray"));
  _showDrawBezier = Found<DrawBezier>(self, "ShowerLine");
  engine::GameObject* hose = _showDrawBezier ? _showDrawBezier->gameObject() : nullptr;
  if (engine::GameObject* p = Child(hose, "Point 1"))
    _showHeadBezierPoint = engine::Ref<engine::Transform>(p->transform());
  if (engine::GameObject* p = Child(head, "LinePos")) _showHeadLinePos = engine::Ref<engine::Transform>(p->transform());
  _popup = Found<GamePopup>(self, "Popup");
  engine::GameObject* popup = _popup ? _popup->gameObject() : nullptr;
  _creamCase = Found<TouchDragObject>(self, "Tool_CreamCase");
  _creamMass = Found<TouchDragObject>(self, "Tool_CreamMass");
  _treatmentScratch = Found<Scratch>(popup, "PopupBack/Hair/TreatmentScratch");
  _treatmentGuide = Found<engine::SpriteRenderer>(popup, "PopupBack/Hair/Guide");
  _steamer = Found<TouchDragObject>(self, "Tool_Steamer");
  engine::GameObject* steamer = _steamer ? _steamer->gameObject() : nullptr;
  _steamerGuide = Found<engine::SpriteRenderer>(hair, "SteamerGuide");
  _steamerDrawBezier = Found<DrawBezier>(self, "SteamerLine");
  engine::GameObject* steamerHose = _steamerDrawBezier ? _steamerDrawBezier->gameObject() : nullptr;
  if (engine::GameObject* p = Child(steamerHose, "Point 1"))
    _steamerBezierPoint = engine::Ref<engine::Transform>(p->transform());
  if (engine::GameObject* p = Child(steamer, "LinePos"))
    _steamerLinePos = engine::Ref<engine::Transform>(p->transform());
  _dryer = Found<TouchDragObject>(self, "Tool_Dryer");
  engine::GameObject* dryer = _dryer ? _dryer->gameObject() : nullptr;
  _dryerSpine = Found<engine::SkeletonAnimation>(dryer, "Spine");
  _dryerParticle =
      engine::Ref<engine::GameObject>(Child(_dryerSpine ? _dryerSpine->gameObject() : nullptr, "10_mini_tail"));
  _waterParticle = engine::Ref<engine::GameObject>(Child(self, "11_mini_splash"));
  _essence = Found<TouchDragObject>(self, "Tool_Essence");

  // All nine tools start disabled, which leaves Arm as the one way a step opens its tool. A touch
  // on a later tool therefore can't run its handler early.
  for (TouchDragObject* tool : {_wreath.Get(), _brush.Get(), _showerBall.Get(), _showerHead.Get(), _creamCase.Get(),
                                _creamMass.Get(), _steamer.Get(), _dryer.Get(), _essence.Get()})
    if (tool) tool->SetEnabled(false);
  if (auto* line = _showDrawBezier.Get()) line->Init();
  if (auto* line = _steamerDrawBezier.Get()) line->Init();

  auto sprite = [&](const std::string& path, const std::string& spriteName) {
    // A missing child is logged by Child, while one without a sprite renderer is passed over and
    // keeps its picture.
    engine::GameObject* go = Child(popup, path);
    if (auto* r = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr) UISetter::SetSprite(r, atlas, spriteName);
  };
  sprite("PopupBack/Hair", "haircare_popup_hair_back_" + raceName);
  sprite("PopupBack/Face", "haircare_popup_princess_" + raceName);
  sprite("PopupBack/Hair/Hair_Front", "haircare_popup_hair_front_" + raceName);
  if (Scratch* layer = _treatmentScratch.Get()) {
    layer->SketchInit();
    // Completion of the painting is what ends the treatment, so the listener is attached here,
    // well before PressCreamCase calls SketchStart in step 5.
    layer->onPaintComplete.AddListener(On([](SpaScene_Stage_HairCare& s) { s.OnScrachComplete(); }), this);
  }
  StartStep(0);
}

// --- Steps ---

void SpaScene_Stage_HairCare::StartStep(int step) {
  // Starting the running step again is ignored, so a callback that fires twice can't bring a tool
  // in twice. It also means that the field must hold something other than 0 before Init, or step 0
  // would not run.
  if (step == _curretnStep) return;
  _curretnStep = step;
  FirebaseManager* analytics = FirebaseManager::Instance();
  switch (step) {
    case 0:
      if (_wreath) _wreath->gameObject()->SetActive(true);
      DelayStep(1.0f, On([](SpaScene_Stage_HairCare& s) { s.StartStep(1); }));
      break;
    case 1:
      analytics->SessionStart("Spa_Hair_Corolla");
      PlayKeySound("narr_princess_41");
      IdleAni();
      UISetter::ObjectIn(_trash.Get(), -3.3f, true, kSlide, kInSound).OnComplete(On([](SpaScene_Stage_HairCare& s) {
        s.Arm(s._wreath.Get(), 1.2f);
        // The crown gets its own touch scale after Arm, and the guide a larger scale than later
        // steps use. DragWreath replaces both once the crown is off her head.
        if (auto* crown = s._wreath.Get()) crown->touchScale = 1.1f;
        if (auto* guide = s._groupTouchGuide.Get()) guide->scale = 1.5f;
      }));
      break;
    case 2:
      analytics->SessionStart("Spa_Hair_Comb");
      PlayKeySound("narr_princess_42");
      // From here on SpaScene::HandOverPrincess will reset the shared princess's hair when the
      // scene is left. Leaving during step 0 or 1 keeps her as she was.
      GameData::Instance()->isCharacterChange = true;
      UISetter::ObjectIn(_brush ? _brush->gameObject() : nullptr, 4.7f, false, kSlide, kInSound)
          .OnComplete(On([](SpaScene_Stage_HairCare& s) {
            if (auto* guide = s._groupTouchGuide.Get()) guide->scale = 1.2f;
            s.Arm(s._brush.Get(), kTouchScale);
          }));
      break;
    case 3: {
      analytics->SessionStart("Spa_Hair_Shampoo");
      // The count goes up to the number of bubbles in this step and back down to zero in step 4,
      // so it has to start at zero. The root must be active as well, since the ball is tested
      // against the colliders beneath it.
      _bubbleCnt = 0;
      if (engine::GameObject* root = Child(attachHair.Get(), "BubbleRoot")) root->SetActive(true);
      engine::GameObject* ball = _showerBall ? _showerBall->gameObject() : nullptr;
      UISetter::ObjectIn(ball, 3.85f, false, kSlide, kInSound).OnComplete(On([](SpaScene_Stage_HairCare& s) {
        engine::GameObject* b = s._showerBall ? s._showerBall->gameObject() : nullptr;
        engine::GameObject* bottle = s.Child(b, "Shampoo");
        auto* pump = bottle ? bottle->GetComponent<engine::SkeletonAnimation>() : nullptr;
        PlayKeySound("spa_3_shampoo_pump");
        // Runs after the pump animation: the bottle is taken out of the ball's hierarchy so that
        // it can slide away alone while the ball stays. The ball is armed only when the bottle has
        // gone.
        auto pumped = s.On([](SpaScene_Stage_HairCare& me) {
          engine::GameObject* b2 = me._showerBall ? me._showerBall->gameObject() : nullptr;
          engine::Transform* t = b2 ? b2->transform()->Find("Shampoo") : nullptr;
          if (!t) return;
          UISetter::SetAnimation(t->gameObject()->GetComponent<engine::SkeletonAnimation>(), "idle", false);
          t->SetParent(me.transform(), true);
          me.Leave(t->gameObject(), 0.0f,
                   me.On([](SpaScene_Stage_HairCare& last) { last.Arm(last._showerBall.Get(), 1.1f); }));
        });
        // When the animation can't be set, the callback is called directly so that the chain goes
        // on without the pump. The towel, the steamer and the magic use the same fallback.
        if (!UISetter::SetAnimation(pump, "move", false, pumped)) pumped();
      }));
      break;
    }
    case 4:
      analytics->SessionStart("Spa_Hair_Rinse");
      UISetter::ObjectIn(_showerHead ? _showerHead->gameObject() : nullptr, 2.16f, true, kSlide, kInSound)
          .OnComplete(On([](SpaScene_Stage_HairCare& s) {
            // The guide is shared by all steps, so its settings last until another step changes
            // them. Type 1 set here would still hold in step 5 if that step didn't set 0 again;
            // step 8 sets nothing and keeps scale 1.2 and type 0 from step 7.
            if (auto* guide = s._groupTouchGuide.Get()) guide->type = 1;
            s.Arm(s._showerHead.Get(), kTouchScale);
          }));
      break;
    case 5:
      analytics->SessionStart("Spa_Hair_Treat");
      // The bubbles are no longer needed after rinsing, so their colliders go inactive together
      // with the root.
      if (engine::GameObject* root = Child(attachHair.Get(), "BubbleRoot")) root->SetActive(false);
      PlayKeySound("narr_princess_43");
      if (GamePopup* popup = _popup.Get()) {
        popup->Show(On([](SpaScene_Stage_HairCare& s) {
          // Mass and case arrive together, but only the case is armed. The mass becomes usable
          // after the case has been pressed, and only the case carries the callback and the sound,
          // so neither happens twice.
          UISetter::ObjectIn(s._creamMass ? s._creamMass->gameObject() : nullptr, 4.6f, false, kSlide, kInSound);
          UISetter::ObjectIn(s._creamCase ? s._creamCase->gameObject() : nullptr, 4.6f, false, kSlide)
              .OnComplete(s.On([](SpaScene_Stage_HairCare& me) {
                if (auto* guide = me._groupTouchGuide.Get()) guide->type = 0;
                me.Arm(me._creamCase.Get(), kTouchScale);
              }));
        }));
      }
      break;
    case 6:
      analytics->SessionStart("Spa_Hair_Steam");
      PlayKeySound("narr_princess_44");
      if (engine::SpriteRenderer* outline = _steamerGuide.Get()) {
        outline->gameObject()->SetActive(true);
        engine::tween::Fade(outline, 1.0f, {.duration = 1.0f, .fromValue = 0.0f});
      }
      UISetter::ObjectIn(_steamer ? _steamer->gameObject() : nullptr, 0.0f, true, kSlide, kInSound)
          .OnComplete(On([](SpaScene_Stage_HairCare& s) {
            if (auto* guide = s._groupTouchGuide.Get()) {
              guide->scale = 0.84f;
              guide->type = 1;
            }
            s.Arm(s._steamer.Get(), kTouchScale);
          }));
      break;
    case 7:
      analytics->SessionStart("Spa_Hair_Dry");
      // Widens the hair area by half so that the dryer counts from further out at either side.
      // Step 8 sets the width back, because OverHair uses the same collider for the essence.
      if (_hairCollider) _hairCollider->transform()->SetLocalScale({1.5f, 1.0f, 1.0f});
      UISetter::ObjectIn(_dryer ? _dryer->gameObject() : nullptr, 4.8f, false, kSlide, kInSound)
          .OnComplete(On([](SpaScene_Stage_HairCare& s) {
            if (auto* guide = s._groupTouchGuide.Get()) {
              guide->scale = 1.2f;
              guide->type = 0;
            }
            s.Arm(s._dryer.Get(), kTouchScale);
          }));
      break;
    case 8:
      analytics->SessionStart("Spa_Hair_Essence");
      PlayKeySound("narr_princess_45");
      if (_hairCollider) _hairCollider->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      UISetter::ObjectIn(_essence ? _essence->gameObject() : nullptr, 4.6f, false, kSlide, kInSound)
          .SetDelay(0.5f)
          .OnComplete(On([](SpaScene_Stage_HairCare& s) { s.Arm(s._essence.Get(), kTouchScale); }));
      break;
    case 9:
      analytics->SessionStart("Spa_Hair_Ending");
      Ending();
      break;
    default:
      engine::LogWarning("GAME: " + name() + " has no step " + std::to_string(step));
      break;
  }
}

void SpaScene_Stage_HairCare::IdleAni() {
  engine::SkeletonAnimation* princess = character.Get();
  engine::skeleton::AnimationState* state = princess ? princess->AnimationState() : nullptr;
  if (!state) return;
  PlayKeySound("spa_1_princess_scratch_01");
  PlayKeySound("spa_1_princess_scratch_02");
  // If the scratch can't be set the cycle stops here, and nothing is queued behind it.
  if (!state->SetAnimation(0, spaAniPrefix + "scratch", false)) return;
  std::shared_ptr<engine::skeleton::TrackEntry> last;
  // Four single idles are queued instead of one loop, because their last entry has to complete:
  // its listener calls IdleAni again, which gives one scratch, four idles, one scratch and so on
  // until the crown is pulled off.
  for (int i = 0; i < 4; ++i) last = state->AddAnimation(0, spaAniPrefix + "idle_01", false, 0.0f);
  // A replaced entry never completes, so any other animation ends the cycle.
  if (last)
    last->Complete.AddListener([again = On([](SpaScene_Stage_HairCare& s) { s.IdleAni(); })](auto*) { again(); });
}

// --- Touches ---

void SpaScene_Stage_HairCare::OnPress(TouchDragObject* input) {
  PauseHint(_groupTouchGuide.Get());
  // The null check must come before the comparisons, since the reference of a tool that Init
  // didn't find is null too and would match a null input.
  if (!input) return;
  if (input == _wreath.Get())
    PressWreath(input);
  else if (input == _brush.Get())
    engine::tween::LocalRotate(input->transform(), {0.0f, 0.0f, 30.0f}, {.duration = 0.3f});
  else if (input == _showerBall.Get())
    PressBall();
  else if (input == _showerHead.Get())
    PressShower();
  else if (input == _creamCase.Get())
    PressCreamCase();
  else if (input == _creamMass.Get()) {
    // The flag has a second use here: in step 1 it says that the crown has been pulled off, in
    // step 5 that the dollop is held. The layer accepts paint only between this press and the
    // release.
    _isGrap = true;
    if (Scratch* layer = _treatmentScratch.Get()) layer->isTouchReady = true;
  } else if (input == _steamer.Get())
    engine::tween::Tweens().KillTarget(input->transform(), true);
  else if (input == _dryer.Get())
    PressDryer();
  else if (input == _essence.Get())
    PressEssence();
}

void SpaScene_Stage_HairCare::OnDrag(TouchDragObject* input) {
  if (!input) return;
  if (input == _wreath.Get())
    DragWreath(input);
  else if (input == _brush.Get())
    DragBrush(input);
  else if (input == _showerBall.Get())
    DragBall();
  else if (input == _creamMass.Get()) {
    Scratch* layer = _treatmentScratch.Get();
    engine::GameObject* look = Child(input->gameObject(), "Sprite");
    if (layer && look) {
      const float progress = layer->EraseProgress();
      // The dollop shrinks as the cream is spread: progress 0.5 gives 0.85 and full progress gives
      // 0.7. Comparing progress with itself filters out NaN, which would otherwise end up in the
      // scale.
      const float s = 1.0f - 0.3f * (progress == progress ? progress : 0.0f);
      look->transform()->SetLocalScale({s, s, 1.0f});
    }
  } else if (input == _dryer.Get())
    DragDryer();
  else if (input == _essence.Get())
    DragEssence();
}

void SpaScene_Stage_HairCare::OnRelease(TouchDragObject* input) {
  // Hints resume on every release, even one without an input, to balance the pause at the top of
  // OnPress.
  ResumeHint(_groupTouchGuide.Get());
  if (!input) return;
  if (input == _wreath.Get())
    ReleaseWreath(input);
  else if (input == _showerBall.Get())
    ReleaseBall();
  else if (input == _showerHead.Get())
    ReleaseShower();
  else if (input == _creamMass.Get()) {
    _isGrap = false;
    if (Scratch* layer = _treatmentScratch.Get()) layer->isTouchReady = false;
  } else if (input == _steamer.Get())
    ReleaseSteamer();
  else if (input == _dryer.Get())
    ReleaseDryer();
  else if (input == _essence.Get())
    ReleaseEssence();
}

// Step 1: the crown.
void SpaScene_Stage_HairCare::PressWreath(TouchDragObject* input) {
  // While the crown is still on her head, a press only squashes it and remembers where the pull
  // began. Once it is off, the start point no longer matters.
  if (_isGrap) return;
  UISetter::Ggulung(input->gameObject());
  _wreathPressPosition = Pavix::Module::Input::InputManager::Instance()->GetInputWorldPosition();
}

void SpaScene_Stage_HairCare::DragWreath(TouchDragObject* input) {
  if (_isGrap) return;
  engine::Vector3 now = Pavix::Module::Input::InputManager::Instance()->GetInputWorldPosition();
  const engine::Vector2 d{now.x - _wreathPressPosition.x, now.y - _wreathPressPosition.y};
  // Squared lengths are compared, which avoids a root. The pull has to go beyond the limit, in any
  // direction, before the crown comes off; until then the drag changes nothing.
  if (d.x * d.x + d.y * d.y <= kCrownPullDistance * kCrownPullDistance) return;
  engine::GameObject* crown = input->gameObject();
  PlayEffect(0, Pos(crown) + engine::Vector3{0.0f, 0.2f, 0.0f});
  // The squash from the press may still be running on this transform. It is ended before the new
  // parent and scale are set, since it would overwrite the scale.
  engine::tween::Tweens().KillTarget(crown->transform(), false);
  input->allowXAxis = true;
  input->allowYAxis = true;
  // The crown moves from the hair to the stage, so it no longer follows her head and can be
  // carried to the bin. The collider data is refreshed afterwards because parent and scale have
  // both changed.
  crown->transform()->SetParent(transform(), true);
  crown->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
  input->RefreshColliderData();
  if (engine::GameObject* back = Child(crown, "Back")) back->SetActive(true);
  SetSortingGroup(crown, 9);
  input->touchScale = 1.2f;
  // The stored origin scale has to match the crown's new size, or a later return to it would bring
  // back the size it had on her head.
  input->SetOriginScale({0.5f, 0.5f, 1.0f});
  if (auto* guide = _groupTouchGuide.Get()) guide->scale = 0.6f;
  PlayKeySound("spa_1_crown_off");
  PlayKeySound("spa_1_princess_surprise");
  PlayKeySound("spa_1_princess_joy");
  PlayPrincessSpine("embarrass", false, On([](SpaScene_Stage_HairCare& s) { s.PlayPrincessSpine("idle_01", true); }));
  // Marks the crown as off, so this detaching code runs once and ReleaseWreath starts to accept a
  // drop.
  _isGrap = true;
}

void SpaScene_Stage_HairCare::ReleaseWreath(TouchDragObject* input) {
  engine::GameObject* bin = _trash.Get();
  // A crown that is still on her head, or one let go away from the bin, is left alone here and can
  // be picked up again.
  if (!_isGrap || !bin || !Overlap(input, bin->transform())) return;
  input->Release(false);
  HintDone(_groupTouchGuide.Get(), input->gameObject());
  PlayKeySound("spa_1_crown_throw_away");
  engine::GameObject* crown = input->gameObject();
  const engine::Ref<engine::GameObject> crownRef(crown);
  // The throw has two parts: a short move to a point up and to the right of the bin, then a jump
  // down into it. Between them the sorting order drops from 9 to 7. Shrinking and jumping share a
  // 0.1 s delay and a 0.5 s length, so they end together.
  UISetter::ObjectDirectMove(crown, Pos(bin) + engine::Vector3{1.0f, 2.25f, 0.0f}, 0.2f)
      .OnComplete(On([crownRef](SpaScene_Stage_HairCare& s) {
        engine::GameObject* c = crownRef.Get();
        engine::GameObject* b = s._trash.Get();
        if (!c || !b) return;
        SetSortingGroup(c, 7);
        engine::tween::Scale(c->transform(), {0.15f, 0.15f, 1.0f},
                             {.duration = 0.5f, .ease = Ease::InBack, .delay = 0.1f});
        engine::tween::Jump(c->transform(), Pos(b), 2.0f, 1,
                            {.duration = 0.5f,
                             .ease = Ease::Linear,
                             .delay = 0.1f,
                             .onComplete = s.On([crownRef](SpaScene_Stage_HairCare& me) {
                               engine::GameObject* c2 = crownRef.Get();
                               engine::GameObject* b2 = me._trash.Get();
                               if (!c2 || !b2) return;
                               me.PlayEffect(1, Pos(b2) + engine::Vector3{0.0f, 0.8f, 0.0f});
                               // The crown becomes a child of the bin so that it squashes with it
                               // and leaves with it. Step 2 starts only when the bin has slid out,
                               // and the bin object is used again there.
                               c2->transform()->SetParent(b2->transform(), true);
                               UISetter::Ggulung(b2).OnComplete(me.On([](SpaScene_Stage_HairCare& last) {
                                 UISetter::ObjectOut(last._trash.Get(), -8.0f, true, kSlide, kOutSound)
                                     .OnComplete(last.On([](SpaScene_Stage_HairCare& x) { x.StartStep(2); }));
                               }));
                             })});
      }));
}

// Step 2: the comb.
void SpaScene_Stage_HairCare::DragBrush(TouchDragObject* input) {
  // One stroke at a time: the flag stays up through the squash and the one-second pause after it,
  // so a continuous drag over the hair counts as separate strokes instead of one per call.
  if (_isBrushing || !OverHair(input)) return;
  _isBrushing = true;
  ++_brushCnt;
  PlayKeySound("spa_2_brush_hair");
  // The race value picks the effect, so values 0, 1 and 2 give effects 2, 3 and 4.
  PlayEffect(2 + static_cast<int>(GameData::Instance()->selectRace),
             Pos(attachHair.Get()) + engine::Vector3{0.0f, 2.0f, 0.0f});
  // The squash runs on the bin (hidden by now); the hair bones copy its scale.
  const engine::Ref<SpaScene_Stage_HairCare> me(this);
  UISetter::Ggulung(_trash.Get())
      .OnUpdate([me] {
        // This runs on each tween update and may outlive the stage, so stage, skeleton and bin are
        // all looked up again every time.
        SpaScene_Stage_HairCare* s = me.Get();
        engine::skeleton::Skeleton* sk = s && s->character ? s->character->Skeleton() : nullptr;
        engine::GameObject* bin = s ? s->_trash.Get() : nullptr;
        if (!sk || !bin) return;
        const engine::Vector3 scale = bin->transform()->localScale();
        for (const char* bone : {"hair_front", "hair_back"})
          if (engine::skeleton::Bone* b = sk->FindBone(bone)) b->scaleOverride = engine::Vector2{scale.x, scale.y};
      })
      .OnComplete(On([](SpaScene_Stage_HairCare& s) {
        // The stroke number names the animation: the second stroke plays combing_02. A higher
        // kBrushStrokes would need an animation for each added number.
        s.PlayPrincessSpine("combing_0" + std::to_string(s._brushCnt), true);
        s.DelayStep(1.0f, s.On([](SpaScene_Stage_HairCare& me2) {
          me2._isBrushing = false;
          // Too few strokes so far: the flag is already down, so the next drag over the hair
          // starts another one.
          if (me2._brushCnt < kBrushStrokes) return;
          TouchDragObject* comb = me2._brush.Get();
          me2.Disarm(comb);
          if (!comb) return;
          // The tilt given by the press is turned back before the comb leaves, and step 3 waits
          // for both movements.
          engine::tween::LocalRotate(comb->transform(), {0.0f, 0.0f, 0.0f},
                                     {.duration = 0.3f, .onComplete = me2.On([](SpaScene_Stage_HairCare& last) {
                                        last.Leave(last._brush ? last._brush->gameObject() : nullptr, 0.0f,
                                                   last.On([](SpaScene_Stage_HairCare& x) { x.StartStep(3); }));
                                      })});
        }));
      }));
}

// Step 3: the shampoo ball.
void SpaScene_Stage_HairCare::PressBall() {
  if (!PrincessPlays("closeeyes")) {
    PlayKeySound("princess_close_eye");
    PlayPrincessSpine("closeeyes", true);
  }
  auto* spine = _showerBall ? _showerBall->GetComponent<engine::SkeletonAnimation>() : nullptr;
  if (!SpinePlays(spine, "move")) {
    PlayKeySound("spa_3_shampoo_bubble");
    UISetter::SetAnimation(spine, "move", true);
  }
  UISetter::SetActive(_showBallParticle.Get(), true);
}

void SpaScene_Stage_HairCare::DragBall() {
  const int total = static_cast<int>(_bubbles.size());
  // Once all bubbles are showing, further drags return here, so the exit below is started only
  // once.
  if (_bubbleCnt >= total) return;
  for (const auto& ref : _bubbles) {
    engine::Collider2D* c = ref.Get();
    auto* bubble = c ? c->GetComponent<SpaBubble>() : nullptr;
    engine::SkeletonAnimation* look = bubble ? bubble->_srr.Get() : nullptr;
    // An enabled look means that this bubble has been counted already. Skipping it keeps the count
    // equal to the number of visible bubbles, which OnDieBubble relies on when it counts back
    // down.
    if (!look || look->enabled() || !_showerBallCollider || !Util::IsIntersects(c, _showerBallCollider.Get())) continue;
    // The foam effect is made with the first bubble only, and its reference is kept because
    // OnDieBubble has to destroy it when the last one is gone.
    if (_bubbleCnt == 0 && !_bubbleParticle)
      _bubbleParticle = engine::Ref<engine::GameObject>(PlayEffect(15, {-2.25f, -0.07f, 0.0f}));
    look->SetEnabled(true);
    ++_bubbleCnt;
  }
  if (_bubbleCnt < total) return;
  TouchDragObject* ball = _showerBall.Get();
  Disarm(ball);
  // Sound, trail and animation are stopped here directly, so that the ball leaves quietly without
  // depending on a release.
  StopKeySound("spa_3_shampoo_bubble");
  UISetter::SetActive(_showBallParticle.Get(), false);
  UISetter::SetAnimation(ball ? ball->GetComponent<engine::SkeletonAnimation>() : nullptr, "idle", false);
  Leave(ball ? ball->gameObject() : nullptr, 0.5f, On([](SpaScene_Stage_HairCare& s) { s.StartStep(4); }));
}

void SpaScene_Stage_HairCare::ReleaseBall() {
  auto* spine = _showerBall ? _showerBall->GetComponent<engine::SkeletonAnimation>() : nullptr;
  if (!SpinePlays(spine, "idle")) {
    StopKeySound("spa_3_shampoo_bubble");
    UISetter::SetAnimation(spine, "idle", true);
  }
  UISetter::SetActive(_showBallParticle.Get(), false);
}

// Step 4: the shower head.
void SpaScene_Stage_HairCare::PressShower() {
  UISetter::SetActive(_showerParticle.Get(), true);
  // Ends a shake or return that is still running from the last release, so that it doesn't move
  // the head while it is held.
  if (_showerHead) engine::tween::Tweens().KillTarget(_showerHead->transform(), true);
  PlayKeySound("spa_3_shampoo_shower");
}

void SpaScene_Stage_HairCare::ReleaseShower() {
  UISetter::SetActive(_showerParticle.Get(), false);
  StopKeySound("spa_3_shampoo_shower");
  ComeBackAndShake(_showerHead.Get());
}

void SpaScene_Stage_HairCare::OnDieBubble(SpaBubble* bubble) {
  --_bubbleCnt;
  PlayKeySound("spa_3_shampoo_bubble_short");
  if (bubble) PlayEffect(14, bubble->transform()->position());
  const int total = static_cast<int>(_bubbles.size());
  if (engine::skeleton::Skeleton* s = character ? character->Skeleton() : nullptr) {
    // The drops appear as the foam goes: with 20 bubbles and 15 left, alpha is 0.25, and it
    // reaches 1 with the last one. An empty list gives 1 and avoids a division by zero.
    const float alpha = total > 0 ? 1.0f - static_cast<float>(_bubbleCnt) / static_cast<float>(total) : 1.0f;
    // The drops must be attached before their alpha can show. Doing it for every bubble is
    // harmless, as the same attachment is set again.
    for (const std::string& slot : RinseDropSlots()) s->SetAttachment(slot, slot);
    SetDropAlpha(RinseDropSlots(), alpha);
  }
  // Everything below belongs to the last bubble: the foam goes, the water stops and the head is
  // disarmed before it slides out. Step 5 then follows after one more second.
  if (_bubbleCnt > 0) return;
  if (engine::GameObject* foam = _bubbleParticle.Get()) engine::Destroy(foam);
  UISetter::SetActive(_showerParticle.Get(), false);
  StopKeySound("spa_3_shampoo_shower");
  TouchDragObject* head = _showerHead.Get();
  Disarm(head);
  PlayPrincessSpine("wet", true);
  UISetter::ObjectOut(head ? head->gameObject() : nullptr, 7.0f, true, kSlide, kOutSound)
      .SetDelay(0.5f)
      .OnComplete(On([](SpaScene_Stage_HairCare& s) {
        s.DelayStep(1.0f, s.On([](SpaScene_Stage_HairCare& me) { me.StartStep(5); }));
      }));
}

// Step 5: the treatment.
void SpaScene_Stage_HairCare::PressCreamCase() {
  TouchDragObject* jar = _creamCase.Get();
  // The jar is disabled at once so that a second press can't start the shrink again. It needs no
  // null check, because OnPress gets here only when its non-null input equals this reference.
  jar->SetEnabled(false);
  if (auto* guide = _groupTouchGuide.Get()) guide->RemoveObject(jar->gameObject());
  PlayKeySound(kOutSound);
  engine::tween::Scale(
      jar->transform(), 0.0f,
      {.duration = 0.5f, .ease = Ease::InBack, .onComplete = On([](SpaScene_Stage_HairCare& s) {
                                                 // The shrunken jar is also moved aside, then the
                                                 // dollop grows in its place. The dollop is armed and
                                                 // the sketch started only at the end of that growth,
                                                 // so no paint can land earlier.
                                                 if (s._creamCase)
                                                   s._creamCase->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
                                                 PlayKeySound("spa_4_treatment_appear");
                                                 if (auto* outline = s._treatmentGuide.Get())
                                                   engine::tween::Fade(outline, 1.0f, {.duration = 1.0f});
                                                 TouchDragObject* dollop = s._creamMass.Get();
                                                 if (!dollop) return;
                                                 engine::tween::Scale(
                                                     dollop->transform(), 1.0f,
                                                     {.duration = 0.5f,
                                                      .ease = Ease::OutBack,
                                                      .onComplete = s.On([](SpaScene_Stage_HairCare& me) {
                                                        me.Arm(me._creamMass.Get(), kTouchScale);
                                                        if (Scratch* layer = me._treatmentScratch.Get())
                                                          layer->SketchStart();
                                                      })});
                                               })});
}

void SpaScene_Stage_HairCare::OnScrachComplete() {
  _isGrap = false;
  PlayKeySound("spa_4_treatment");
  TouchDragObject* dollop = _creamMass.Get();
  engine::GameObject* go = dollop ? dollop->gameObject() : nullptr;
  if (engine::Transform* tail = go ? go->transform()->Find("08_mini_tail") : nullptr)
    tail->gameObject()->SetActive(false);
  // The finger is usually still down when the painting completes, so the input is let go by code
  // before the dollop is disabled.
  Pavix::Module::Input::InputManager::Instance()->InputRelease();
  if (dollop) dollop->SetEnabled(false);
  if (auto* guide = _groupTouchGuide.Get()) {
    guide->Pause();
    guide->RemoveAllObject();
  }
  if (auto* outline = _treatmentGuide.Get()) engine::tween::Fade(outline, 0.0f, {.duration = 1.0f});
  engine::Transform* look = go ? go->transform()->Find("Sprite") : nullptr;
  auto* lookRenderer = look ? look->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  // The rest of the step is one chain: the dollop is hidden, the towel slides in and wraps, the
  // hair in the popup is swapped for the towel picture, and after a second the popup closes and
  // step 6 starts.
  auto faded = On([](SpaScene_Stage_HairCare& s) {
    if (s._creamMass) s._creamMass->gameObject()->SetActive(false);
    engine::GameObject* popup = s._popup ? s._popup->gameObject() : nullptr;
    engine::GameObject* towel = s.Child(popup, "PopupBack/TowelSpine");
    UISetter::ObjectIn(towel, -1.0f, true, 0.7f, "spa_4_towel_cover").OnComplete(s.On([](SpaScene_Stage_HairCare& me) {
      engine::GameObject* p = me._popup ? me._popup->gameObject() : nullptr;
      engine::Transform* towelT = p ? p->transform()->Find("PopupBack/TowelSpine") : nullptr;
      if (!towelT) return;
      engine::Transform* front = towelT->Find("Front");
      // The front part of the towel plays along without a callback; only the main towel spine
      // reports the end, so the swap happens once.
      if (front) UISetter::SetAnimation(front->gameObject()->GetComponent<engine::SkeletonAnimation>(), "wear", false);
      auto worn = me.On([](SpaScene_Stage_HairCare& x) {
        x.PlayEffect(16, {0.0f, 0.0f, 0.0f});
        engine::GameObject* p2 = x._popup ? x._popup->gameObject() : nullptr;
        if (engine::Transform* t = p2 ? p2->transform()->Find("PopupBack/TowelSprite") : nullptr)
          t->gameObject()->SetActive(true);
        if (engine::Transform* t = p2 ? p2->transform()->Find("PopupBack/Hair") : nullptr)
          t->gameObject()->SetActive(false);
        x.DelayStep(1.0f, x.On([](SpaScene_Stage_HairCare& y) {
          y.PlayPrincessSpine("idle_03", true);
          if (GamePopup* popup2 = y._popup.Get())
            popup2->Hide(y.On([](SpaScene_Stage_HairCare& z) { z.StartStep(6); }));
        }));
      });
      if (!UISetter::SetAnimation(towelT->gameObject()->GetComponent<engine::SkeletonAnimation>(), "wear", false, worn))
        worn();
    }));
  });
  // Without a renderer there is nothing to fade, so a delay of the same one second keeps both the
  // timing and the chain.
  if (lookRenderer)
    engine::tween::Fade(lookRenderer, 0.0f, {.duration = 1.0f, .onComplete = faded});
  else
    DelayStep(1.0f, faded);
}

// Step 6: the steamer.
void SpaScene_Stage_HairCare::ReleaseSteamer() {
  TouchDragObject* steamer = _steamer.Get();
  engine::SpriteRenderer* outline = _steamerGuide.Get();
  // A drop beside the outline sends the steamer back and leaves it armed, so the player can try
  // again.
  if (!steamer || !outline || !Overlap(steamer, outline)) {
    ComeBackAndShake(steamer);
    return;
  }
  Disarm(steamer);
  const engine::Ref<engine::GameObject> outlineRef(outline->gameObject());
  engine::tween::Fade(outline, 0.0f, {.duration = 1.0f, .onComplete = [outlineRef] {
                                        if (engine::GameObject* o = outlineRef.Get()) o->SetActive(false);
                                      }});
  engine::Transform* t = steamer->transform();
  engine::tween::Scale(t, 1.0f, {.duration = 0.3f});
  PlayKeySound("spa_5_steamer");
  const engine::Vector3 target = outline->transform()->position();
  // The steamer first goes above the outline and then drops into place: with the outline at y = 1
  // it moves to 3 and then down to 0.88. The target is copied now, because the outline object is
  // switched off when its fade ends.
  UISetter::ObjectDirectMove(steamer->gameObject(), target + engine::Vector3{0.0f, 2.0f, 1.0f}, 0.3f)
      .OnComplete(On([target](SpaScene_Stage_HairCare& s) {
        engine::Transform* st = s._steamer ? s._steamer->transform() : nullptr;
        if (!st) return;
        engine::tween::MoveY(st, target.y - 0.12f,
                             {.duration = 0.5f,
                              .ease = Ease::OutBack,
                              .delay = 0.1f,
                              .onComplete = s.On([](SpaScene_Stage_HairCare& me) { me.SteamerLanded(); })});
      }));
}

void SpaScene_Stage_HairCare::SteamerLanded() {
  TouchDragObject* steamer = _steamer.Get();
  if (!steamer) return;
  engine::GameObject* steam = PlayEffect(8, Pos(steamer->gameObject()) - engine::Vector3{0.0f, 1.0f, 0.0f});
  // Attached to the hair so that it moves with her while it runs. The hose is given its new
  // sorting order at the same moment.
  if (attachHair) steamer->transform()->SetParent(attachHair->transform(), true);
  if (auto* line = _steamerDrawBezier ? _steamerDrawBezier->renderer.Get() : nullptr) line->SetSortingOrder(4);
  const engine::Ref<engine::GameObject> steamRef(steam);
  // Runs when the steaming animation ends: the steam is destroyed and the steamer rises out of
  // view. The sound sits in onStart so that it plays after the half-second delay, with the
  // movement.
  auto on = On([steamRef](SpaScene_Stage_HairCare& s) {
    if (engine::GameObject* e = steamRef.Get()) engine::Destroy(e);
    engine::Transform* st = s._steamer ? s._steamer->transform() : nullptr;
    if (!st) return;
    engine::tween::TweenDef def{.duration = 0.7f, .delay = 0.5f, .onStart = [] { PlayKeySound(kOutSound); }};
    // An empty curve leaves the tween's default easing in place.
    if (!s.steamerOutCurve.empty()) def.curve = s.steamerOutCurve;
    def.onComplete = s.On([](SpaScene_Stage_HairCare& me) {
      if (me._steamer) me._steamer->gameObject()->SetActive(false);
      PlayKeySound("spa_5_heart_boom");
      engine::GameObject* magic = me.Child(me.gameObject(), "Magic");
      auto* spine = magic ? magic->GetComponent<engine::SkeletonAnimation>() : nullptr;
      if (magic) magic->SetActive(true);
      auto next = me.On([](SpaScene_Stage_HairCare& x) { x.StartStep(7); });
      if (!UISetter::SetAnimation(spine, "magic", false, next)) next();
      // The change of pose is timed on its own, 0.2 s into the magic, while step 7 waits for the
      // magic animation to end.
      me.DelayStep(0.2f, me.On([](SpaScene_Stage_HairCare& x) { x.PlayPrincessSpine("wet", true); }));
    });
    engine::tween::MoveY(st, 8.0f, def);
  });
  auto* spine = steamer->GetComponentInChildren<engine::SkeletonAnimation>();
  if (!UISetter::SetAnimation(spine, "on", false, on)) on();
}

// Step 7: the dryer.
void SpaScene_Stage_HairCare::PressDryer() {
  // Spine and sound are checked separately, since either may still be running from an earlier
  // press and must not be started twice.
  if (!SpinePlays(_dryerSpine.Get(), "on")) UISetter::SetAnimation(_dryerSpine.Get(), "on", true);
  if (!SoundPlaying("spa_6_dryer")) PlayKeySound("spa_6_dryer");
  DryerSide();
  UISetter::SetActive(_dryerParticle.Get(), true);
}

void SpaScene_Stage_HairCare::DragDryer() {
  TouchDragObject* dryer = _dryer.Get();
  if (!dryer || _curretnStep != 7) return;
  if (OverHair(dryer)) {
    // This flag is the link to CheckDrying: the drag only says whether the dryer is over the hair,
    // and the time itself is counted in Update. Holding the dryer still therefore goes on drying.
    _isDry = true;
    UISetter::SetActive(_waterParticle.Get(), true);
  } else {
    _isDry = false;
    if (!PrincessPlays("wet")) PlayPrincessSpine("wet", true);
    UISetter::SetActive(_waterParticle.Get(), false);
  }
  DryerSide();
  if (!_isDry) return;
  // The wind blows away from the dryer: at x = -2 the princess plays wind_right, and the splash is
  // placed at x = 4.7 and mirrored. On the other side all three are reversed.
  const bool left = dryer->transform()->position().x < 0.0f;
  const std::string wind = left ? "wind_right" : "wind_left";
  if (!PrincessPlays(wind)) {
    PlayPrincessSpine(wind, true);
    if (!SoundPlaying("spa_6_princess_surprise")) PlayKeySound("spa_6_princess_surprise");
  }
  if (engine::GameObject* water = _waterParticle.Get()) {
    water->transform()->SetPosition({left ? 4.7f : -4.7f, 0.0f, 0.0f});
    water->transform()->SetLocalScale({left ? -1.0f : 1.0f, 1.0f, 1.0f});
  }
}

void SpaScene_Stage_HairCare::ReleaseDryer() {
  DryerSide();
  if (!PrincessPlays("wet")) PlayPrincessSpine("wet", true);
  // Clearing the flag stops the drying clock, but the time gathered so far is kept, so the next
  // press carries on from there.
  _isDry = false;
  if (!SpinePlays(_dryerSpine.Get(), "idle")) UISetter::SetAnimation(_dryerSpine.Get(), "idle", true);
  UISetter::SetActive(_dryerParticle.Get(), false);
  UISetter::SetActive(_waterParticle.Get(), false);
  StopKeySound("spa_6_dryer");
}

void SpaScene_Stage_HairCare::CheckDrying() {
  if (_curretnStep != 7 || !_isDry) return;
  _dryerTime += engine::Time::deltaTime();
  // The time is capped so that a long frame can't push it past the limit and drive the alpha lower
  // than the end value.
  if (_dryerTime > kDrySeconds) _dryerTime = kDrySeconds;
  // Each second takes a quarter off the drops: 0.75 after one second, 0.5 after two and 0 after
  // four. The factor and kDrySeconds belong together, so changing one means changing the other.
  SetDropAlpha(DryingDropSlots(), 1.0f - 0.25f * _dryerTime);
  if (_dryerTime < kDrySeconds) return;
  UISetter::SetActive(_dryerParticle.Get(), false);
  UISetter::SetActive(_waterParticle.Get(), false);
  StopKeySound("spa_6_dryer");
  TouchDragObject* dryer = _dryer.Get();
  // Disarming and clearing _isDry both happen before the exit, because step 7 stays current until
  // the dryer has left and Update keeps calling this method.
  Disarm(dryer);
  UISetter::SetAnimation(_dryerSpine.Get(), "idle", true);
  DryerSide();
  PlayKeySound("spa_6_dry_particle");
  PlayEffect(18, {0.0f, 0.0f, 0.0f});
  PlayPrincessSpine("idle_02", true);
  _isDry = false;
  Leave(dryer ? dryer->gameObject() : nullptr, 0.5f, On([](SpaScene_Stage_HairCare& s) { s.StartStep(8); }));
}

// Step 8: the essence.
void SpaScene_Stage_HairCare::PressEssence() {
  TouchDragObject* bottle = _essence.Get();
  auto* spine = bottle ? bottle->GetComponentInChildren<engine::SkeletonAnimation>() : nullptr;
  // A bottle that is already spraying isn't tilted or started again. As with the jar, OnPress has
  // made sure that the bottle is not null.
  if (SpinePlays(spine, "on")) return;
  engine::tween::LocalRotate(bottle->transform(), {0.0f, 0.0f, 15.0f}, {.duration = 0.3f});
  PlayKeySound("spa_7_hair_essence_01");
  UISetter::SetAnimation(spine, "on", true);
}

void SpaScene_Stage_HairCare::DragEssence() {
  TouchDragObject* bottle = _essence.Get();
  if (!bottle || _curretnStep != 8 || !OverHair(bottle)) return;
  // Unlike the drying time, this grows only with drag calls made over the hair, so holding the
  // bottle still adds nothing unless drags keep arriving.
  _essenceTime += engine::Time::deltaTime();
  // Joy plays once and falls back to idle_02, so sounds, animation and effect start again together
  // when the bottle is still over the hair after it ends.
  if (!PrincessPlays("joy")) {
    PlayKeySound("princess_joy_random");
    PlayKeySound("spa_7_hair_essence_02");
    PlayPrincessSpine("joy", false, On([](SpaScene_Stage_HairCare& s) { s.PlayPrincessSpine("idle_02", true); }));
    PlayEffect(11, {0.0f, 0.0f, 0.0f});
  }
  if (_essenceTime <= kEssenceSeconds) return;
  StopKeySound("spa_7_hair_essence_01");
  UISetter::SetAnimation(bottle->GetComponentInChildren<engine::SkeletonAnimation>(), "idle", true);
  Disarm(bottle);
  // The bottle is set upright before it slides out, and step 9 starts after both.
  engine::tween::LocalRotate(bottle->transform(), {0.0f, 0.0f, 0.0f},
                             {.duration = 0.3f, .onComplete = On([](SpaScene_Stage_HairCare& s) {
                                                  s.Leave(s._essence ? s._essence->gameObject() : nullptr, 0.0f,
                                                          s.On([](SpaScene_Stage_HairCare& me) { me.StartStep(9); }));
                                                })});
}

void SpaScene_Stage_HairCare::ReleaseEssence() {
  StopKeySound("spa_7_hair_essence_01");
  auto* spine = _essence ? _essence->GetComponentInChildren<engine::SkeletonAnimation>() : nullptr;
  if (!SpinePlays(spine, "idle")) UISetter::SetAnimation(spine, "idle", true);
}

// Step 9: the ending.
void SpaScene_Stage_HairCare::Ending() {
  engine::SkeletonAnimation* princess = character.Get();
  // The callbacks are nested in reverse: arrival leads to the companion's line, then to the
  // hearts, then to the popup, and half a second after that closes the stage is cleared. Where
  // companion or popup is missing, the next callback is called directly so that the ending is
  // still reached.
  auto arrived = On([](SpaScene_Stage_HairCare& s) {
    PlayKeySound("eff_small_heart_get_00");
    s.PlayEffect(12, {0.0f, 2.5f, 0.0f});
    PlayKeySound("princess_lovely");
    s.PlayPrincessSpine("lovely", true);
    auto rewarded = s.On([](SpaScene_Stage_HairCare& me) {
      me.PlayPrincessSpine("idle_02", true);
      auto closed = me.On([](SpaScene_Stage_HairCare& x) {
        x.DelayStep(0.5f, x.On([](SpaScene_Stage_HairCare& y) { y.InvokeClearStage(); }));
      });
      if (auto* popup = me.tuffalooPopup.Get())
        popup->Show(closed);
      else
        closed();
    });
    auto talked = s.On([rewarded](SpaScene_Stage_HairCare& me) { me.GiveHearts(kHearts, rewarded); });
    if (auto* companion = s.tuffaloo.Get())
      companion->InGameClear(talked, "narr_princess_end_hair");
    else
      talked();
  });
  // Without a princess there is no tween to wait for, so the ending goes straight to the reward.
  if (!princess) {
    arrived();
    return;
  }
  engine::Transform* t = princess->transform();
  engine::tween::Scale(t, {0.6f, 0.6f, 1.0f}, {.duration = 0.5f, .ease = Ease::Linear});
  engine::tween::MoveY(t, -3.41f, {.duration = 0.5f, .ease = Ease::Linear, .onComplete = arrived});
}

// --- Each frame ---

void SpaScene_Stage_HairCare::Update() {
  MiniGameStage::Update();
  CheckDrying();
  auto follow = [](engine::Transform* end, engine::Transform* pos, DrawBezier* line) {
    if (!end || !pos || !line) return;
    // The hose end has to be moved before the line is rebuilt, or the curve would lag one frame
    // behind the tool.
    end->SetPosition(pos->position());
    line->SetLine(kHoseResolution);
  };
  // Each hose follows for the whole of its step, not just while the tool is held, so it also stays
  // attached during the entrance, the shake and the exit.
  if (_curretnStep == 4) follow(_showHeadBezierPoint.Get(), _showHeadLinePos.Get(), _showDrawBezier.Get());
  if (_curretnStep == 6) follow(_steamerBezierPoint.Get(), _steamerLinePos.Get(), _steamerDrawBezier.Get());
  Scratch* layer = _treatmentScratch.Get();
  // Polled each frame: the sound starts only while paint is really being drawn, and the playing
  // check keeps it from being started again every frame.
  if (_curretnStep == 5 && _isGrap && layer && layer->isDrawing && !SoundPlaying("spa_4_magic_treatment"))
    PlayKeySound("spa_4_magic_treatment");
}

void RegisterHairCareStage(engine::TypeRegistry& types) {
  // Only the four listed fields are registered here. The tools are left out because Init finds
  // them by their path in the hierarchy, so renaming those objects breaks the lookups instead.
  types.Add<SpaScene_Stage_HairCare>("SpaScene_Stage_HairCare")
      .Base<MiniGame::MiniGameStage>()
      .Field("character", &SpaScene_Stage_HairCare::character)
      .Field("attachHair", &SpaScene_Stage_HairCare::attachHair)
      .Field("steamerOutCurve", &SpaScene_Stage_HairCare::steamerOutCurve)
      .Field("spaAniPrefix", &SpaScene_Stage_HairCare::spaAniPrefix);
}

}  // namespace Game::Quilvara::Scripts::Spa
