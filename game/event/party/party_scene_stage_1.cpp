/*
 * Runs the runway show as a chain of callbacks, in which the end of an animation, tween or timer
 * starts the next part. The doors lead to Entrance, then ShowStarts and CheckTutorial, and
 * StartPlay sets the lane changes and the bubble routine going beside the walk cycle. These loops
 * share `_isPossibleWalking`, `_bubbleCreateCnt` and `_arrived`: a miss halts them and its last
 * animation resumes them, while the arrival of the stage end closes them. From there the photo
 * tool's end callback leads to step 2 and the rewards. Where an object is missing, the chain
 * mostly calls the next part directly.
 */
#include "game/event/party/party_scene_stage_1.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_group.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/event/party/party_scene_stage_0.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "module/input/user_input.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::Party {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Ease = engine::tween::Ease;
using engine::tween::Tweens;

// The spotlights' colour flash: the fill blended in from 0 to 1 over 1.3 s, back
// and forth for ever, some a second after the others.
struct SpotLight {
  // The path is relative to the stage's own transform, since SpineAt looks it up there.
  const char* path;
  engine::Color color;
  // Zero starts the flash at once in ShowStarts; a positive value goes through DelayStep.
  float delay;
};
constexpr SpotLight kSpotLights[] = {
    {"Ceiling/SpotLight (3)", {1.0f, 0.0f, 1.0f, 1.0f}, 1.0f},
    {"Ceiling/SpotLight (4)", {1.0f, 0.0f, 1.0f, 1.0f}, 0.0f},
    {"Ceiling/SpotLight (5)", {255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}, 0.0f},
    {"Ceiling/SpotLight (6)", {0.0f, 1.0f, 1.0f, 1.0f}, 1.0f},
};
constexpr float kFlashSeconds = 1.3f;
constexpr float kBlackAlpha = 0.5f;
constexpr float kCheerAt = 0.75f;  // share of the stage end's approach after which the crowd cheers
constexpr float kEndingScale = 1.17f;

}  // namespace

// The tests run from the highest bound down, so each needs only its lower limit: 17 fails 30 and
// 21, passes 16 and gives 15. Catching nothing still gives 1.
int PartyScene_Stage_1::HeartsForCaught(int caught) {
  if (caught >= MAX_BUBBLE) return 20;
  if (caught >= 21) return 18;
  if (caught >= 16) return 15;
  if (caught >= 11) return 10;
  if (caught >= 6) return 5;
  return 1;
}

// `k` is the count after the increment in CCreateBubble, so the first bubble asks with 1. Without
// a miss the thirty pauses add up to between 62.5 and 75 s.
float PartyScene_Stage_1::CreatePause(int k) {
  if (k <= 5) return 3.0f;
  if (k <= 10) return engine::Random::Range(2.5f, 3.0f);
  if (k <= 20) return engine::Random::Range(2.0f, 2.5f);
  return engine::Random::Range(1.5f, 2.0f);
}

// The closure holds a Ref instead of `this` and tests it at call time, because tweens and timers
// may fire after the stage has gone. `fn` gets the stage as its argument, so callers need not
// capture it.
PartyScene_Stage_1::Action PartyScene_Stage_1::Live(std::function<void(PartyScene_Stage_1&)> fn) {
  const engine::Ref<PartyScene_Stage_1> self(this);
  return [self, fn = std::move(fn)] {
    PartyScene_Stage_1* stage = self.Get();
    if (stage && !stage->IsStopped()) fn(*stage);
  };
}

// A missing child is logged and returned as null, so callers must test the result.
engine::GameObject* PartyScene_Stage_1::Child(const std::string& path) const {
  engine::Transform* t = transform()->Find(path);
  if (!t) engine::LogError("GAME: " + name() + " has no child \"" + path + "\"");
  return t ? t->gameObject() : nullptr;
}

