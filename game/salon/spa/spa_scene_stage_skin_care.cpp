/*
 * Runs a face-care mini game as a chain of steps 0 to 12: doodles wiped off, pimples treated, a
 * pack mixed, spread and peeled, essence dripped and rolled in, then the ending. StartStep sets up
 * a step, and the press, drag and release handlers choose their work by _curretnStep. The tween,
 * animation or delay that closes a step calls StartStep with the next number. A tool's input is
 * switched on when it may be used and off before its exit or scripted movement, so touches can't
 * disturb those. FindObjects has to run before the first step, because the steps work on the
 * references it fills.
 */
#include "game/salon/spa/spa_scene_stage_skin_care.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/skeleton/skeleton_tweens.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/enum_text.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/ui_setter.h"
#include "module/input/input_manager.h"
#include "module/services/firebase_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Spa {

namespace {

using Tavoli::Quilvara::Scripts::Common::EnumText;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::PlayNarrationThen;
using Tavoli::Quilvara::Scripts::Common::StopKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Pavix::Module::Input::InputManager;
using engine::tween::Ease;
using Stage = SpaScene_Stage_SkinCare;

constexpr const char* kSelectSound = "eff_object_select_01";

// A stage callback that runs `fn` on this stage while it exists.
template <class F>
MiniGame::MiniGameStage::Action On(Stage* stage, F fn) {
  // Bound hands the callback a plain MiniGameStage&. The downcast holds because the stage bound
  // here is the same Stage that was passed in.
  return stage->Bound([fn = std::move(fn)](MiniGame::MiniGameStage& s) { fn(static_cast<Stage&>(s)); });
}

// For use in drag handlers, which run again and again during one stroke: a sound still playing is
// left to finish instead of being started anew on each call. Without a sound extension it stays
// silent.
void PlayUnlessPlaying(const std::string& key) {
  auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
  if (ext && !ext->IsPlaying(key)) ext->Play(key);
}

bool SoundPlaying(const std::string& key) {
  auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
  return ext && ext->IsPlaying(key);
}

// A missing collider counts as not touching, so an object absent from the scene can't trigger a
// hit. For example, with no bowl collider DropOnBowl sends the tool back.
bool Touching(const engine::Collider2D* a, const engine::Collider2D* b) { return a && b && a->IsTouching(*b); }

// `path` is relative to the transform of `of`. A null `of` gives null just as an unknown path
// does, so lookups can be chained without a check between them.
engine::GameObject* Child(engine::Component* of, const std::string& path) {
  if (!of) return nullptr;
  engine::Transform* t = of->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Gives an empty Ref when the component, the child or the requested type is missing. FindObjects
// relies on this when it passes one lookup's result straight into the next, as with the bowl's
// back and its front.
template <class T>
engine::Ref<T> ChildComponent(engine::Component* of, const std::string& path) {
  engine::GameObject* go = Child(of, path);
  return engine::Ref<T>(go ? go->GetComponent<T>() : nullptr);
}

void SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
  if (!renderer) return;
  engine::Color c = renderer->color();
  c.a = alpha;
  renderer->SetColor(c);
}

// Tweens the current entry of `spine`'s track 0 from `from` to `to` seconds.
engine::tween::TweenHandle ScrubTrack(engine::SkeletonAnimation* spine, float from, float to, engine::tween::TweenDef def) {
  // Both lambdas look up the current entry at each call instead of keeping the first one. If the
  // animation is replaced during the tween, the new entry is the one moved; if the spine is gone,
  // reading gives 0 and writing does nothing.
  if (!spine) return {};
  const engine::Ref<engine::SkeletonAnimation> ref(spine);
  // Naming the spine as the tween's target is what lets OnPackDrag end a running scrub with
  // KillTarget.
  def.target = engine::Ref<engine::Object>(spine);
  def.fromValue = engine::tween::FromValue(from);
  return engine::tween::Tweens().To<float>(
      [ref]() -> float {
        auto* s = ref.Get();
        auto entry = s && s->AnimationState() ? s->AnimationState()->GetCurrent(0) : nullptr;
        return entry ? entry->TrackTime() : 0.0f;
      },
      [ref](float t) {
        auto* s = ref.Get();
        auto entry = s && s->AnimationState() ? s->AnimationState()->GetCurrent(0) : nullptr;
        if (entry) entry->SetTrackTime(t);
      },
      to, def);
}

// Plays `name` once on `spine` and holds it: its time moves only when set.
engine::skeleton::TrackEntry* PlayFrozen(engine::SkeletonAnimation* spine, const std::string& name) {
  auto entry = UISetter::SetAnimation(spine, name, false);
  // With a time scale of 0 the animation stands still until SetTrackTime is called, so stirring,
  // peeling and rolling can each drive it by the player's progress. The returned pointer doesn't
  // own the entry; use it at once and don't store it.
  if (entry) entry->SetTimeScale(0.0f);
  return entry.get();
}

}  // namespace

// The pointer is borrowed from the animation state, so fetch it again after an animation has been
// set. It is null when nothing plays on track 0, and callers have to test for that.
engine::skeleton::TrackEntry* Stage::Current(const engine::SkeletonAnimation* spine) {
  if (!spine || !spine->AnimationState()) return nullptr;
  return spine->AnimationState()->GetCurrent(0).get();
}

// --- Set-up ---

void Stage::Init() {
  // The race picks the princess's skin and is also passed to the companion and the thank-you
  // popup, so all three follow the same selection.
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  if (engine::SkeletonAnimation* princess = character.Get()) {
    princess->transform()->SetLocalPosition({0.0f, -7.28f, 0.0f});
    princess->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    UISetter::SetSkin(princess, EnumText(race));
  } else {
    engine::LogError("GAME: " + name() + " has no princess");
  }
  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* thanks = tuffalooPopup.Get()) thanks->Init(race);

  auto* guide = gameObject()->AddComponent<GroupTouchGuide>();
  guide->onStartGuide = [] { PlayKeySound("eff_object_guide_02"); };
  _groupTouchGuide = engine::Ref<GroupTouchGuide>(guide);
  _rotateGuide = ChildComponent<RotateGuide>(this, "RotateGuide");
  if (RotateGuide* rotate = _rotateGuide.Get()) rotate->PlaySound("eff_object_guide_03");
  PlayPrincess("idle_01", true);

  // The lookup has to come before the pack's set-up, because _packScratch is empty until
  // FindObjects fills it. The paint listener is then in place long before step 7 starts the
  // sketch.
  FindObjects();
  if (Scratch* pack = _packScratch.Get()) {
    pack->SketchInit();
    pack->onPaintComplete.AddListener([this] { OnScrachComplete(); }, this);
  }
  StartStep(0);
}

