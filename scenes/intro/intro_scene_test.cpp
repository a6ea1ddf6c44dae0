#include "scenes/intro/intro_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/device/java_bridge.h"
#include "engine/player/harness.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "game/salon/common/register_minigame.h"
#include "module/effects/screen_effect_manager.h"
#include "module/register_module.h"
#include "module/server/server_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"
#include "scenes/register_scenes.h"

namespace Game::Quilvara::Scripts::Intro {
namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Race = GameData::ERaceType;

const char* const kTutorialKey = "qv_tutorial_4.QV_Intro_0";
// The slots' rest points in the shipped scene: front, back left, back right.
const engine::Vector2 kSlot[3] = {{0.0f, -0.75f}, {-4.1f, 0.15f}, {4.1f, 0.15f}};

engine::HarnessConfig Config() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    RegisterMiniGameTypes(e);
    RegisterScenesTypes(e);
  };
  // Nothing listens on the discard port: the init request falls back to the stored reply.
  c.settings = {"server.base_url=http://127.0.0.1:9", "plugin.interstitial_seconds=1", "analytics.start_delay_ms=0"};
  return c;
}

// The shipped "4.QV_Intro" on a harness: a later visit unless `firstVisit`.
struct IntroStage {
  explicit IntroStage(bool firstVisit = false) : h(Config()) {
    // Ads on (the stored init reply), so a move that offered one would show it.
    bool answered = false;
    Pavix::Module::Server::ServerManager::Instance()->InitRequest([&](auto) { answered = true; });
    EXPECT_TRUE(h.StepUntil([&] { return answered; }));
    if (!firstVisit) engine::PlayerPrefs::SetInt(kTutorialKey, 1);
    EXPECT_TRUE(h.LoadScene("4.QV_Intro"));
    scene = h.Find("Scene")->GetComponent<IntroScene>();
    t0 = Now();
    h.engine().Get<engine::JavaBridge>().ClearCalls();
  }

  float Now() { return engine::Time::time(); }
  // Steps until `seconds` after `base` (the scene's first frame by default).
  void Until(float seconds, float base = -1.0f) {
    const float end = (base < 0.0f ? t0 : base) + seconds;
    while (Now() + 1e-4f < end) h.Step();
  }
  // Steps until the choice is open (stage 2).
  void OpenChoice() { ASSERT_TRUE(h.StepUntil([&] { return scene->Stage() == 2; }, 12.0f)); }
  // Waits for the carousel to stand still.
  void Settle() { ASSERT_TRUE(h.StepUntil([&] { return !scene->IsDraggableScreen(); }, 3.0f)); }

  engine::Vector2 Screen(engine::Vector2 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  // A drag on the stage by `dx` world units at y 2.4 (above every princess).
  void DragBy(float fromX, float dx, bool release = true) {
    h.Drag(Screen({fromX, 2.4f}), Screen({fromX + dx, 2.4f}), 0.4f, release);
  }
  void TapWorld(engine::Vector2 world) { h.Tap(Screen(world)); }
  // The princess of `characterRoot` index i, and her slot.
  IntroScene_Character* Princess(int i) { return scene->characterRoot[static_cast<size_t>(i)].Get(); }
  engine::Vector3 At(int i) { return Princess(i)->transform()->position(); }
  float ScaleOf(int i) { return Princess(i)->transform()->localScale().x; }
  // Where the princess in `slot` stands, above her feet (the middle of her touch area).
  engine::Vector2 Body(int slot) { return {kSlot[slot].x, kSlot[slot].y + 0.3f}; }

  bool Played(const std::string& clip) { return h.Plays(clip) > 0; }
  bool Playing(const std::string& key) {
    return Pavix::Module::Sound::SoundManager::Instance()->Extension()->IsPlaying(key);
  }
  std::string Animation(engine::SkeletonAnimation* spine) {
    auto entry = spine ? spine->AnimationState()->GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : std::string();
  }
  std::string BodyAnimation(int i) { return Animation(Princess(i)->character->spineBody.Get()); }
  float LightAlpha(int k) {
    auto* beam = scene->lights[static_cast<size_t>(k)]->transform()->Find("Beam");
    return beam->gameObject()->GetComponent<engine::SpriteRenderer>()->color().a;
  }
  engine::SpriteRenderer* Veil() { return scene->whiteBack.Get(); }
  bool DragSurfaceOn() {
    return h.Find("Root/Select/Bg")->GetComponent<Pavix::Module::Input::UserInput>()->isActiveAndEnabled();
  }
  int InterstitialCalls() {
    int n = 0;
    for (const engine::JavaCall& c : h.engine().Get<engine::JavaBridge>().calls())
      n += c.className.ends_with("AdmobManager") && c.method == "showInterstitial";
    return n;
  }
  // Steps until `scene` is active, noting whether the white fade covered the screen.
  bool MovesTo(const std::string& name, bool& sawWhite, float maxSeconds = 8.0f) {
    sawWhite = false;
    auto* effects = Pavix::Module::ScreenEffect::ScreenEffectManager::Instance();
    return h.StepUntil([&] {
      if (effects->Fade()->image()->color().a > 0.9f) sawWhite = true;
      return h.engine().scenes().activeSceneName() == name;
    }, maxSeconds);
  }

  engine::Harness h;
  IntroScene* scene = nullptr;
  float t0 = 0.0f;
};

void ExpectNear(engine::Vector3 a, engine::Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 0.01f);
  EXPECT_NEAR(a.y, b.y, 0.01f);
}