engine::SkeletonAnimation* PartyScene_Stage_1::SpineAt(const std::string& path) const {
  engine::GameObject* go = Child(path);
  auto* spine = go ? go->GetComponent<engine::SkeletonAnimation>() : nullptr;
  if (go && !spine) engine::LogError("GAME: " + name() + ": \"" + path + "\" has no skeleton");
  // A component whose skeleton is not built yet is initialized here, before a caller animates it
  // or changes its colour.
  if (spine && !spine->Skeleton()) spine->Initialize(false);
  return spine;
}

// --- Init and the steps ---

void PartyScene_Stage_1::Init() {
  GameData::Instance()->aniPrefix = kAniPrefix;
  if (Character* princess = character.Get()) {
    PartyScene_Stage_0::HideBareHandUnderItem(princess);
    engine::Transform* t = princess->transform();
    // She is reparented before her scale and position are set, since both are meant relative to
    // this stage. World placement is not kept, as it is overwritten just below.
    t->SetParent(transform(), false);
    if (auto* group = princess->gameObject()->GetComponent<engine::SortingGroup>())
      group->SetSortingOrder(kSortingOrder);
    // The walk-in stage ends a second before its 6 s tweens do. Left running, they could go on
    // writing her scale and y over the door pose.
    Tweens().KillTarget(t);
    princess->gameObject()->SetActive(true);
    t->SetLocalScale(kDoorScale);
    t->SetLocalPosition(kDoorPosition);
  } else {
    engine::LogError("GAME: " + name() + " has no princess for the runway");
  }
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(race);
  // The zoom acts on top of the door pose: her y of 2.4 becomes 2.4 x 1.5 - 2.4 = 1.2 in the
  // stage's parent, and her scale 0.17 x 1.5 = 0.255. Entrance takes the stage back to x and y 0
  // and scale 1.
  transform()->SetLocalPosition(kZoomPosition);
  transform()->SetLocalScale(kZoomScale);
  FindMapObjects();

  if (auto* tool = takePicture.Get()) {
    // Taking the photo stops the pose routine, so no new pose starts while the picture flies to
    // the icon.
    tool->takeCallback = Live([](PartyScene_Stage_1& s) {
      s.StopCoroutine(s._poseRoutine);
      if (engine::GameObject* icon = s.albumIcon.Get())
        engine::tween::Scale(icon->transform(), {1.0f, 1.0f, 1.0f}, {.duration = 0.5f, .ease = Ease::OutBack});
    });
    // This callback is the one way into step 2, so without the tool the show stays in its poses.
    tool->endCallback = Live([](PartyScene_Stage_1& s) {
      if (engine::GameObject* icon = s.albumIcon.Get())
        engine::tween::Scale(icon->transform(), {0.0f, 0.0f, 0.0f}, {.duration = 0.5f, .ease = Ease::InBack});
      s.StartStep(2);
    });
  } else {
    engine::LogError("GAME: " + name() + " has no photo tool; the show cannot end");
  }
  if (kStartEffect < static_cast<int>(particleList.size()) && particleList[kStartEffect])
    engine::Instantiate(particleList[kStartEffect].Get(), transform());
  StartStep(0);
}

void PartyScene_Stage_1::FindMapObjects() {
  _leftDoor = SpineAt("Map/Bg/Door/Left");
  _rightDoor = SpineAt("Map/Bg/Door/Right");
  _audience_0 = SpineAt("Map/Audience/0");
  _audience_1 = SpineAt("Map/Audience/1");
  // The list is emptied first, so that a second Init does not enter the same props twice. Without
  // a "Map" it stays empty and the loops over it do nothing.
  _scrollObject.clear();
  if (engine::GameObject* map = Child("Map"))
    for (PartyScene_ScrollObject* s : map->GetComponentsInChildren<PartyScene_ScrollObject>(true))
      _scrollObject.emplace_back(s);
  engine::GameObject* back = Child("Map/Scroll/Back");
  _scrollBg = back ? back->GetComponent<PartyScene_ScrollBg>() : nullptr;
  _stageEnd = Child("StageEnd");
  _stageEndAudience = Child("StageEnd/Audience");
}