// Collects by path what the steps need from the stage, the bowl popup and the face. A missing tool
// is logged and leaves an empty reference instead of stopping the stage, which is why later code
// tests its references before use.
void Stage::FindObjects() {
  auto tool = [this](const char* path) {
    auto ref = ChildComponent<TouchDragObject>(this, path);
    if (!ref) engine::LogError("GAME: " + name() + " has no tool \"" + path + "\"");
    // Tools begin with their input off. The step that brings one in switches it on after the
    // slide, so it can't be grabbed earlier.
    if (TouchDragObject* t = ref.Get()) t->SetEnabled(false);
    return ref;
  };
  _cleansinggPad = tool("Tool_CleansingPad");
  _cleansingAfter = ChildComponent<engine::SpriteRenderer>(_cleansinggPad.Get(), "AfterPad");
  if (TouchDragObject* pad = _cleansinggPad.Get())
    _cleansingCollider = engine::Ref<engine::Collider2D>(pad->GetComponent<engine::Collider2D>());
  // Cleared first so that a repeated lookup doesn't list a collider twice. Each collider's object
  // name has to be the ending of its slot name: one named "1" belongs to "skincare_doodle_1" in
  // WipeDoodles.
  _doodleColliders.clear();
  if (engine::GameObject* doodles = Child(this, "DoodleCollider"))
    for (engine::Collider2D* c : doodles->GetComponentsInChildren<engine::Collider2D>()) _doodleColliders.emplace_back(c);
  _ointmentTube = tool("Tool_OintmentTube");
  _tubeCollider = ChildComponent<engine::Collider2D>(_ointmentTube.Get(), "Collider");
  _flowerPlate = tool("Tool_FlowPlate");
  GamePopup* bowlPopup = popup.Get();
  _bowlCollider = ChildComponent<engine::Collider2D>(bowlPopup, "BowlCollider");
  _bowlBack = ChildComponent<engine::SkeletonAnimation>(bowlPopup, "PopupBack/Bowl");
  // The front is a child of the back, so when StartScooping moves the back to a new parent,
  // position and scale, the front goes along.
  _bowlFront = ChildComponent<engine::SkeletonAnimation>(_bowlBack.Get(), "Front");
  _magicPotion = tool("Tool_MagicPotion");
  _spatula = tool("Tool_Spatula");
  _spatulaPack = ChildComponent<engine::SpriteRenderer>(_spatula.Get(), "Pack");
  _gauge = engine::Ref<engine::GameObject>(Child(bowlPopup, "PopupBack/Gauge"));
  if (engine::GameObject* gauge = _gauge.Get()) {
    _gaugeStick = ChildComponent<engine::SpriteRenderer>(gauge->transform(), "Stick");
    _gaugeParticle = engine::Ref<engine::GameObject>(Child(_gaugeStick.Get(), "06_mini_tail"));
  }
  engine::GameObject* face = attachFace.Get();
  engine::Transform* faceT = face ? face->transform() : nullptr;
  _packGuide = ChildComponent<engine::SpriteRenderer>(faceT, "PackGuide");
  _packScratch = ChildComponent<Scratch>(faceT, "PackScratch");
  _packAfter = ChildComponent<engine::SkeletonAnimation>(faceT, "PackAfter");
  _pipette = tool("Tool_Pipette");
  _pipetteCollider = ChildComponent<engine::Collider2D>(_pipette.Get(), "Collider");
  _roller = tool("Tool_Roller");
  _rollerCollider = ChildComponent<engine::Collider2D>(_roller.Get(), "Collider");
  // Kept parallel to essenceColliders: a spot without a spine still adds an empty entry, so index
  // i means the same spot in both lists.
  _essenceSpines.clear();
  for (const auto& spot : essenceColliders)
    _essenceSpines.push_back(ChildComponent<engine::SkeletonAnimation>(spot.Get(), "Spine"));
  if (!_bowlBack || !_packScratch || !_packAfter || !_gaugeStick)
    engine::LogError("GAME: " + name() + " misses part of the bowl popup or the pack on the face");
}

// --- The step machine ---

void Stage::StartStep(int step) {
  // A request for the running step is dropped, so its set-up isn't repeated. The new number is
  // stored before the switch because set-up code may call back at once, for instance when a tool
  // is missing, and the touch handlers read it too.
  if (step == _curretnStep) return;
  _curretnStep = step;
  switch (step) {
    case 0: ShowDoodles(); return;
    case 1: StartCleansing(); return;
    case 2: StartPimples(); return;
    case 3: StartFlower(); return;
    case 4:
      PlayKeySound("narr_princess_37");
      BringIn(_magicPotion.Get(), 3.4f, 0.3f, On(this, [](Stage& s) { s.ArmAndHint(s._magicPotion.Get()); }));
      return;
    case 5: StartMixing(); return;
    case 6: StartScooping(); return;
    case 7: StartSpreading(); return;
    case 8: StartPeeling(); return;
    case 9: StartPipette(); return;
    case 10:
      // The pipette from step 9 is still on stage and armed; TakeEssence only switched its input
      // off. Here it becomes draggable, and its hint, never removed from the guide, just resumes.
      if (TouchDragObject* pipette = _pipette.Get()) {
        pipette->useDrag = true;
        pipette->pressSoundKey = kSelectSound;
        pipette->SetEnabled(true);
      }
      ResumeHint(_groupTouchGuide.Get());
      return;
    case 11: StartRoller(); return;
    case 12: StartEnding(); return;
    default: return;
  }
}

void Stage::Update() {
  // Keeps the spreading sound going while the pack is really being drawn: once the sound has run
  // out it is started again, and a spatula held without drawing stays silent.
  if (_curretnStep != 7 || !_isGrap) return;
  const Scratch* pack = _packScratch.Get();
  if (pack && pack->isDrawing && !SoundPlaying("skin_5_pack")) PlayKeySound("skin_5_pack");
}

// --- Touches of the tools ---

void Stage::OnPress(TouchDragObject* input) {
  PauseHint(_groupTouchGuide.Get());
  _isGrap = true;
  const int step = _curretnStep;
  // Closed eyes loop until another animation replaces them: in step 1 that is the release, after
  // step 6 the end of the peel, after step 11 the twinkle. The check keeps a second press from
  // restarting the loop. Replacing the animation also ends the IdleAni cycle during cleansing.
  if ((step == 1 || step == 6 || step == 11) && !PrincessPlays("closeeyes")) {
    if (step == 11)
      PlayKeySound("princess_close_eye");
    else
      PlayUnlessPlaying("princess_close_eye");
    PlayPrincess("closeeyes", true);
  }
  if (!input) return;
  engine::Transform* t = input->transform();
  switch (step) {
    case 1: PlayKeySound("skin_1_cleansing_particle"); return;
    case 2:
      // An angle of 300 degrees is the same pose as 60 degrees clockwise. A release doesn't undo
      // it; DabPimples turns the tube upright before it leaves.
      engine::tween::Rotate(t, {0.0f, 0.0f, 300.0f}, {.duration = 0.3f});
      PlayKeySound("skin_2_oinment_particle");
      return;
    case 5:
      PlayKeySound("skin_4_spatulas_particle");
      if (RotateGuide* rotate = _rotateGuide.Get()) rotate->Pause();
      return;
    // In steps 6 and 9 the press alone is the action. The tool can't be dragged then, and the
    // called method plays the whole movement.
    case 6: Scoop(); return;
    case 7:
      // From this press on the pack layer takes strokes; StartSpreading arms it itself only when a
      // finger is already down.
      if (Scratch* pack = _packScratch.Get()) pack->isTouchReady = true;
      return;
    case 9: TakeEssence(); return;
    case 11: engine::tween::Rotate(t, {0.0f, 0.0f, 60.0f}, {.duration = 0.3f}); return;
    default: return;
  }
}

void Stage::OnDrag(TouchDragObject* input) {
  switch (_curretnStep) {
    case 1: WipeDoodles(input); return;
    case 2: DabPimples(); return;
    case 5: Stir(); return;
    case 7:
      if (engine::SpriteRenderer* onSpatula = _spatulaPack.Get()) {
        const Scratch* pack = _packScratch.Get();
        // The portion on the spatula shrinks as the face is covered, down to 70 percent of its
        // size: a progress of 0.5 gives 1 - 0.3 * 0.5 = 0.85, and full progress gives 0.7.
        const float left = 1.0f - 0.3f * (pack ? pack->EraseProgress() : 0.0f);
        onSpatula->transform()->SetLocalScale({left, left, 1.0f});
      }
      return;
    case 10: DripEssence(); return;
    case 11: RollEssence(); return;
    default: return;
  }
}

