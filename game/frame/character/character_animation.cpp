// The princess's animation: poses on every layer, the idle cycles and reactions
// of the three dress-up salons, and the animation events.
//
// A cycle is a set entry, a queue behind it on the body (or the arm) and
// completion listeners on two of the queued entries; the runtime delivers no
// completion of an entry that was replaced, so a new set ends the old cycle.
#include <array>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/skeleton/skeleton.h"
#include "game/frame/character/character.h"
#include "game/frame/ui_setter.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::Character {

namespace {

using engine::skeleton::SkeletonEvent;
using engine::skeleton::TrackEntry;
using Entry = std::shared_ptr<TrackEntry>;

constexpr std::string_view kHair = "game01_hair/";
constexpr std::string_view kMakeup = "game02_makeup/";
constexpr std::string_view kDress = "game03_dress/";

engine::skeleton::AnimationState* StateOf(engine::SkeletonAnimation* spine) {
  return spine ? spine->AnimationState() : nullptr;
}

// Track 0: set (replacing what plays and what is queued) or queue behind the last entry.
Entry Set(engine::SkeletonAnimation* spine, const std::string& name, bool loop) {
  engine::skeleton::AnimationState* state = StateOf(spine);
  return state ? state->SetAnimation(0, name, loop) : nullptr;
}

Entry Queue(engine::SkeletonAnimation* spine, const std::string& name, bool loop) {
  engine::skeleton::AnimationState* state = StateOf(spine);
  return state ? state->AddAnimation(0, name, loop, 0.0f) : nullptr;
}

void PlaySound(const std::string& key) {
  if (auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension()) ext->Play(key, {});
}

std::string Name(std::string_view folder, std::string_view shortName) {
  return std::string(folder) + std::string(shortName);
}

// Photo poses with a closed eye: the lash each one hides.
struct ClosedEye {
  std::string_view pose;
  bool right;
  bool left;
};
constexpr std::array<ClosedEye, 7> kClosedEyes{{
    {"04_contents_select/pose_01", false, true},
    {"04_contents_select/pose_02", true, true},
    {"04_contents_select/pose_03", true, false},
    {"04_contents_select/pose_05", true, false},
    {"04_contents_select/pose_06", false, true},
    {"04_contents_select/pose_07", false, true},
    {"04_contents_select/pose_08", true, false},
}};

// Lash events of the eye skeleton: which lashes and whether they show.
struct LashEvent {
  std::string_view name;
  bool right;
  bool left;
  bool show;
};
constexpr std::array<LashEvent, 6> kLashEvents{{
    {"eyelash_off", true, true, false},
    {"eyelash_on", true, true, true},
    {"eyelash_r_off", true, false, false},
    {"eyelash_r_on", true, false, true},
    {"eyelash_l_off", false, true, false},
    {"eyelash_l_on", false, true, true},
}};

}  // namespace

engine::SkeletonAnimation* Character::ShownWing() const {
  engine::SkeletonAnimation* wing = spineWing.Get();
  return wing && wing->gameObject()->activeSelf() ? wing : nullptr;
}

void Character::ShowFace() {
  UISetter::SetActive(spriteEyeLashR.Get(), true);
  UISetter::SetActive(spriteEyeLashL.Get(), true);
  UISetter::SetActive(spriteLips.Get(), true);
}

// ---- Event streams ----

void Character::SetHandler() {
  const int generation = ++_handlerGeneration;
  using Handler = void (Character::*)(TrackEntry*, const SkeletonEvent&);
  const std::pair<engine::SkeletonAnimation*, Handler> hooks[] = {
      {spineEye.Get(), &Character::EyeHandleEvent},
      {spineArm.Get(), &Character::ArmHandleEvent},
      {spineMouth.Get(), &Character::MouthHandleEvent},
  };
  for (const auto& [spine, handler] : hooks) {
    engine::skeleton::AnimationState* state = StateOf(spine);
    if (!state) {
      engine::LogWarning("GAME: Character SetHandler: a layer without an animation state hears no events");
      continue;
    }
    // Bound to this rig: dropped once it is destroyed; quiet after a newer SetHandler.
    state->Event.AddListener(
        [this, generation, handler = handler](TrackEntry* entry, const SkeletonEvent& e) {
          if (generation == _handlerGeneration) (this->*handler)(entry, e);
        },
        this);
  }
}

void Character::EyeHandleEvent(TrackEntry*, const SkeletonEvent& e) {
  for (const LashEvent& lash : kLashEvents) {
    if (e.name() != lash.name) continue;
    if (lash.right) UISetter::SetActive(spriteEyeLashR.Get(), lash.show);
    if (lash.left) UISetter::SetActive(spriteEyeLashL.Get(), lash.show);
    return;
  }
}