void PartyScene_Stage_1::StartStep(int step) {
  // The guard also makes a second end callback of the photo tool harmless, as step 2 is then
  // already current.
  if (step == _curretnStep || IsStopped()) return;
  _curretnStep = step;
  switch (step) {
    case 0:
      PlayPrincess("idle", true);
      DelayStep(1.0f, Live([](PartyScene_Stage_1& s) { s.StartStep(1); }));
      return;
    case 1: {
      PlayKeySound("narr_princess_70");
      PlayKeySound("cut_door_open");
      UISetter::SetAnimation(_leftDoor.Get(), "open", false);
      auto entrance = Live([](PartyScene_Stage_1& s) { s.Entrance(); });
      // Only the right door reports back; the left one just plays. The flag sits behind a shared
      // pointer so that copies of the callback share it, and Entrance runs once even if the
      // animation reports its end again.
      if (!UISetter::SetAnimation(_rightDoor.Get(), "open", false, [entrance, once = std::make_shared<bool>(false)] {
            if (*once) return;
            *once = true;
            entrance();
          }))
        DelayStep(0.0f, entrance);  // no door to wait for: the show goes on
      return;
    }
    case 2:
      Ending();
      return;
    default:
      engine::LogWarning("GAME: " + name() + " has no step " + std::to_string(step));
      return;
  }
}

void PartyScene_Stage_1::CheckChange() {
  if (Character* princess = character.Get())
    for (engine::SkeletonAnimation* s : princess->gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(true))
      s->SetTimeScale(1.0f);
}

// --- The entrance ---

void PartyScene_Stage_1::Entrance() {
  engine::Transform* t = transform();
  // The stage's own z is kept; only x and y return to zero.
  engine::tween::LocalMove(t, {0.0f, 0.0f, t->localPosition().z}, {.duration = 1.0f});
  engine::tween::Scale(t, {1.0f, 1.0f, 1.0f}, {.duration = 1.0f});
  PlayPrincess("walk_01", true);
  Character* princess = character.Get();
  auto arrived = Live([](PartyScene_Stage_1& s) {
    s.PlayPrincess("idle", true);
    PlayKeySound("cut_crowd_cheer_01");
    if (auto* a = s._audience_0.Get()) engine::tween::LocalMoveX(a->transform(), -6.38f, {.duration = 1.0f});
    // The bow waits for the right-hand audience to finish its slide. If that audience is missing
    // the bow is called directly, as ShowStarts hangs on the end of the bow.
    auto bow = s.Live([](PartyScene_Stage_1& st) {
      st.PlayPrincess("bow", false, st.Live([](PartyScene_Stage_1& s2) { s2.ShowStarts(); }));
    });
    if (auto* a = s._audience_1.Get())
      engine::tween::LocalMoveX(a->transform(), 6.35f, {.duration = 1.0f, .onComplete = bow});
    else
      bow();
  });
  if (!princess) {
    arrived();
    return;
  }
  // The time follows from the distance: from y 2.4 to 1.01 is 1.39 units, at 0.5 a second about
  // 2.8 s. She is thus still walking when the one-second zoom is over.
  engine::tween::LocalMoveY(princess->transform(), kInsideY,
                            {.ease = Ease::Linear, .speed = kWalkSpeed, .onComplete = arrived});
}