void Stage::OnRelease(TouchDragObject* input) {
  _isGrap = false;
  const int step = _curretnStep;
  // Lists the steps whose idle hint returns after a release. Step 5 is left out because it has the
  // rotating guide instead, and steps 6 and 9 because their press already completes the action.
  const bool hinted = step == 1 || step == 2 || step == 3 || step == 4 || step == 7 || step == 10 || step == 11;
  if (hinted) ResumeHint(_groupTouchGuide.Get());
  switch (step) {
    case 1:
      PlayPrincess("idle_01", true);
      StopKeySound("skin_1_cleansing");
      StopKeySound("skin_1_cleansing_particle");
      return;
    case 2: StopKeySound("skin_2_oinment_particle"); return;
    case 3:
    case 4: DropOnBowl(input); return;
    case 5:
      StopKeySound("skin_4_spatulas_particle");
      if (RotateGuide* rotate = _rotateGuide.Get()) rotate->Play(4);
      UISetter::SetActive(_gaugeParticle.Get(), false);
      return;
    case 11:
      if (TouchDragObject* roller = _roller.Get())
        UISetter::SetAnimation(roller->GetComponent<engine::SkeletonAnimation>(), "idle", false);
      return;
    default: return;
  }
}

// --- Tools in and out ---

void Stage::BringIn(TouchDragObject* tool, float x, float delay, Action arrived, const std::string& sound) {
  // A missing tool counts as arrived at once. Without this the step's continuation would not run
  // and the chain would stop here.
  if (!tool) {
    if (arrived) arrived();
    return;
  }
  auto in = UISetter::ObjectIn(tool->gameObject(), x, false, kToolSlideSeconds, sound);
  if (delay > 0.0f) in.SetDelay(delay);
  in.OnComplete(std::move(arrived));
}

// Meant as the arrival callback of BringIn: the tool gets its handlers, its input and its hint
// together, once it stands still. Steps that need special dragging rules set useDrag around this
// call.
void Stage::ArmAndHint(TouchDragObject* tool) {
  if (!tool) return;
  ArmTool(tool, kTouchScale);
  tool->SetEnabled(true);
  HintTool(_groupTouchGuide.Get(), tool->gameObject());
}

// `gone` normally runs after the tool has slid out and mostly starts the next step. With no tool
// it runs at once, without waiting for `delay`, so the chain still goes on.
void Stage::SendOut(engine::GameObject* tool, float delay, Action gone) {
  auto out = UISetter::ObjectOut(tool, kToolOutX, false, kToolSlideSeconds, kToolOutSound);
  if (delay > 0.0f) out.SetDelay(delay);
  if (!tool) {
    if (gone) gone();
    return;
  }
  out.OnComplete(std::move(gone));
}

// --- The princess ---

void Stage::PlayPrincess(const std::string& name, bool loop, Action callback) {
  // The prefix is added here, so callers pass the bare name. Playing something replaces what is on
  // the track, including the entries IdleAni has queued.
  UISetter::SetAnimation(character.Get(), spaAniPrefix + name, loop, std::move(callback));
}

bool Stage::PrincessPlays(const std::string& name) const {
  // Compares the full name, prefix included, so it matches what PlayPrincess sets.
  const engine::skeleton::TrackEntry* entry = Current(character.Get());
  return entry && entry->AnimationName() == spaAniPrefix + name;
}

// A slot that can't be found reads as 0, the same as one fully faded. In the doodle sum it
// therefore counts as wiped and doesn't hold up the step.
float Stage::SlotAlpha(const std::string& slot) const {
  const engine::SkeletonAnimation* princess = character.Get();
  const engine::skeleton::Skeleton* skeleton = princess ? princess->Skeleton() : nullptr;
  const engine::skeleton::Slot* s = skeleton ? skeleton->FindSlot(slot) : nullptr;
  return s ? s->color.a : 0.0f;
}

// One cycle is "scratch" followed by four queued "idle_01" entries. Only the fourth carries the
// listener, and its completion calls this method again, which makes the cycle endless until
// something else is played.
void Stage::IdleAni() {
  engine::SkeletonAnimation* princess = character.Get();
  if (!princess || !princess->AnimationState()) return;
  PlayKeySound("spa_1_princess_scratch_01");
  PlayKeySound("spa_1_princess_scratch_02");
  if (!UISetter::SetAnimation(princess, spaAniPrefix + "scratch", false)) return;
  std::shared_ptr<engine::skeleton::TrackEntry> last;
  for (int i = 0; i < 4; ++i) last = princess->AnimationState()->AddAnimation(0, spaAniPrefix + "idle_01", false, 0.0f);
  // A replaced entry delivers no completion, so another animation ends the cycle.
  if (last) last->Complete.AddListener([self = engine::Ref<Stage>(this)](engine::skeleton::TrackEntry*) {
    if (Stage* stage = self.Get(); stage && !stage->IsStopped()) stage->IdleAni();
  });
}

// --- Step 0 and 1: the doodles ---

void Stage::ShowDoodles() {
  if (engine::SkeletonAnimation* princess = character.Get(); princess && princess->Skeleton())
    for (int i = 0; i < kDoodles; ++i) {
      // Slot and attachment share one name. Setting the attachment makes the doodle visible, and
      // WipeDoodles later fades the same slot.
      const std::string slot = "skincare_doodle_" + std::to_string(i);
      princess->Skeleton()->SetAttachment(slot, slot);
    }
  DelayStep(1.0f, On(this, [](Stage& s) { s.StartStep(1); }));
}

void Stage::StartCleansing() {
  FirebaseManager::Instance()->SessionStart("Spa_Face_Cleansing");
  // The second line is chained to the end of the first so the two don't overlap. The pad slides in
  // meanwhile, so the child can begin before the talking is over.
  PlayNarrationThen("narr_princess_34", On(this, [](Stage&) { PlayKeySound("narr_princess_35"); }));
  BringIn(_cleansinggPad.Get(), 4.9f, 0.0f, On(this, [](Stage& s) { s.ArmAndHint(s._cleansinggPad.Get()); }));
  IdleAni();
}

// Each drag call takes kDoodleStep off the alpha of every doodle under the pad. At kDoodleFloor a
// one-second fade takes over and the doodle's collider goes off. When all slots read zero the pad
// leaves and step 2 follows.
void Stage::WipeDoodles(TouchDragObject* pad) {
  // A sum of zero marks the step as finished. Leaving here keeps a late drag from running the
  // closing part again.
  if (_doodleAlphaSum <= 0.0f) return;
  engine::SkeletonAnimation* princess = character.Get();
  engine::skeleton::Skeleton* skeleton = princess ? princess->Skeleton() : nullptr;
  if (!skeleton) return;
  for (const auto& ref : _doodleColliders) {
    engine::Collider2D* doodle = ref.Get();
    if (!doodle || !doodle->enabled() || !Touching(doodle, _cleansingCollider.Get())) continue;
    const std::string slotName = "skincare_doodle_" + doodle->name();
    engine::skeleton::Slot* slot = skeleton->FindSlot(slotName);
    if (!slot) continue;
    slot->color.a = std::clamp(slot->color.a - kDoodleStep, kDoodleFloor, 1.0f);
    PlayUnlessPlaying("skin_1_cleansing");
    // The collider is switched off together with the start of the fade. Otherwise the next drag
    // would start the fade again and it would not get to its end.
    if (slot->color.a <= kDoodleFloor) {
      engine::Color gone = slot->color;
      gone.a = 0.0f;
      UISetter::SetSlotColor(princess, slotName, gone, 1.0f);
      doodle->SetEnabled(false);
    }
  }
  float sum = 0.0f;
  // The alphas are read from the slots, so running fades count with what is still visible. As this
  // happens only during a drag, the step ends on the first drag call after the last fade has
  // reached 0.
  for (int i = 0; i < kDoodles; ++i) sum += SlotAlpha("skincare_doodle_" + std::to_string(i));
  _doodleAlphaSum = sum;
  // The pad gets dirtier as the face gets cleaner: a sum of 3 leaves the dirt invisible, 1.5 shows
  // it half and 0 shows it fully.
  if (engine::SpriteRenderer* dirt = _cleansingAfter.Get()) dirt->SetColor({1.0f, 1.0f, 1.0f, 1.0f - sum / 3.0f});
  if (sum != 0.0f) return;

  // All three fades have finished.
  StopKeySound("skin_1_cleansing");
  StopKeySound("skin_1_cleansing_particle");
  PlayPrincess("idle_01", true);
  if (pad) pad->SetEnabled(false);
  // The pimples are attached now but at alpha 0, so nothing pops up while the pad leaves.
  // StartPimples then fades them in.
  for (int i = 0; i < kPimples; ++i) {
    const std::string slotName = "skincare_acne_" + std::to_string(i);
    skeleton->SetAttachment(slotName, slotName);
    if (engine::skeleton::Slot* slot = skeleton->FindSlot(slotName)) slot->color.a = 0.0f;
  }
  HintDone(_groupTouchGuide.Get(), pad ? pad->gameObject() : nullptr);
  SendOut(pad ? pad->gameObject() : nullptr, 0.5f, On(this, [](Stage& s) { s.StartStep(2); }));
}