void Character::MouthHandleEvent(TrackEntry*, const SkeletonEvent& e) {
  if (e.name() == "lips_off") UISetter::SetActive(spriteLips.Get(), false);
  else if (e.name() == "lips_on") UISetter::SetActive(spriteLips.Get(), true);
}

void Character::ArmHandleEvent(TrackEntry*, const SkeletonEvent& e) {
  engine::SkeletonAnimation* arm = spineArm.Get();
  engine::skeleton::Skeleton* skeleton = arm ? arm->Skeleton() : nullptr;
  if (!skeleton) return;
  if (e.name() == "tea_on") {
    skeleton->SetAttachment("preparation_teacup_front", "preparation_teacup_front_" + teaCupName);
    skeleton->SetAttachment("preparation_teacup_back", "preparation_teacup_back_" + teaCupName);
  } else if (e.name() == "tea_off") {
    skeleton->SetAttachment("preparation_teacup_front", "");
    skeleton->SetAttachment("preparation_teacup_back", "");
  } else if (e.name() == "item_off") {
    skeleton->SetAttachment("item", "");
  }
}

// ---- Poses ----

void Character::SetAni(const std::string& aniName, bool loop, AniCallback callback) {
  ShowFace();
  for (const ClosedEye& closed : kClosedEyes) {
    if (aniName != closed.pose) continue;
    if (closed.right) UISetter::SetActive(spriteEyeLashR.Get(), false);
    if (closed.left) UISetter::SetActive(spriteEyeLashL.Get(), false);
  }
  for (engine::SkeletonAnimation* spine : {spineEye.Get(), spineMouth.Get(), spineBody.Get(), ShownWing()})
    Set(spine, aniName, loop);
  Entry arm = Set(spineArm.Get(), aniName, loop);
  // The arm alone reports the end of a pose.
  if (arm && callback) arm->Complete.AddListener([cb = std::move(callback)](TrackEntry*) { cb(); }, this);
}

void Character::SetEmptyAni() {
  for (engine::SkeletonAnimation* spine :
       {spineEye.Get(), spineMouth.Get(), spineBody.Get(), ShownWing(), spineArm.Get()})
    if (engine::skeleton::AnimationState* state = StateOf(spine)) state->SetEmptyAnimation(0, 0.0f);
}

void Character::ClearTrack() {
  for (engine::SkeletonAnimation* spine :
       {spineEye.Get(), spineMouth.Get(), spineBody.Get(), spineWing.Get(), spineArm.Get()})
    if (engine::skeleton::AnimationState* state = StateOf(spine)) state->ClearTrack(0);
}

// ---- Idle cycles ----

namespace {

// What a body cycle queued: the last entry of the first name and the cycle's last entry.
struct BodyCycle {
  Entry lastFirst;
  Entry last;
};

// `first` once on the face layers, the wing and the body, then queued on the body
// `firstCount - 1` more times and `second` `secondCount` times.
BodyCycle QueueBodyCycle(std::initializer_list<engine::SkeletonAnimation*> face, engine::SkeletonAnimation* body,
                         const std::string& first, int firstCount, const std::string& second, int secondCount) {
  for (engine::SkeletonAnimation* spine : face) Set(spine, first, false);
  BodyCycle out;
  out.lastFirst = out.last = Set(body, first, false);
  for (int i = 1; i < firstCount; ++i) out.lastFirst = out.last = Queue(body, first, false);
  for (int i = 0; i < secondCount; ++i) out.last = Queue(body, second, false);
  return out;
}

// `first` set on the arm and queued `firstCount - 1` more times, then `second`
// `secondCount` times; the last entry queued.
Entry QueueArmCycle(engine::SkeletonAnimation* arm, const std::string& first, int firstCount, const std::string& second,
                    int secondCount) {
  Entry last = Set(arm, first, false);
  for (int i = 1; i < firstCount; ++i) last = Queue(arm, first, false);
  for (int i = 0; i < secondCount; ++i) last = Queue(arm, second, false);
  return last;
}

}  // namespace

void Character::Hair_IdleAni() {
  ShowFace();
  Hair_Body_IdleAni();
  Hair_Arm_IdleAni();
}

void Character::Makeup_IdleAni() {
  ShowFace();
  Makeup_Body_IdleAni();
  Makeup_Arm_IdleAni();
}

void Character::Dress_IdleAni() {
  ShowFace();
  Dress_Body_IdleAni();
  Dress_Arm_IdleAni();
}