void PartyScene_Stage_1::ShowStarts() {
  auto mapMoves = Live([](PartyScene_Stage_1& s) {
    engine::GameObject* map = s.Child("Map");
    if (!map) return;
    // The handle is kept while the map climbs so that MoveMap can pause and resume this tween. The
    // climb starts only after her own short move from y 1.01 to 0.76, about half a second.
    s.moveMapTween = engine::tween::LocalMoveY(
        map->transform(), kMapY, {.ease = Ease::Linear, .speed = kWalkSpeed, .onComplete = s.Live([](PartyScene_Stage_1& st) {
                                    // The handle is cleared before the call. With an active tween
                                    // in it, MoveMap would act on that tween and never set the
                                    // scroll flags.
                                    st.moveMapTween = {};
                                    st.MoveMap(true);
                                  })});
  });
  if (Character* princess = character.Get())
    engine::tween::LocalMoveY(princess->transform(), kShowY,
                              {.ease = Ease::Linear, .speed = kWalkSpeed, .onComplete = mapMoves});
  else
    mapMoves();
  UISetter::SetOrder(_leftDoor.Get(), -1);
  UISetter::SetOrder(_rightDoor.Get(), -1);
  if (engine::GameObject* black = Child("Ceiling/Black"))
    if (auto* sprite = black->GetComponent<engine::SpriteRenderer>())
      engine::tween::Fade(sprite, kBlackAlpha, {.duration = 1.0f});
  for (const SpotLight& light : kSpotLights) {
    engine::SkeletonAnimation* spine = SpineAt(light.path);
    if (!spine) continue;
    // A delayed flash runs a second later, so it holds a Ref to the skeleton and not the raw
    // pointer.
    const engine::Ref<engine::SkeletonAnimation> ref(spine);
    const engine::Color color = light.color;
    auto flash = [ref, color] {
      UISetter::DoFillColorSpine(ref.Get(), 0.0f, 1.0f, color, kFlashSeconds, -1);
    };
    if (light.delay > 0.0f)
      DelayStep(light.delay, Live([flash](PartyScene_Stage_1&) { flash(); }));
    else
      flash();
  }
  PlayKeySound("bgm_party");
  Walking();
  DelayStep(kTutorialAfter, Live([](PartyScene_Stage_1& s) { s.CheckTutorial(); }));
}

// --- Walking, lanes and the map ---

void PartyScene_Stage_1::Walking() {
  _isPossibleWalking = true;
  WalkStep(0);
}

void PartyScene_Stage_1::WalkStep(int step) {
  // Lowering the flag is how the cycle is stopped: the part being played is not cut here, but the
  // next one does not start.
  if (!_isPossibleWalking) return;
  // Builds the callback that carries the cycle on. After part 4 it goes through Walking, so the
  // parts run 0, 1, 2, 3, 4, 0.
  auto next = [this, step] {
    return Live([step](PartyScene_Stage_1& s) {
      if (step == 4)
        s.Walking();
      else
        s.WalkStep(step + 1);
    });
  };
  switch (step) {
    case 0:
    case 1:
    case 3:
      PlayPrincess("walk_01", false, next());
      return;
    case 2:
      PlayKeySound("party_princess_pose_01");
      PlayPrincess("walk_02", false, next());
      return;
    default:
      PlayKeySound("party_princess_pose_02");
      PlayPrincess("walk_03", false, next());
      return;
  }
}

// Picks a lane, waits, drifts there and calls itself from the tween's end, which makes the loop.
// The drift is timed by distance: from x -1 to 1 it takes about 6.7 s after the 2 s delay.
void PartyScene_Stage_1::MoveCharacter() {
  Character* princess = character.Get();
  if (!princess) return;
  engine::Transform* t = princess->transform();
  const int lane = engine::Random::Range(0, 3);
  // StartStageEnd sets `isEnd` on all props together, so the first one speaks for the list. The
  // old tween is killed and she drifts to the centre without a completion callback, which ends the
  // loop. This is noticed at the next call, once the current drift is over.
  if (!_scrollObject.empty() && _scrollObject[0] && _scrollObject[0]->isEnd) {
    Tweens().Kill(kMoveCharacterTween);
    engine::tween::LocalMoveX(t, 0.0f, {.ease = Ease::Linear, .speed = kLaneSpeed, .id = kMoveCharacterTween});
    return;
  }
  // While she may not walk, the target is her present x: the loop stays alive but does not shift
  // her.
  const float x = !_isPossibleWalking ? t->localPosition().x : lane == 1 ? -1.0f : lane == 2 ? 1.0f : 0.0f;
  engine::tween::LocalMoveX(t, x,
                            {.ease = Ease::Linear, .delay = kLaneDelay, .speed = kLaneSpeed, .id = kMoveCharacterTween,
                             .onComplete = Live([](PartyScene_Stage_1& s) { s.MoveCharacter(); })});
}