// --- Step 2: the pimples ---

void Stage::StartPimples() {
  FirebaseManager::Instance()->SessionStart("Spa_Face_Pimple_care");
  // Tells the rest of the game, through the shared GameData, that the character has been altered
  // from this step on.
  GameData::Instance()->isCharacterChange = true;
  for (int i = 0; i < kPimples; ++i)
    UISetter::SetSlotColor(character.Get(), "skincare_acne_" + std::to_string(i), {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f);
  BringIn(_ointmentTube.Get(), 4.9f, 0.3f, On(this, [](Stage& s) { s.ArmAndHint(s._ointmentTube.Get()); }));
}

// Each spot touched by the nozzle gets one dab of ointment. The dab's renderer doubles as the
// record: disabled means untreated, enabled means counted. One call may treat several spots, and
// the last of them decides where the tube is parked.
void Stage::DabPimples() {
  if (_ointmentCnt >= kPimples) return;
  engine::Collider2D* nozzle = _tubeCollider.Get();
  engine::Vector3 lastDab{};
  for (const auto& ref : ointmentColliders) {
    engine::Collider2D* spot = ref.Get();
    if (!spot) continue;
    auto* dab = spot->GetComponent<engine::SpriteRenderer>();
    if (!dab || dab->enabled() || !Touching(spot, nozzle)) continue;
    dab->SetEnabled(true);
    SetAlpha(dab, 1.0f);
    dab->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    const engine::Ref<engine::SpriteRenderer> dabRef(dab);
    const std::string slotName = "skincare_acne_" + spot->name();
    // A dab grows for 1 s, rests for 1 s, and is then absorbed while it and the pimple fade
    // together for another second. The dab is held by Ref since it might be gone by the time the
    // delay ends.
    engine::tween::Scale(dab->transform(), 1.0f,
                         {.duration = 1.0f, .ease = Ease::OutBack, .onComplete = On(this, [dabRef, slotName](Stage& s) {
                            s.DelayStep(1.0f, On(&s, [dabRef, slotName](Stage& st) {
                              engine::SpriteRenderer* d = dabRef.Get();
                              PlayKeySound("skin_2_oinment_absorb");
                              if (d) st.PlayEffect(2, d->transform()->position());
                              UISetter::SetSlotColor(st.character.Get(), slotName, {1.0f, 1.0f, 1.0f, 0.0f}, 1.0f);
                              if (d) engine::tween::Fade(d, 0.0f, {.duration = 1.0f});
                            }));
                          })});
    PlayKeySound("skin_2_oinment");
    if (TouchDragObject* tube = _ointmentTube.Get())
      UISetter::SetAnimation(tube->GetComponent<engine::SkeletonAnimation>(), "on", false);
    ++_ointmentCnt;
    lastDab = spot->transform()->position();
  }
  if (_ointmentCnt < kPimples) return;
  StopKeySound("skin_2_oinment_particle");
  TouchDragObject* tube = _ointmentTube.Get();
  if (!tube) return;
  tube->SetEnabled(false);
  // The input is off by now, so the tube is parked next to the last dab and stays there until it
  // is sent out.
  tube->transform()->SetPosition(lastDab + kToolByDab);
  HintDone(_groupTouchGuide.Get(), tube->gameObject());
  // The 2 s equal the last dab's growth plus its rest, so the tube turns upright just as the
  // absorbing begins.
  DelayStep(2.0f, On(this, [](Stage& s) {
    TouchDragObject* t = s._ointmentTube.Get();
    if (!t) return;
    engine::tween::Rotate(t->transform(), {0.0f, 0.0f, 0.0f},
                          {.duration = 0.3f, .onComplete = On(&s, [](Stage& st) {
                             st.SendOut(st._ointmentTube->gameObject(), 0.0f, On(&st, [](Stage& x) { x.StartStep(3); }));
                           })});
  }));
}

// --- Steps 3 and 4: flower and potion in the bowl ---

void Stage::StartFlower() {
  PlayKeySound("princess_joy");
  PlayPrincess("joy", false, On(this, [](Stage& s) { s.PlayPrincess("idle_01", true); }));
  DelayStep(2.0f, On(this, [](Stage& s) {
    FirebaseManager::Instance()->SessionStart("Spa_Face_Pack_make");
    // Kept in a variable because two paths need it: the popup runs it once open, and without a
    // popup it runs directly so the plate still comes in.
    auto opened = On(&s, [](Stage& st) {
      PlayKeySound("narr_princess_36");
      st.BringIn(st._flowerPlate.Get(), 3.95f, 0.0f, On(&st, [](Stage& x) { x.ArmAndHint(x._flowerPlate.Get()); }));
    });
    if (GamePopup* bowl = s.popup.Get())
      bowl->Show(opened);
    else
      opened();
  }));
}

// Shared by the flower plate in step 3 and the potion in step 4. A release away from the bowl
// sends the tool home with its input still on, so the child can try again. A hit turns the input
// off and plays the pouring, whose end starts the next step.
void Stage::DropOnBowl(TouchDragObject* tool) {
  if (!tool) return;
  if (!Touching(tool->touchCollider.Get(), _bowlCollider.Get())) {
    tool->ComeBack();
    return;
  }
  HintDone(_groupTouchGuide.Get(), tool->gameObject());
  tool->SetEnabled(false);
  auto* toolSpine = tool->GetComponent<engine::SkeletonAnimation>();
  const engine::Ref<engine::SkeletonAnimation> spineRef(toolSpine);
  if (_curretnStep == 3) {
    PlayKeySound("skin_3_flower_pour");
    UISetter::ObjectDirectMove(tool->gameObject(), {2.25f, 1.0f, 0.0f}, 0.3f).OnComplete(On(this, [spineRef](Stage& s) {
      engine::SkeletonAnimation* plate = spineRef.Get();
      // Stacks the plate above the bowl and the flower above the plate: with a bowl order of 10
      // they get 11 and 12.
      const int bowlOrder = UISetter::GetOrder(s._bowlBack.Get());
      UISetter::SetOrder(plate, bowlOrder + 1);
      auto flower = ChildComponent<engine::SkeletonAnimation>(s._flowerPlate.Get(), "Flower");
      UISetter::SetOrder(flower.Get(), bowlOrder + 2);
      // Once it has fallen in, the flower becomes a child of the bowl at the same world position.
      // It thus stays behind when the plate slides out, and StartMixing finds it there under the
      // name "Flower".
      UISetter::SetAnimation(flower.Get(), "in", false, On(&s, [flower](Stage& st) {
        engine::SkeletonAnimation* f = flower.Get();
        engine::SkeletonAnimation* bowl = st._bowlBack.Get();
        if (f && bowl) f->transform()->SetParent(bowl->transform(), true);
      }));
      UISetter::SetAnimation(plate, "in", false, On(&s, [](Stage& st) {
        st.SendOut(st._flowerPlate.Get() ? st._flowerPlate->gameObject() : nullptr, 0.0f,
                   On(&st, [](Stage& x) { x.StartStep(4); }));
      }));
    }));
    return;
  }
  PlayKeySound("skin_3_water_pour");
  UISetter::ObjectDirectMove(tool->gameObject(), {0.83f, 1.3f, 0.0f}, 0.3f).OnComplete(On(this, [spineRef](Stage& s) {
    // The bowl is drawn as two spines, back and front, so the liquid animation has to be started
    // on both.
    UISetter::SetAnimation(s._bowlBack.Get(), "magicliquid", false);
    UISetter::SetAnimation(s._bowlFront.Get(), "magicliquid", false);
    if (engine::SkeletonAnimation* bowl = s._bowlBack.Get())
      s.PlayEffect(3, bowl->transform()->position() + engine::Vector3{0.0f, 0.1f, 0.0f});
    UISetter::SetAnimation(spineRef.Get(), "pour", false, On(&s, [](Stage& st) {
      st.SendOut(st._magicPotion.Get() ? st._magicPotion->gameObject() : nullptr, 0.0f,
                 On(&st, [](Stage& x) { x.StartStep(5); }));
    }));
  }));
}

// --- Step 5: mixing ---

void Stage::StartMixing() {
  if (engine::GameObject* gauge = _gauge.Get()) {
    // The gauge grows from nothing while its bar has zero width, so it appears empty and Stir
    // fills it.
    gauge->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::tween::Scale(gauge->transform(), 1.0f, {.duration = 0.5f, .ease = Ease::OutBack});
  }
  if (engine::SpriteRenderer* bar = _gaugeStick.Get()) bar->SetSize({0.0f, kGaugeHeight});
  BringIn(_spatula.Get(), 0.5f, 0.3f, On(this, [](Stage& s) {
    TouchDragObject* spatula = s._spatula.Get();
    if (!spatula) return;
    engine::tween::MoveY(spatula->transform(), 0.0f,
                         {.duration = 0.2f, .ease = Ease::Linear, .onComplete = On(&s, [](Stage& st) {
                            auto boundary = ChildComponent<engine::BoxCollider2D>(st.popup.Get(), "SpatulaBoundary");
                            // From here on the spatula can't be dragged out of the bowl's area.
                            // The boundary is set on the shared input manager, so it outlives this
                            // step until StartScooping clears it.
                            InputManager::Instance()->SetMovableBoundary(boundary.Get());
                            if (TouchDragObject* sp = st._spatula.Get()) {
                              st.ArmTool(sp, kTouchScale);
                              sp->SetEnabled(true);
                            }
                          })});
  }), "skin_4_spatulas_appaer");
  // Hides the flower that DropOnBowl parented to the bowl before the mixing animation takes over.
  if (engine::SkeletonAnimation* bowl = _bowlBack.Get()) UISetter::SetActive(Child(bowl, "Flower"), false);
  // Both halves are frozen at the start of "mix"; Stir moves them by the progress of the stirring.
  PlayFrozen(_bowlBack.Get(), "mix");
  PlayFrozen(_bowlFront.Get(), "mix");
  if (RotateGuide* rotate = _rotateGuide.Get()) rotate->Play(4);
}

// Progress is dragging time, not distance: each drag call adds the frame's time until _maxDragTime
// is reached. The following call finds the time full and runs the closing part once, guarded by
// _mixDone. Gauge and bowl are updated on every call, the last one included.
void Stage::Stir() {
  if (_dragTime < _maxDragTime) {
    _dragTime += engine::Time::deltaTime();
    UISetter::SetActive(_gaugeParticle.Get(), true);
    PlayUnlessPlaying("skin_4_spatulas");
  } else if (!_mixDone) {
    _mixDone = true;
    StopKeySound("skin_4_spatulas_particle");
    PlayKeySound("skin_4_particle");
    UISetter::SetActive(_gaugeParticle.Get(), false);
    if (engine::SkeletonAnimation* bowl = _bowlBack.Get())
      _mixEffect = engine::Ref<engine::GameObject>(
          PlayEffect(6, bowl->transform()->position() + engine::Vector3{0.0f, 0.1f, 0.0f}));
    PlayPrincess("idle_01", true);
    if (RotateGuide* rotate = _rotateGuide.Get()) rotate->Pause();
    if (TouchDragObject* spatula = _spatula.Get()) {
      spatula->SetEnabled(false);
      // The spatula is lifted out of the bowl first, then slides away. A second after the lift the
      // sparkle effect is destroyed and the popup closes, and the closing starts step 6.
      engine::tween::MoveY(spatula->transform(), 1.27f,
                           {.duration = 0.2f, .ease = Ease::Linear, .onComplete = On(this, [](Stage& s) {
                              s.SendOut(s._spatula->gameObject(), 0.3f, {});
                              s.DelayStep(1.0f, On(&s, [](Stage& st) {
                                if (engine::GameObject* effect = st._mixEffect.Get()) engine::Destroy(effect);
                                auto closed = On(&st, [](Stage& x) { x.StartStep(6); });
                                if (GamePopup* bowl = st.popup.Get())
                                  bowl->Hide(closed);
                                else
                                  closed();
                              }));
                            })});
    }
  }
  // Capped at 1 because the final frame may overshoot. At half the time r is 0.5: the bar has half
  // its width and both bowl spines stand at half of kMixAnimation.
  const float r = std::min(_dragTime / _maxDragTime, 1.0f);
  if (engine::SpriteRenderer* bar = _gaugeStick.Get()) {
    bar->SetSize({kGaugeWidth * r, kGaugeHeight});
    if (engine::GameObject* sparkle = _gaugeParticle.Get())
      sparkle->transform()->SetPosition(bar->transform()->position() + engine::Vector3{kGaugeWidth * r, 0.0f, 0.0f});
  }
  for (engine::SkeletonAnimation* bowl : {_bowlBack.Get(), _bowlFront.Get()})
    if (engine::skeleton::TrackEntry* entry = Current(bowl)) entry->SetTrackTime(kMixAnimation * r);
}

// --- Steps 6 and 7: scooping and spreading the pack ---

void Stage::StartScooping() {
  FirebaseManager::Instance()->SessionStart("Spa_Face_Pack_use");
  // Lifts the limit set for stirring; the spatula now has to reach the face.
  InputManager::Instance()->SetMovableBoundary(nullptr);
  if (engine::SkeletonAnimation* bowl = _bowlBack.Get()) {
    // The popup has closed, so the bowl is moved to the stage itself in order to be shown again.
    // It is placed to the right at x 10 and slides in from there.
    bowl->transform()->SetParent(transform(), true);
    bowl->transform()->SetPosition({10.0f, -1.4f, 0.0f});
    bowl->transform()->SetLocalScale({0.8f, 0.8f, 1.0f});
  }
  if (TouchDragObject* spatula = _spatula.Get()) {
    spatula->transform()->SetPosition({10.0f, 0.57f, 0.0f});
    spatula->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 300.0f));
    spatula->SetEnabled(false);
    spatula->pressSoundKey = "skin_5_pack_scoop";
    spatula->particleSoundKey.clear();
  }
  DelayStep(0.3f, On(this, [](Stage& s) {
    if (engine::SkeletonAnimation* bowl = s._bowlBack.Get())
      UISetter::ObjectIn(bowl->gameObject(), 4.54f, false, kToolSlideSeconds, kToolInSound);
    s.BringIn(s._spatula.Get(), 4.54f, 0.0f, On(&s, [](Stage& st) {
      TouchDragObject* spatula = st._spatula.Get();
      if (!spatula) return;
      // The scoop is a scripted movement, so the spatula must not follow the finger. It needs no
      // ArmTool here because step 5 has already armed it.
      spatula->useDrag = false;
      spatula->SetEnabled(true);
      st.HintTool(st._groupTouchGuide.Get(), spatula->gameObject());
    }), "");
  }));
}