// ---- Opening ------------------------------------------------------------------------

// The door opens at 2 s and zooms away from 2.8 s to 4.3 s; the veil fades from
// 4.3 s to 6.3 s with the narration; then, on the first visit, three steps turn
// by themselves (1 s at 15 units a second) with the drag surface off, and the key
// is stored as they begin.
TEST(Intro_Opening, DoorVeilAndTheFirstVisitTurn) {
  IntroStage s(/*firstVisit=*/true);
  auto* doorL = s.h.Find("Root/Enter/Door/L")->GetComponent<engine::SkeletonAnimation>();
  engine::GameObject* enter = s.scene->enter.Get();
  EXPECT_TRUE(s.Playing("bgm_intro"));
  EXPECT_TRUE(s.Played("intro_1_particle"));
  EXPECT_EQ(GameData::Instance()->aniPrefix, "03_intro/");
  EXPECT_EQ(s.BodyAnimation(0), "03_intro/idle");

  s.Until(1.95f);
  EXPECT_TRUE(enter->activeSelf());
  EXPECT_EQ(s.Animation(doorL), "");
  EXPECT_FLOAT_EQ(s.Veil()->color().a, 1.0f);
  s.Until(2.05f);
  EXPECT_EQ(s.Animation(doorL), "open");
  EXPECT_TRUE(s.Played("intro_1_door_open"));
  s.Until(2.75f);
  EXPECT_FLOAT_EQ(enter->transform()->localScale().x, 1.0f) << "the zoom waits 0.8 s";
  s.Until(3.6f);
  EXPECT_GT(enter->transform()->localScale().x, 1.05f);
  EXPECT_LT(enter->transform()->localScale().x, 2.0f);
  EXPECT_FALSE(s.Playing("narr_princess_02"));
  s.Until(4.4f);
  EXPECT_FALSE(enter->activeSelf());
  EXPECT_TRUE(s.Playing("narr_princess_02"));
  EXPECT_LT(s.Veil()->color().a, 1.0f);
  s.Until(6.25f);
  EXPECT_EQ(s.scene->Stage(), 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kTutorialKey));

  ASSERT_TRUE(s.h.StepUntil([&] { return s.scene->Stage() == 1; }, 0.2f));
  const float turnStart = s.Now();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(kTutorialKey), 1) << "stored as the turn begins";
  EXPECT_FALSE(s.Veil()->gameObject()->activeSelf());
  EXPECT_EQ(s.Veil()->sortingOrder(), 1);
  EXPECT_TRUE(s.scene->IsAutoSetPosition());
  std::vector<int> frontSeen;
  while (s.scene->Stage() == 1 && s.Now() < turnStart + 3.0f) {
    EXPECT_FALSE(s.DragSurfaceOn()) << "no touch during the turn";
    for (int i = 0; i < 3; ++i)
      if (s.Princess(i)->idx == 0 && (frontSeen.empty() || frontSeen.back() != i)) frontSeen.push_back(i);
    s.h.Step();
  }
  EXPECT_EQ(s.scene->Stage(), 2);
  EXPECT_NEAR(s.Now() - turnStart, 1.0f, 0.1f);
  EXPECT_EQ(s.scene->ChangeCount(), 0) << "three steps, the count cleared as the choice opens";
  EXPECT_EQ(frontSeen, (std::vector<int>{0, 2, 1})) << "each princess passes the front once";
  EXPECT_EQ(s.Princess(0)->idx, 0);
  EXPECT_TRUE(s.DragSurfaceOn());
  s.Settle();
  for (int i = 0; i < 3; ++i) ExpectNear(s.At(i), kSlot[i]);
  EXPECT_EQ(s.BodyAnimation(0), "03_intro/pose_01") << "the princess under the first light poses";
  EXPECT_EQ(s.BodyAnimation(1), "03_intro/idle");
}