void PartyScene_Stage_1::MoveMap(bool move) {
  // The map moves in two phases. While the opening climb is active only its tween is paused or
  // played, and the props and background stay still; after it, the `isMove` flags drive the
  // endless scroll. Callers need not know which phase it is.
  if (moveMapTween.IsActive()) {
    if (move)
      moveMapTween.Play();
    else
      moveMapTween.Pause();
    return;
  }
  for (const engine::Ref<PartyScene_ScrollObject>& s : _scrollObject)
    if (s) s->isMove = move;
  if (_scrollBg) _scrollBg->isMove = move;
}

// --- The tutorial ---

void PartyScene_Stage_1::CheckTutorial() {
  // The mere presence of the key counts, not its value.
  if (engine::PlayerPrefs::HasKey(key_party_tutorial)) {
    StartPlay();
    return;
  }
  engine::GameObject* tutorial = Child("Tutorial");
  engine::GameObject* sample = Child("Tutorial/Bubble");
  auto* input = sample ? sample->GetComponent<Pavix::Module::Input::UserInput>() : nullptr;
  if (!tutorial || !input) {
    StartPlay();  // nothing to show: the show goes on without it
    return;
  }
  // The show is frozen before the sample appears, so nothing moves on behind it until
  // TutorialTapped unfreezes it.
  FreezeShow(true);
  _inTutorial = true;
  tutorial->SetActive(true);
  // The sample takes no press while it pops up; the end of the pop tween enables it and starts the
  // pulse.
  input->SetEnabled(false);
  const engine::Ref<Pavix::Module::Input::UserInput> in(input);
  input->onPress.AddListener(
      [self = engine::Ref<PartyScene_Stage_1>(this)](Pavix::Module::Input::UserInput*) {
        PartyScene_Stage_1* stage = self.Get();
        if (stage && !stage->IsStopped() && stage->_inTutorial) stage->TutorialTapped();
      },
      this);
  engine::Transform* t = sample->transform();
  engine::tween::Scale(t, {1.0f, 1.0f, 1.0f},
                       {.duration = PartyScene_Bubble::kPopSeconds, .ease = Ease::OutBack,
                        .fromValue = engine::Vector3{0.0f, 0.0f, 0.0f}, .onComplete = Live([in](PartyScene_Stage_1& s) {
                          Pavix::Module::Input::UserInput* i = in.Get();
                          // The tutorial may have ended or the sample gone in the meantime, and
                          // then no endless pulse may start.
                          if (!i || !s._inTutorial) return;
                          i->SetEnabled(true);
                          const float p = PartyScene_Bubble::kPulseScale;
                          engine::tween::Scale(i->transform(), {p, p, p},
                                               {.duration = PartyScene_Bubble::kPulseSeconds, .ease = Ease::Linear,
                                                .loops = -1, .loopType = engine::tween::LoopType::Yoyo});
                        })});
}

// Stops or resumes everything that moves, by time scale for the skeletons, by id for the tweens
// and by MoveMap for the map. The calls must come in pairs, since a time scale of 0 stays until
// something resets it.
void PartyScene_Stage_1::FreezeShow(bool freeze) {
  const float scale = freeze ? 0.0f : 1.0f;
  for (engine::SkeletonAnimation* a : {_audience_0.Get(), _audience_1.Get()})
    if (a) a->SetTimeScale(scale);
  if (Character* princess = character.Get())
    for (engine::SkeletonAnimation* s : princess->gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(true))
      s->SetTimeScale(scale);
  for (const char* id : {kStageEndMoveTween, kMoveCharacterTween}) {
    if (freeze)
      Tweens().Pause(id);
    else
      Tweens().Play(id);
  }
  MoveMap(!freeze);
}