// Plays the whole scoop from one press: over to the bowl, a dip and a lift, then the bowl leaves
// and step 7 starts. Input goes off first, so a second press can't start overlapping tweens;
// StartSpreading turns it on again.
void Stage::Scoop() {
  TouchDragObject* spatula = _spatula.Get();
  if (!spatula) return;
  spatula->SetEnabled(false);
  if (engine::SpriteRenderer* outline = _packGuide.Get()) {
    UISetter::SetActive(outline, true);
    SetAlpha(outline, 0.0f);
    engine::tween::Fade(outline, 1.0f, {.duration = 1.0f});
  }
  engine::Transform* t = spatula->transform();
  engine::tween::Rotate(t, {0.0f, 0.0f, 0.0f}, {.duration = 0.3f});
  UISetter::ObjectDirectMove(spatula->gameObject(), {5.07f, -0.17f, 0.0f}, 0.3f).OnComplete(On(this, [](Stage& s) {
    engine::Transform* sp = s._spatula->transform();
    // Three tweens start together. The sideways move and the turn take 0.3 s; the dip goes down
    // 0.7 and back up, 0.3 s each way. The turn therefore ends at the lowest point, and that is
    // when the pack appears on the spatula.
    engine::tween::MoveX(sp, 4.54f, {.duration = 0.3f});
    engine::tween::Rotate(sp, {0.0f, 0.0f, 300.0f}, {.duration = 0.3f, .onComplete = On(&s, [](Stage& st) {
                            UISetter::SetActive(st._spatulaPack.Get(), true);
                          })});
    engine::tween::MoveY(sp, -0.7f,
                         {.duration = 0.3f, .loops = 2, .loopType = engine::tween::LoopType::Yoyo, .relative = true,
                          .onComplete = On(&s, [](Stage& st) {
                            engine::tween::MoveY(st._spatula->transform(), 1.0f,
                                                 {.duration = 0.3f, .relative = true, .onComplete = On(&st, [](Stage& x) {
                                                    engine::SkeletonAnimation* bowl = x._bowlBack.Get();
                                                    x.SendOut(bowl ? bowl->gameObject() : nullptr, 0.0f,
                                                              On(&x, [](Stage& y) { y.StartStep(7); }));
                                                  })});
                          })});
  }));
}