TEST(Intro_Opening, ALaterVisitOpensTheChoiceWithoutTurning) {
  IntroStage s;
  s.OpenChoice();
  EXPECT_NEAR(s.Now() - s.t0, 6.3f, 0.05f);
  EXPECT_EQ(s.scene->ChangeCount(), 0);
  EXPECT_FALSE(s.scene->IsDraggableScreen());
  EXPECT_TRUE(s.DragSurfaceOn());
}

// ---- Carousel -----------------------------------------------------------------------

// A drag to the left turns one step forward (slot 2 comes to the front), to the
// right one step back; however far the finger goes, one press turns one step.
TEST(Intro_Carousel, DragsTurnOneStepEachWay) {
  IntroStage s;
  s.OpenChoice();
  s.DragBy(5.5f, -11.0f);
  s.Settle();
  EXPECT_EQ(s.scene->ChangeCount(), 1);
  EXPECT_EQ(s.Princess(2)->idx, 0);
  ExpectNear(s.At(2), kSlot[0]);
  ExpectNear(s.At(0), kSlot[1]);
  ExpectNear(s.At(1), kSlot[2]);
  EXPECT_FLOAT_EQ(s.ScaleOf(2), 0.25f);
  EXPECT_NEAR(s.ScaleOf(0), 0.2f, 0.005f);

  for (int expected : {0, 2}) {
    s.DragBy(-5.5f, 11.0f);
    s.Settle();
    EXPECT_EQ(s.scene->ChangeCount(), expected);
  }
  EXPECT_EQ(s.Princess(1)->idx, 0) << "slot 1 came to the front";
  ExpectNear(s.At(1), kSlot[0]);
}

// Released past the dead zone, a drag finishes its step by itself at 15 units a
// second and is never pulled back; the princesses' touch areas are off meanwhile.
TEST(Intro_Carousel, AReleasedDragFinishesItsStep) {
  IntroStage s;
  s.OpenChoice();
  s.DragBy(3.0f, -2.0f, /*release=*/false);
  const float offset = s.scene->PressPosXOffset();
  EXPECT_NEAR(offset, 2.0f, 0.1f);
  s.h.Release(s.Screen({1.0f, 2.4f}));
  const float released = s.Now();
  s.h.Step();
  EXPECT_TRUE(s.scene->IsAutoSetPosition());
  EXPECT_FALSE(s.Princess(0)->userInput->TouchCollider()->enabled());
  s.Settle();
  EXPECT_EQ(s.scene->ChangeCount(), 1);
  EXPECT_NEAR(s.Now() - released, (5.0f - offset) / 15.0f, 0.05f);
  s.h.Advance(0.15f);
  EXPECT_TRUE(s.Princess(0)->userInput->TouchCollider()->enabled()) << "back on 0.1 s after the step";

  // A small drag to the right finishes a step back.
  s.DragBy(0.0f, 1.0f);
  s.Settle();
  EXPECT_EQ(s.scene->ChangeCount(), 0);
  // Within the dead zone nothing turns.
  s.DragBy(0.0f, -0.4f);
  s.Settle();
  EXPECT_EQ(s.scene->ChangeCount(), 0);
  for (int i = 0; i < 3; ++i) ExpectNear(s.At(i), kSlot[i]);
}

// Steps back count 2, 1, 0, 2, ...; a finger back inside the dead zone leaves the
// carousel at rest.
TEST(Intro_Carousel, StepsBackWrapAndTheDeadZoneRestores) {
  IntroStage s;
  s.OpenChoice();
  std::vector<int> counts;
  for (int i = 0; i < 7; ++i) {
    s.DragBy(-5.5f, 11.0f);
    s.Settle();
    counts.push_back(s.scene->ChangeCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{2, 1, 0, 2, 1, 0, 2}));

  const engine::Vector3 before = s.At(0);
  s.h.Press(s.Screen({0.0f, 2.4f}));
  s.h.Step();
  s.h.MoveTo(s.Screen({-2.0f, 2.4f}));
  s.h.Step(2);
  EXPECT_GT(s.scene->PressPosXOffset(), 1.5f);
  s.h.MoveTo(s.Screen({-0.2f, 2.4f}));
  s.h.Step(2);
  EXPECT_EQ(s.scene->PressPosXOffset(), 0.0f);
  ExpectNear(s.At(0), {before.x, before.y});
  s.h.Release(s.Screen({-0.2f, 2.4f}));
  s.h.Step();
  EXPECT_FALSE(s.scene->IsDraggableScreen());
  EXPECT_EQ(s.scene->ChangeCount(), 2);
}