// The hair and dressing body cycles: idle_01 `firstCount` times, then idle_02
// `secondCount` times on the body while the face and wing follow; "princess_idle"
// as the face turns to idle_02; `again` starts the next cycle.
void Character::BodyIdleCycle(const std::string& folder, int firstCount, int secondCount, void (Character::*again)()) {
  const std::string idle1 = Name(folder, "idle_01");
  const std::string idle2 = Name(folder, "idle_02");
  const BodyCycle cycle = QueueBodyCycle({spineEye.Get(), spineMouth.Get(), ShownWing()}, spineBody.Get(), idle1,
                                         firstCount, idle2, secondCount);
  if (cycle.lastFirst)
    cycle.lastFirst->Complete.AddListener(
        [this, idle2](TrackEntry*) {
          PlaySound("princess_idle");
          for (engine::SkeletonAnimation* spine : {spineEye.Get(), spineMouth.Get(), ShownWing()})
            Queue(spine, idle2, true);
        },
        this);
  if (cycle.last) cycle.last->Complete.AddListener([this, again](TrackEntry*) { (this->*again)(); }, this);
}

void Character::Hair_Body_IdleAni() { BodyIdleCycle(std::string(kHair), 4, 2, &Character::Hair_Body_IdleAni); }

void Character::Hair_Arm_IdleAni() {
  Entry last = QueueArmCycle(spineArm.Get(), Name(kHair, "idle_01"), 4, Name(kHair, "idle_02"), 2);
  if (last) last->Complete.AddListener([this](TrackEntry*) { Hair_Arm_IdleAni(); }, this);
}

void Character::Makeup_Body_IdleAni() {
  const std::string idle1 = Name(kMakeup, "idle_01");
  const std::string wink = Name(kMakeup, "wink_01");
  const BodyCycle cycle =
      QueueBodyCycle({spineEye.Get(), spineMouth.Get(), ShownWing()}, spineBody.Get(), idle1, 3, wink, 1);
  if (cycle.lastFirst)
    cycle.lastFirst->Complete.AddListener(
        [this, wink](TrackEntry*) {
          for (engine::SkeletonAnimation* spine : {spineEye.Get(), spineMouth.Get(), ShownWing()})
            Queue(spine, wink, false);
          PlaySound("princess_wink_01");
        },
        this);
  // The makeup table's cycle ends in a looping idle and never starts again.
  if (cycle.last)
    cycle.last->Complete.AddListener(
        [this, idle1](TrackEntry*) {
          for (engine::SkeletonAnimation* spine : {spineEye.Get(), spineMouth.Get(), ShownWing(), spineBody.Get()})
            Set(spine, idle1, true);
        },
        this);
}

void Character::Makeup_Arm_IdleAni() {
  const std::string idle1 = Name(kMakeup, "idle_01");
  QueueArmCycle(spineArm.Get(), idle1, 3, Name(kMakeup, "wink_01"), 1);
  Queue(spineArm.Get(), idle1, true);
}

void Character::Makeup_WinkIdleAni() {
  const std::string idle1 = Name(kMakeup, "idle_01");
  const std::string wink = Name(kMakeup, "wink_01");
  PlaySound("princess_wink_01");
  Set(spineEye.Get(), wink, false);
  Queue(spineEye.Get(), idle1, true);
  Queue(ShownWing(), idle1, true);  // no wink on the wing
  for (engine::SkeletonAnimation* spine : {spineMouth.Get(), spineBody.Get(), spineArm.Get()}) {
    Set(spine, wink, false);
    Queue(spine, idle1, true);
  }
}

void Character::Dress_Body_IdleAni() {
  ShowFace();
  BodyIdleCycle(std::string(kDress), 3, 1, &Character::Dress_Body_IdleAni);
}

void Character::Dress_Arm_IdleAni() {
  Entry last = QueueArmCycle(spineArm.Get(), Name(kDress, "idle_01"), 3, Name(kDress, "idle_02"), 1);
  if (last) last->Complete.AddListener([this](TrackEntry*) { Dress_Arm_IdleAni(); }, this);
}

// ---- Reactions ----

void Character::JoyWink(const std::string& folder, const std::string& third, const std::string& thirdSound,
                        void (Character::*idle)()) {
  const std::pair<std::string, std::string> choices[] = {
      {"joy", "princess_joy"}, {"wink_01", "princess_wink_01"}, {third, thirdSound}};
  const auto& [shortName, sound] = choices[engine::Random::Range(0, 3)];
  PlaySound(sound);
  ShowFace();
  const std::string name = folder + shortName;
  for (engine::SkeletonAnimation* spine : {spineEye.Get(), spineMouth.Get(), ShownWing(), spineBody.Get()})
    Set(spine, name, false);
  Entry arm = Set(spineArm.Get(), name, false);
  if (arm) arm->Complete.AddListener([this, idle](TrackEntry*) { (this->*idle)(); }, this);
}

void Character::Hair_JoyWinkAni() {
  JoyWink(std::string(kHair), "wink_02", "princess_wink_02", &Character::Hair_IdleAni);
}

void Character::Dress_JoyWinkAni() {
  JoyWink(std::string(kDress), "look", "princess_look", &Character::Dress_IdleAni);
}

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