// Turns the spatula from a press-only tool into a draggable one and opens the pack layer for
// drawing. The hint registered in step 6 was not removed, so it is enough to resume it.
void Stage::StartSpreading() {
  TouchDragObject* spatula = _spatula.Get();
  if (spatula) {
    engine::GameObject* old = spatula->particle.Get();
    const engine::Vector3 at = old ? old->transform()->position() : spatula->transform()->position();
    // Replaces the spatula's touch effect with the pack's own trail. It is put where the old one
    // was, parented so that it follows, and left inactive for now.
    if (engine::GameObject* trail = PlayEffect(7, at)) {
      trail->transform()->SetParent(spatula->transform(), true);
      trail->SetActive(false);
      spatula->particle = engine::Ref<engine::GameObject>(trail);
    }
    spatula->useDrag = true;
    spatula->SetEnabled(true);
    spatula->pressSoundKey = kSelectSound;
    spatula->particleSoundKey = "skin_5_pack_particle";
  }
  ResumeHint(_groupTouchGuide.Get());
  if (Scratch* pack = _packScratch.Get()) {
    pack->SketchStart();
    // Armed now only under a finger already down: an armed layer starts its
    // stroke at once and reads the pointer. Otherwise the spatula's press arms it.
    pack->isTouchReady = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
  }
}

void Stage::OnScrachComplete() {
  // Paint completion matters only while spreading; at other times it must not start the chain
  // towards peeling.
  if (_curretnStep != 7) return;
  _isGrap = false;
  // The finger is usually still down when the last bit is covered. Letting go of the touch,
  // clearing _isGrap and disabling the tool end the stroke before the spatula slides away.
  InputManager::Instance()->InputRelease();
  TouchDragObject* spatula = _spatula.Get();
  if (spatula) spatula->SetEnabled(false);
  if (GroupTouchGuide* guide = _groupTouchGuide.Get()) {
    guide->Pause();
    guide->RemoveAllObject();
  }
  if (engine::SpriteRenderer* onSpatula = _spatulaPack.Get()) engine::tween::Fade(onSpatula, 0.0f, {.duration = 0.5f});
  if (engine::SpriteRenderer* outline = _packGuide.Get()) engine::tween::Fade(outline, 0.0f, {.duration = 1.0f});
  SendOut(spatula ? spatula->gameObject() : nullptr, 0.0f, On(this, [](Stage& s) { s.StartStep(8); }));
}

// --- Step 8: peeling ---

void Stage::StartPeeling() {
  Scratch* pack = _packScratch.Get();
  engine::SpriteRenderer* layer = pack ? pack->GetSpriteRaenderer() : nullptr;
  // What the scene data puts over the fresh layer (its first child) goes as it dries.
  if (layer && layer->transform()->childCount() > 0) layer->transform()->GetChild(0)->gameObject()->SetActive(false);
  engine::SkeletonAnimation* sheet = _packAfter.Get();
  if (sheet)
    if (auto* target = sheet->GetComponent<UserInput>()) target->SetEnabled(false);
  DelayStep(1.0f, On(this, [](Stage& s) {
    PlayKeySound("skin_5_pack_dry");
    Scratch* p = s._packScratch.Get();
    // The wet layer fades out over the same 2 s in which the dried sheet fades in, so one turns
    // into the other.
    if (engine::SpriteRenderer* l = p ? p->GetSpriteRaenderer() : nullptr) engine::tween::Fade(l, 0.0f, {.duration = 2.0f});
    engine::SkeletonAnimation* dried = s._packAfter.Get();
    if (!dried) return;
    UISetter::SetActive(dried, true);
    UISetter::DoFadeSpine(dried, 0.0f, 1.0f, 2.0f, On(&s, [](Stage& st) {
      engine::SkeletonAnimation* d = st._packAfter.Get();
      engine::skeleton::TrackEntry* off = Current(d);
      // Reuses the entry if "off" is already current and otherwise starts it frozen. From here its
      // track time stands for how far the sheet is peeled, and _packAniTime is the fully peeled
      // end.
      if (!off || off->AnimationName() != "off") off = PlayFrozen(d, "off");
      if (!off) return;
      off->SetTimeScale(0.0f);
      st._packAniTime = off->AnimationEnd();
      // Lifts the edge to a tenth of the animation as an invitation to pull: for a length of 2 s
      // that is track time 0.2. The touch listeners are added after it, so a drag can't compete
      // with this tween.
      ScrubTrack(d, 0.0f, 0.1f * st._packAniTime,
                 {.duration = 0.5f, .ease = Ease::OutBack, .onComplete = On(&st, [](Stage& x) {
                    engine::SkeletonAnimation* sheet2 = x._packAfter.Get();
                    auto* target = sheet2 ? sheet2->GetComponent<UserInput>() : nullptr;
                    if (!target) {
                      engine::LogError("GAME: " + x.name() + " has no touch target on the dried pack");
                      return;
                    }
                    target->onPress.AddListener([&x](UserInput* in) { x.OnPackPress(in); }, &x);
                    target->onRelease.AddListener([&x](UserInput* in) { x.OnPackRelease(in); }, &x);
                    target->onDrag.AddListener([&x](UserInput* in) { x.OnPackDrag(in); }, &x);
                    target->SetEnabled(true);
                    // The resting place is recorded before the first drag, since OnPackDrag puts
                    // the sheet back there each time.
                    x._packPosition = sheet2->transform()->position();
                    x._cPackGuide = x.StartCoroutine(x.CPackGuide());
                  })});
    }));
  }));
}