// ---- Spotlights ---------------------------------------------------------------------

// Light 0 comes on as the choice opens and its princess poses; every 4 s another
// light takes over; a tick while the carousel moves darkens the lit slot only.
TEST(Intro_Spotlights, WanderAndTheLitPrincessPoses) {
  IntroStage s;
  s.OpenChoice();
  const float open = s.Now();
  EXPECT_TRUE(s.Played("intro_1_spotlight"));
  EXPECT_TRUE(s.Played("intro_1_princess_pose_01"));
  s.h.Advance(0.6f);
  EXPECT_NEAR(s.LightAlpha(0), 1.0f, 1e-3f);
  EXPECT_EQ(s.LightAlpha(1), 0.0f);
  EXPECT_EQ(s.BodyAnimation(0), "03_intro/pose_01");
  EXPECT_TRUE(s.h.Find("Root/Effects/SpotlightEffect(Clone)") != nullptr);
  s.h.Advance(1.5f);
  EXPECT_EQ(s.BodyAnimation(0), "03_intro/idle") << "back to idle after the pose";

  s.Until(4.6f, open);
  EXPECT_NEAR(s.LightAlpha(0), 0.0f, 1e-3f);
  const int lit = s.LightAlpha(1) > 0.99f ? 1 : 2;
  EXPECT_NEAR(s.LightAlpha(lit), 1.0f, 1e-3f);
  EXPECT_EQ(s.BodyAnimation(lit), "03_intro/pose_0" + std::to_string(lit + 1)) << "the princess of slot " << lit;

  // Hold a drag across the next tick.
  s.Until(7.8f, open);
  s.h.Press(s.Screen({0.0f, 2.4f}));
  s.h.Step();
  s.h.MoveTo(s.Screen({-1.0f, 2.4f}));
  s.Until(8.7f, open);
  EXPECT_TRUE(s.scene->IsDraggableScreen());
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(s.LightAlpha(k), 0.0f, 1e-3f) << "light " << k;
  s.h.Release(s.Screen({-1.0f, 2.4f}));
}

// ---- Choice -------------------------------------------------------------------------

struct TapCase {
  int slot;          // where the tapped princess stands
  int changeCount;   // the carousel's count when she is chosen
  Race race;
};

class Intro_Choice : public ::testing::TestWithParam<TapCase> {};

// A tap on a princess chooses her, a back one after turning to the front; the
// others leave, the dimmer and her light come up, the stage zooms, she cheers,
// and when the cheer ends her race is stored and the white fade leads to the
// lobby with no advertisement. Nothing answers touches or back meanwhile.
TEST_P(Intro_Choice, TapChoosesAndMovesToTheLobby) {
  const TapCase& c = GetParam();
  IntroStage s;
  s.OpenChoice();
  GameData::Instance()->selectRace = Race::white;
  if (c.race == Race::white) GameData::Instance()->selectRace = Race::black;
  s.TapWorld(s.Body(c.slot));
  ASSERT_TRUE(s.h.StepUntil([&] { return s.scene->SelectCharacter() != nullptr && !s.scene->IsDraggableScreen(); },
                            1.0f));
  IntroScene_Character* chosen = s.scene->SelectCharacter();
  EXPECT_EQ(chosen->raceType, c.race);
  EXPECT_EQ(s.scene->ChangeCount(), c.changeCount);
  EXPECT_EQ(chosen->idx, 0);
  EXPECT_FALSE(s.DragSurfaceOn());

  s.h.Advance(0.15f);
  EXPECT_TRUE(s.Played("intro_1_princess_select"));
  EXPECT_TRUE(s.Playing("intro_1_princess_joy"));
  EXPECT_EQ(s.Animation(chosen->character->spineArm.Get()),
            "03_intro/joy_0" + std::to_string(static_cast<int>(c.race) + 1));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(s.Princess(i)->gameObject()->activeSelf(), s.Princess(i) == chosen) << "princess " << i;
  EXPECT_TRUE(s.h.Find("Root/Effects/SelectEffect(Clone)") != nullptr);
  s.h.Advance(0.5f);
  EXPECT_NEAR(s.Veil()->color().a, 0.5f, 1e-3f);
  EXPECT_EQ(s.Veil()->color().r, 0.0f);
  EXPECT_NEAR(s.LightAlpha(0), 1.0f, 1e-3f);
  EXPECT_FALSE(s.scene->lights[1]->activeSelf());
  EXPECT_NEAR(s.scene->sceneRoot->transform()->localScale().x, 1.15f, 1e-3f);

  // Touches and back do nothing now.
  s.TapWorld(s.Body(1));
  s.h.Back();
  s.h.Step();
  EXPECT_EQ(s.h.engine().scenes().activeSceneName(), "4.QV_Intro");

  bool white = false;
  ASSERT_TRUE(s.MovesTo("5.QV_Lobby", white));
  EXPECT_TRUE(white);
  EXPECT_EQ(GameData::Instance()->selectRace, c.race);
  EXPECT_EQ(GameData::Instance()->preScene, "4.QV_Intro");
  EXPECT_EQ(s.InterstitialCalls(), 0);
  EXPECT_FALSE(s.h.log().Contains("already moving"));
}