void PartyScene_Stage_1::TutorialTapped() {
  // Lowered first, because the press listener tests this flag and so ignores a further tap.
  _inTutorial = false;
  // The key is stored on the tap and not when the tutorial opens. Leaving before the tap shows it
  // again next time.
  engine::PlayerPrefs::SetInt(key_party_tutorial, 1);
  engine::PlayerPrefs::Save();
  if (engine::GameObject* sample = Child("Tutorial/Bubble")) {
    if (auto* input = sample->GetComponent<Pavix::Module::Input::UserInput>()) {
      input->SetEnabled(false);
      input->RemoveAllListeners();
    }
    // The pulse loops without end, so it has to be killed by hand.
    Tweens().KillTarget(sample->transform());
    if (auto* sprite = sample->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    if (sample->transform()->childCount() > 0) {
      engine::Transform* pop = sample->transform()->GetChild(0);
      pop->gameObject()->SetActive(true);
      // The pop effect is moved to the stage before "Tutorial" is deactivated, because a child of
      // an inactive object is not shown. Its world placement is kept.
      pop->SetParent(transform(), true);
    }
  }
  UISetter::SetActive(Child("Tutorial"), false);
  FreezeShow(false);
  StartPlay();
}

// --- Play: the bubbles ---

void PartyScene_Stage_1::StartPlay() {
  PlayKeySound("narr_princess_71");
  PlayKeySound("eff_object_appear_01");
  MoveCharacter();
  // The first bubble waits until the gauge has slid in, so a caught heart has somewhere to go.
  // Without a gauge the bubbles start at once.
  auto start = Live([](PartyScene_Stage_1& s) { s.StartBubbles(false); });
  if (auto* g = gauge.Get())
    g->In(static_cast<float>(MAX_BUBBLE), start);
  else
    start();
}

void PartyScene_Stage_1::StartBubbles(bool resume) {
  // At most one bubble routine runs at a time, and none starts after the last pause is over. A
  // resume after a late miss therefore does nothing.
  if (_bubblesDone || _bubbleRoutine.IsRunning() || IsStopped()) return;
  _bubbleRoutine = StartCoroutine(CCreateBubble(resume));
}

// A miss stops this routine for good and a resume starts a new one, so its progress lives in the
// stage's members `_bubbleCreateCnt` and `_bubbleInPause`.
engine::Routine PartyScene_Stage_1::CCreateBubble(bool resume) {
  if (!resume) {
    auto lead = engine::WaitForSeconds(0.5f);
    co_await lead;
  } else if (_bubbleInPause) {
    // Stopped inside a pause (a miss): that pause is over, the next bubble comes now.
    _bubbleInPause = false;
    // The work due after the broken pause is made up here. Without it, a miss after bubble 28
    // would skip StartStageEnd and the show would have no end.
    AfterPause();
  }
  while (_bubbleCreateCnt < MAX_BUBBLE) {
    MakeBubble();
    // MakeBubble has used the count as an index from 0; from here on it is the number of bubbles
    // made. It rises even if no bubble could be created, so the loop still ends.
    ++_bubbleCreateCnt;
    _bubbleInPause = true;
    auto pause = engine::WaitForSeconds(CreatePause(_bubbleCreateCnt));
    co_await pause;
    _bubbleInPause = false;
    AfterPause();
  }
  _bubblesDone = true;
}

void PartyScene_Stage_1::MakeBubble() {
  PartyScene_Bubble* original = bubble.Get();
  if (!original || bubblePoints.empty()) {
    engine::LogError("GAME: " + name() + " has no bubble template or bubble points");
    return;
  }
  // The points are used in turn: with 4 of them, count 5 gives point 1. A point that no longer
  // exists puts the bubble at the world origin.
  engine::GameObject* point = bubblePoints[static_cast<size_t>(_bubbleCreateCnt) % bubblePoints.size()].Get();
  const engine::Vector3 at = point ? point->transform()->position() : engine::Vector3{};
  engine::GameObject* copy = engine::Instantiate(original->gameObject(), at, engine::Quaternion::Identity());
  auto* made = copy ? copy->GetComponent<PartyScene_Bubble>() : nullptr;
  if (!made) return;
  // The first callback counts a catch, the second handles a bubble that vanished uncaught.
  made->Show(_bubbleCreateCnt, Live([](PartyScene_Stage_1& s) { s.GetBubble(); }),
             Live([](PartyScene_Stage_1& s) { s.HideBubble(); }));
}

// Runs once for each bubble count, either when its pause ends or on the resume after a miss. The
// exact comparisons rely on that.
void PartyScene_Stage_1::AfterPause() {
  if (_bubbleCreateCnt == 7 || _bubbleCreateCnt == 14 || _bubbleCreateCnt == 21) PlayKeySound("cut_crowd_cheer_03");
  // With 30 bubbles this is the pause after number 28, so two more bubbles come while the stage
  // end approaches.
  if (_bubbleCreateCnt == MAX_BUBBLE - 2) StartStageEnd();
}

void PartyScene_Stage_1::GetBubble() {
  ++_bubbleGetCnt;
  if (auto* g = gauge.Get()) g->SetCount(static_cast<float>(_bubbleGetCnt));
}

void PartyScene_Stage_1::HideBubble() {
  // A bubble that vanishes once the stage end has arrived is only lost: the
  // stumble would start the scroll and the walk again under the photo.
  if (_arrived) return;
  // Stopping the routine leaves `_bubbleInPause` as it was, which tells the resumed routine that a
  // pause was broken off.
  StopCoroutine(_bubbleRoutine);
  PlayKeySound("party_princess_surprise");
  Tweens().Pause(kStageEndMoveTween);
  Tweens().Pause(kMoveCharacterTween);
  MoveMap(false);
  _isPossibleWalking = false;
  PlayPrincess("stagger", false, Live([](PartyScene_Stage_1& s) {
                 s.PlayPrincess("relief", false, s.Live([](PartyScene_Stage_1& st) {
                                  // Arrival is tested again because two animations have passed
                                  // since the miss, and the ending must not be overlaid by a new
                                  // walk.
                                  if (st._arrived) return;
                                  Tweens().Play(kStageEndMoveTween);
                                  Tweens().Play(kMoveCharacterTween);
                                  st.MoveMap(true);
                                  st.Walking();
                                  st.StartBubbles(true);
                                }));
               }));
  engine::Transform* t = transform();
  engine::tween::PunchPosition(t, {0.1f, 0.0f, 0.0f},
                               {.duration = 0.5f, .ease = Ease::Linear, .onComplete = Live([](PartyScene_Stage_1& s) {
                                  // The stage rests at the origin after Entrance, so the exact
                                  // reset removes any offset that overlapping shakes leave behind.
                                  s.transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
                                })},
                               10, 1.0f);
}

// --- The stage end and the ending ---

void PartyScene_Stage_1::StartStageEnd() {
  // The flag has two readers: the props start testing against the stage end's collider, and
  // MoveCharacter sends her to the centre.
  for (const engine::Ref<PartyScene_ScrollObject>& s : _scrollObject)
    if (s) s->isEnd = true;
  engine::GameObject* end = _stageEnd.Get();
  if (!end) {
    // With no stage end to wait for, the arrival is reported at once so that the ending still
    // comes.
    StageEndArrived();
    return;
  }
  engine::tween::LocalMoveY(
      end->transform(), kStageEndY,
      {.ease = Ease::Linear, .speed = kWalkSpeed, .id = kStageEndMoveTween,
       .onUpdate = [](const engine::tween::TweenHandle& h) {
         if (h.ElapsedPercentage() > kCheerAt) PlayKeySound("cut_crowd_cheer_02");
       },
       .onComplete = Live([](PartyScene_Stage_1& s) { s.StageEndArrived(); })});
}

void PartyScene_Stage_1::StageEndArrived() {
  if (_arrived) return;
  // Set before anything else, since HideBubble and its delayed resume read it to leave the ending
  // alone.
  _arrived = true;
  PlayKeySound("eff_object_disappear_01");
  if (auto* g = gauge.Get()) g->Out();
  _isPossibleWalking = false;
  MoveMap(false);
  engine::tween::Scale(transform(), {kEndingScale, kEndingScale, kEndingScale}, {.duration = 1.0f, .ease = Ease::Linear});
  PlayPrincess("idle", false, Live([](PartyScene_Stage_1& s) {
                 PlayKeySound("party_princess_ending");
                 s.PlayPrincess("joy", false, s.Live([](PartyScene_Stage_1& st) {
                                  // The handle is kept because the poses have no end of their own;
                                  // the photo tool's take callback stops them. The tool itself
                                  // appears a second after the first pose.
                                  st._poseRoutine = st.StartCoroutine(st.CPose());
                                  st.DelayStep(1.0f, st.Live([](PartyScene_Stage_1& last) {
                                                 PlayKeySound("narr_princess_74");
                                                 UISetter::SetActive(last.takePicture.Get(), true);
                                               }));
                                }));
               }));
}

// Holds a random pose for four seconds and then changes it, until stopped from outside.
engine::Routine PartyScene_Stage_1::CPose() {
  while (true) {
    int pose = engine::Random::Range(1, 4);
    while (pose == _lastPose) pose = engine::Random::Range(1, 4);
    _lastPose = pose;
    PlayKeySound("party_princess_photo_0" + std::to_string(pose));
    PlayPrincess("pose_0" + std::to_string(pose), true);
    auto wait = engine::WaitForSeconds(kPoseSeconds);
    co_await wait;
  }
}

void PartyScene_Stage_1::Ending() {
  FirebaseManager::Instance()->SessionStart("Party_Ending");
  // The reward is fixed here from the final count and captured by value: 23 caught give 18 hearts.
  const int hearts = HeartsForCaught(_bubbleGetCnt);
  StartCoroutine(CClearParticle());
  PlayPrincess("joy", true);
  PlayKeySound("eff_small_heart_get_00");
  // The callbacks are built from last to first, because each captures the one after it. They run
  // as `talked`, `rewarded`, `closed`, and a missing companion or popup passes straight on to the
  // next.
  auto closed = Live([](PartyScene_Stage_1& s) {
    s.DelayStep(kChainEndPause, s.Live([](PartyScene_Stage_1& st) { st.InvokeClearStage(); }));
  });
  auto rewarded = Live([closed](PartyScene_Stage_1& s) {
    if (auto* popup = s.tuffalooPopup.Get())
      popup->Show(closed);
    else
      closed();
  });
  auto talked = Live([hearts, rewarded](PartyScene_Stage_1& s) { s.GiveHearts(hearts, rewarded); });
  if (auto* companion = tuffaloo.Get())
    companion->InGameClear(talked, kEndingNarration);
  else
    talked();
}

// The sound plays once and the effect repeats every 1.5 s. The loop has no exit and its handle is
// not kept, so it lasts as long as the stage runs its routines.
engine::Routine PartyScene_Stage_1::CClearParticle() {
  PlayKeySound("eff_particle_10");
  while (true) {
    PlayEffect(kEndingEffect, {0.0f, 0.0f, 0.0f});
    auto wait = engine::WaitForSeconds(kEffectSeconds);
    co_await wait;
  }
}

}  // namespace Game::Quilvara::Scripts::Party