// Nudges the sheet's edge to show that it can be pulled. The loop has no end of its own:
// OnPackDrag stops it at the first drag.
engine::Routine Stage::CPackGuide() {
  for (;;) {
    co_await engine::WaitForSeconds(4.0f);
    PlayKeySound("eff_object_guide_02");
    // Four yoyo loops of 0.2 s go from 10 to 15 percent and back twice, so the edge ends where it
    // started.
    ScrubTrack(_packAfter.Get(), 0.1f * _packAniTime, 0.15f * _packAniTime,
               {.duration = 0.2f, .loops = 4, .loopType = engine::tween::LoopType::Yoyo});
    co_await engine::WaitForSeconds(4.0f);
  }
}

// Stores where the pull begins. The first drag measures from this point, so the sheet doesn't jump
// to the finger.
void Stage::OnPackPress(UserInput* input) {
  static_cast<void>(input);
  engine::Vector3 at = InputManager::Instance()->GetInputWorldPosition();
  at.z = 0.0f;
  _packPressPosition = at;
  PlayKeySound(kSelectSound);
}

// Turns sideways finger movement into peeling time. The sheet itself is put back at its resting
// place on each call, so only its animation moves.
void Stage::OnPackDrag(UserInput* input) {
  static_cast<void>(input);
  engine::SkeletonAnimation* sheet = _packAfter.Get();
  engine::skeleton::TrackEntry* off = Current(sheet);
  if (!sheet || !off) return;
  sheet->transform()->SetPosition(_packPosition);
  auto* manager = InputManager::Instance();
  manager->SetTargetOffset({0.0f, 0.0f, _packPosition.z});
  PlayUnlessPlaying("skin_5_pack_off");
  // The first real drag ends the guide. The nudge tween has to be killed as well, or it would go
  // on writing the same track time as the finger.
  if (_cPackGuide) {
    StopCoroutine(_cPackGuide);
    _cPackGuide = {};
    engine::tween::Tweens().KillTarget(sheet);
  }
  engine::Vector3 pointer = manager->GetInputWorldPosition();
  pointer.z = 0.0f;
  // Only the movement since the last call counts, and leftward is forward: going from x 2.0 to 1.5
  // adds 0.5 * kPeelPerUnit, and going right takes time off again. The new pointer position then
  // becomes the next starting point.
  float t = (_packPressPosition.x - pointer.x) * kPeelPerUnit + off->TrackTime();
  _packPressPosition = pointer;
  // Past kPeelShare of the length the pull counts as done. The time is cut to exactly that share,
  // so EndPeel goes on from where the sheet stands.
  if (t > kPeelShare * _packAniTime) {
    t = kPeelShare * _packAniTime;
    off->SetTrackTime(t);
    EndPeel(t);
    return;
  }
  off->SetTrackTime(t);
}

// Takes the sheet from the finger and plays the rest of the peel in 0.5 s. The touch is released
// and the target disabled before the tween starts, so no drag writes the track time against it.
void Stage::EndPeel(float t) {
  StopKeySound("skin_5_pack_off");
  engine::SkeletonAnimation* sheet = _packAfter.Get();
  InputManager::Instance()->InputRelease();
  if (auto* target = sheet->GetComponent<UserInput>()) target->SetEnabled(false);
  ScrubTrack(sheet, t, _packAniTime, {.duration = 0.5f, .onComplete = On(this, [](Stage& s) {
                                        PlayKeySound("skin_5_particle");
                                        s.PlayEffect(12);
                                        s.PlayPrincess("idle_01", true);
                                        if (engine::SkeletonAnimation* d = s._packAfter.Get())
                                          UISetter::ObjectOut(d->gameObject(), -10.0f, false, kToolSlideSeconds, kToolOutSound);
                                        // Step 9 starts without waiting for the sheet, so the
                                        // pipette comes in while the sheet slides out to the left.
                                        s.StartStep(9);
                                      })});
}

void Stage::OnPackRelease(UserInput* input) {
  static_cast<void>(input);
  // A pull to the right can take the track time below zero during the drag. It is set back to the
  // start on release.
  if (engine::skeleton::TrackEntry* off = Current(_packAfter.Get()); off && off->TrackTime() < 0.0f)
    off->SetTrackTime(0.0f);
}

// --- Steps 9 and 10: the essence ---

void Stage::StartPipette() {
  FirebaseManager::Instance()->SessionStart("Spa_Face_Essence");
  PlayKeySound("narr_princess_38");
  BringIn(_pipette.Get(), 4.72f, 0.0f, On(this, [](Stage& s) {
    // The first press only draws the pipette out of its bottle-like "Body" child, so dragging
    // stays off until step 10.
    if (TouchDragObject* pipette = s._pipette.Get()) pipette->useDrag = false;
    s.ArmAndHint(s._pipette.Get());
  }));
}

// Fades in the guides on the face, then separates the pipette from its "Body" child. The input is
// off from the press until step 10, so the movement runs undisturbed.
void Stage::TakeEssence() {
  TouchDragObject* pipette = _pipette.Get();
  if (!pipette) return;
  pipette->SetEnabled(false);
  for (const auto& spot : essenceColliders) {
    auto guide = ChildComponent<engine::SpriteRenderer>(spot.Get(), "Guide");
    if (engine::SpriteRenderer* g = guide.Get()) {
      SetAlpha(g, 0.0f);
      engine::tween::Fade(g, 1.0f, {.duration = 1.0f});
    }
  }
  engine::GameObject* body = Child(pipette, "Body");
  // The child moves down by 1 while its parent moves up by 1 at the same speed. With an unscaled
  // parent the two cancel out, so the body seems to stand still while the pipette rises.
  if (body) engine::tween::LocalMoveY(body->transform(), -1.0f, {.duration = 0.3f, .ease = Ease::Linear, .relative = true});
  const engine::Ref<engine::GameObject> bodyRef(body);
  engine::tween::MoveY(pipette->transform(), 1.0f,
                       {.duration = 0.3f, .ease = Ease::Linear, .relative = true, .onComplete = On(this, [bodyRef](Stage& s) {
                          if (engine::GameObject* b = bodyRef.Get()) {
                            // Moved to the stage at the same world position; otherwise it would
                            // turn with the pipette and follow it to the face.
                            b->transform()->SetParent(s.transform(), true);
                            UISetter::ObjectOut(b, kToolOutX, false, kToolSlideSeconds, kToolOutSound);
                          }
                          engine::tween::Rotate(s._pipette->transform(), {0.0f, 0.0f, 300.0f},
                                                {.duration = 0.3f, .onComplete = On(&s, [](Stage& st) { st.StartStep(10); })});
                        })});
}