INSTANTIATE_TEST_SUITE_P(BySlot, Intro_Choice,
                         ::testing::Values(TapCase{0, 0, Race::white}, TapCase{2, 1, Race::black},
                                           TapCase{1, 2, Race::asian}));

// The cheer ending after 1.5 s moves then; with no cheer to end the move comes
// 4 s after the choice shows; either way once.
TEST(Intro_ChoiceTiming, TheMoveFollowsTheCheerOrFourSeconds) {
  for (bool cheer : {true, false}) {
    SCOPED_TRACE(cheer ? "the cheer ends" : "no cheer");
    IntroStage s;
    s.OpenChoice();
    if (!cheer) s.Princess(0)->character->spineArm = {};  // the arm alone reports the cheer's end
    s.TapWorld(s.Body(0));
    const float tapped = s.Now();
    ASSERT_TRUE(s.h.StepUntil([&] { return s.scene->IsMoving(); }, 6.0f));
    EXPECT_NEAR(s.Now() - tapped, cheer ? 0.1f + 1.5f : 4.1f, 0.1f);
    bool white = false;
    ASSERT_TRUE(s.MovesTo("5.QV_Lobby", white));
    EXPECT_FALSE(s.h.log().Contains("already moving"));
  }
}

// A press over a princess that travels 0.6 units turns the carousel instead of
// choosing her.
TEST(Intro_ChoiceTiming, APressDraggedPastTheDeadZoneTurns) {
  IntroStage s;
  s.OpenChoice();
  const engine::Vector2 body = s.Body(0);
  s.h.Drag(s.Screen(body), s.Screen({body.x - 0.6f, body.y}), 0.2f);
  s.Settle();
  EXPECT_EQ(s.scene->ChangeCount(), 1);
  EXPECT_EQ(s.scene->SelectCharacter(), nullptr);
  EXPECT_TRUE(s.DragSurfaceOn());
}

// ---- Back and skip ------------------------------------------------------------------

// Back leaves for the home scene with the white fade, from the door as from the
// turn; nothing turns or is chosen behind the fade.
TEST(Intro_Back, ReturnsHomeWithTheWhiteFade) {
  for (float at : {1.0f, 6.6f}) {
    SCOPED_TRACE(at);
    IntroStage s(/*firstVisit=*/true);
    s.Until(at);
    s.h.Back();
    EXPECT_FALSE(s.Playing("bgm_intro"));
    EXPECT_FALSE(s.scene->IsDraggableScreen());
    bool white = false;
    ASSERT_TRUE(s.MovesTo("3.Home", white));
    EXPECT_TRUE(white);
    EXPECT_EQ(GameData::Instance()->preScene, "4.QV_Intro");
    EXPECT_EQ(GameData::Instance()->selectRace, Race::white);
    // Left during the turn, the next visit does not turn again.
    EXPECT_EQ(engine::PlayerPrefs::HasKey(kTutorialKey), at > 6.3f);
  }
}

TEST(Intro_Back, SkipChoosesTheFrontPrincess) {
  IntroStage s;
  s.OpenChoice();
  s.DragBy(5.5f, -11.0f);
  s.Settle();
  s.scene->OnSkipButton();
  EXPECT_FALSE(s.DragSurfaceOn());
  EXPECT_EQ(s.scene->SelectCharacter(), s.Princess(2));
  bool white = false;
  ASSERT_TRUE(s.MovesTo("5.QV_Lobby", white));
  EXPECT_EQ(GameData::Instance()->selectRace, Race::black);
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Intro