// Each spot touched by the pipette's tip gets one drop. An active drop object marks a spot as
// used, so staying on it or coming back adds nothing. When kDrops are placed the pipette is parked
// by the last spot and leaves.
void Stage::DripEssence() {
  if (_essenceCnt >= kDrops) return;
  TouchDragObject* pipette = _pipette.Get();
  engine::Vector3 lastSpot{};
  for (size_t i = 0; i < essenceColliders.size() && i < _essenceSpines.size(); ++i) {
    engine::Collider2D* spot = essenceColliders[i].Get();
    engine::SkeletonAnimation* drop = _essenceSpines[i].Get();
    if (!spot || !drop || drop->gameObject()->activeSelf() || !Touching(spot, _pipetteCollider.Get())) continue;
    drop->gameObject()->SetActive(true);
    UISetter::SetAnimation(drop, "idle", false);
    PlayEffect(8, spot->transform()->position());
    if (auto guide = ChildComponent<engine::SpriteRenderer>(spot, "Guide"); guide) {
      SetAlpha(guide.Get(), 1.0f);
      engine::tween::Fade(guide.Get(), 0.0f, {.duration = 1.0f});
    }
    ++_essenceCnt;
    PlayKeySound("skin_6_essence_drip");
    if (pipette) {
      auto* spine = pipette->GetComponent<engine::SkeletonAnimation>();
      // The count picks the animation: the first drop plays "on_01" and queues "idle_02", the
      // second plays "on_02" and queues "idle_03". After a third nothing is queued.
      UISetter::SetAnimation(spine, "on_0" + std::to_string(_essenceCnt), false);
      if (_essenceCnt <= 2 && spine && spine->AnimationState())
        spine->AnimationState()->AddAnimation(0, "idle_0" + std::to_string(_essenceCnt + 1), false, 0.0f);
    }
    lastSpot = spot->transform()->position();
  }
  if (_essenceCnt < kDrops || !pipette) return;
  pipette->SetEnabled(false);
  pipette->transform()->SetPosition(lastSpot + kToolByDab);
  HintDone(_groupTouchGuide.Get(), pipette->gameObject());
  // The wait of 1.4 s leaves the last drip in view before the pipette slides away.
  SendOut(pipette->gameObject(), 1.4f, On(this, [](Stage& s) { s.StartStep(11); }));
}

// --- Step 11: the roller ---

void Stage::StartRoller() {
  FirebaseManager::Instance()->SessionStart("Spa_Face_Roller");
  PlayKeySound("narr_princess_39");
  // The drops hold the first frame of "move"; RollEssence advances each one while the roller
  // touches it. The first drop's length serves as the finishing mark for all of them.
  for (const auto& drop : _essenceSpines) PlayFrozen(drop.Get(), "move");
  engine::skeleton::TrackEntry* first = _essenceSpines.empty() ? nullptr : Current(_essenceSpines.front().Get());
  _essenceMoveAniDuration = first ? first->AnimationEnd() : 0.0f;
  BringIn(_roller.Get(), 4.9f, 0.3f, On(this, [](Stage& s) { s.ArmAndHint(s._roller.Get()); }));
}

// Advances the drops under the roller and ends the step when all of them have run their full
// length. Each drop keeps its own track time, so the child may roll them in any order and with
// pauses.
void Stage::RollEssence() {
  TouchDragObject* roller = _roller.Get();
  if (!roller) return;
  auto* spine = roller->GetComponent<engine::SkeletonAnimation>();
  bool touched = false;
  for (size_t i = 0; i < essenceColliders.size() && i < _essenceSpines.size(); ++i) {
    if (!Touching(essenceColliders[i].Get(), _rollerCollider.Get())) continue;
    if (engine::skeleton::TrackEntry* move = Current(_essenceSpines[i].Get())) {
      // Runs at twice normal speed: a frame of 0.02 s adds 0.04 s, so a 1 s animation needs half a
      // second of contact.
      move->SetTrackTime(move->TrackTime() + 2.0f * engine::Time::deltaTime());
      touched = true;
    }
  }
  const engine::skeleton::TrackEntry* now = Current(spine);
  if (touched) {
    // The animation is set only when it changes. Setting it on every drag call would hold the
    // roller at its first frame.
    if (!now || now->AnimationName() != "on") UISetter::SetAnimation(spine, "on", true);
    PlayUnlessPlaying("skin_7_roller");
  } else if (!now || now->AnimationName() != "idle") {
    UISetter::SetAnimation(spine, "idle", false);
  }
  if (_essenceSpines.size() < kDrops) return;
  for (int i = 0; i < kDrops; ++i) {
    const engine::skeleton::TrackEntry* move = Current(_essenceSpines[static_cast<size_t>(i)].Get());
    // One drop that isn't finished, or has no animation, keeps the step open.
    if (!move || move->TrackTime() < _essenceMoveAniDuration) return;
  }
  roller->SetEnabled(false);
  HintDone(_groupTouchGuide.Get(), roller->gameObject());
  StopKeySound("skin_7_roller");
  UISetter::SetAnimation(spine, "idle", false);
  engine::tween::Rotate(roller->transform(), {0.0f, 0.0f, 0.0f}, {.duration = 0.3f, .onComplete = On(this, [](Stage& s) {
                          s.SendOut(s._roller->gameObject(), 0.0f, On(&s, [](Stage& st) {
                            // The fade takes 1 s and so does the delay after it, so the twinkle
                            // starts on a face without drops. The end of the twinkle starts step
                            // 12.
                            for (const auto& drop : st._essenceSpines) UISetter::DoFadeSpine(drop.Get(), 1.0f, 0.0f, 1.0f);
                            st.DelayStep(1.0f, On(&st, [](Stage& x) {
                              PlayKeySound("narr_princess_skin");
                              PlayKeySound("skin_7_skin_shine");
                              x.PlayEffect(10);
                              x.PlayPrincess("twinkle", false, On(&x, [](Stage& y) {
                                y.PlayPrincess("idle_02", true);
                                y.StartStep(12);
                              }));
                            }));
                          }));
                        })});
}

// --- Step 12: the ending ---

void Stage::StartEnding() {
  FirebaseManager::Instance()->SessionStart("Spa_Face_Ending");
  PlayKeySound("spa_5_heart_boom");
  if (auto magic = ChildComponent<engine::SkeletonAnimation>(this, "Magic"); magic) {
    UISetter::SetActive(magic.Get(), true);
    UISetter::SetAnimation(magic.Get(), "magic", false);
  }
  // The ending is a nested chain: companion, hearts, thank-you popup, a pause, then
  // InvokeClearStage. If the companion or the popup is missing, its continuation is called
  // directly, so the stage still gets cleared.
  auto arrived = On(this, [](Stage& s) {
    PlayKeySound("eff_small_heart_get_00");
    s.PlayEffect(11);
    PlayKeySound("princess_lovely");
    s.PlayPrincess("lovely", true);
    auto talked = On(&s, [](Stage& st) {
      st.GiveHearts(kHearts, On(&st, [](Stage& x) {
        x.PlayPrincess("idle_02", true);
        auto closed = On(&x, [](Stage& y) { y.DelayStep(kChainEndPause, On(&y, [](Stage& z) { z.InvokeClearStage(); })); });
        if (auto* thanks = x.tuffalooPopup.Get())
          thanks->Show(closed);
        else
          closed();
      }));
    });
    if (auto* companion = s.tuffaloo.Get())
      companion->InGameClear(talked, kEndingNarration);
    else
      talked();
  });
  engine::SkeletonAnimation* princess = character.Get();
  // Without a princess there is no move to wait for, so the chain starts at once.
  if (!princess) {
    arrived();
    return;
  }
  engine::Transform* t = princess->transform();
  // Both tweens last equally long, but only the move carries the callback, so `arrived` runs once.
  engine::tween::Scale(t, {0.6f, 0.6f, 1.0f}, {.duration = kEndingMoveSeconds, .ease = Ease::Linear});
  engine::tween::MoveY(t, -3.41f, {.duration = kEndingMoveSeconds, .ease = Ease::Linear, .onComplete = arrived});
}

// Registers the fields under the names by which they are addressed as data. The tools and other
// objects that FindObjects looks up by path are not listed here.
void RegisterSkinCareStage(engine::TypeRegistry& types) {
  using S = SpaScene_Stage_SkinCare;
  types.Add<S>("SpaScene_Stage_SkinCare")
      .Base<MiniGame::MiniGameStage>()
      .Field("character", &S::character)
      .Field("ointmentColliders", &S::ointmentColliders)
      .Field("popup", &S::popup)
      .Field("attachFace", &S::attachFace)
      .Field("essenceColliders", &S::essenceColliders)
      .Field("spaAniPrefix", &S::spaAniPrefix);
}

}  // namespace Game::Quilvara::Scripts::Spa
