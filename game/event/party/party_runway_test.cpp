#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/event/party/party_scene.h"
#include "game/event/party/party_scene_bubble.h"
#include "game/event/party/party_scene_scroll_bg.h"
#include "game/event/party/party_scene_scroll_object.h"
#include "game/event/party/party_scene_stage_1.h"
#include "game/event/party/party_test_support.h"

namespace Game::Quilvara::Scripts::Party::Test {
namespace {

using Chain::PrincessHandOver;
using Character = PrincessHandOver::Character;

// The party played from its start to the runway, the show watched through
// what the child sees: bubbles, the gauge, the props and the princess. A lower
// frame rate keeps the 100 s show quick; touches go through the main camera.
struct Runway : PartyStage {
  PartyScene_Stage_1* stage = nullptr;

  Runway()
      : PartyStage([] {
          engine::HarnessConfig c = PartyConfig();
          c.fps = 30.0f;
          return c;
        }()) {}

  // The party from its start until the runway stage runs.
  void Start(bool tutorialSeen) {
    if (tutorialSeen) engine::PlayerPrefs::SetInt(PartyScene_Stage_1::key_party_tutorial, 7);
    GameData& gd = *GameData::Instance();
    gd.moveSceneFrom = gd.Party;
    ASSERT_TRUE(h.LoadScene("12.QV_Party"));
    PartyScene* scene = h.Find("Scene")->GetComponent<PartyScene>();
    ASSERT_TRUE(h.StepUntil([&] { return scene->currentStage == 1; }, 12.0f));
    stage = h.Find("Stage_1")->GetComponent<PartyScene_Stage_1>();
    ASSERT_TRUE(stage);
  }
  engine::Vector2 Screen(engine::Vector3 world) const {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  engine::Vector3 At(const std::string& path) { return h.Find(path)->transform()->position(); }
  bool Active(const std::string& path) {
    engine::GameObject* go = h.Find(path);
    return go && go->activeInHierarchy();
  }
  // Bubbles on screen now (the template is inactive and not counted).
  std::vector<PartyScene_Bubble*> Bubbles() { return engine::FindObjectsOfType<PartyScene_Bubble>(); }
  // The bubble that takes a tap now, if any.
  PartyScene_Bubble* Tappable() {
    for (PartyScene_Bubble* b : Bubbles())
      if (b->bubbleInput && b->bubbleInput->enabled() && b->transform()->localScale().x > 0.5f) return b;
    return nullptr;
  }
  size_t Plays(const std::string& clip) { return PlayTimes(clip).size(); }
  float MapY() { return h.Find("Stage_1/Map")->transform()->localPosition().y; }
  float PieceY(int i) { return h.Find("Stage_1/Map/Scroll/Back/Piece_" + std::to_string(i))->transform()->localPosition().y; }
};

std::vector<engine::SkeletonAnimation*> PrincessSkeletons(Character* princess) {
  return princess->gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(true);
}

// --- The tables ---

TEST(Party_Runway, HeartsAndTimingTables) {
  const std::vector<std::pair<int, int>> hearts = {{30, 20}, {29, 18}, {21, 18}, {20, 15}, {16, 15}, {15, 10},
                                                   {11, 10}, {10, 5},  {6, 5},   {5, 1},   {1, 1},   {0, 1}};
  for (const auto& [caught, h] : hearts) EXPECT_EQ(PartyScene_Stage_1::HeartsForCaught(caught), h) << caught;
  const std::vector<std::pair<int, float>> waits = {{0, 2.5f}, {6, 2.5f}, {7, 2.0f}, {20, 2.0f}, {21, 1.0f}, {29, 1.0f}};
  for (const auto& [n, w] : waits) EXPECT_EQ(PartyScene_Bubble::TapWait(n), w) << n;
  engine::Harness h(PartyConfig());
  struct Band {
    int k;
    float lo, hi;
  };
  for (const Band& b : {Band{1, 3, 3}, Band{5, 3, 3}, Band{6, 2.5f, 3}, Band{10, 2.5f, 3}, Band{11, 2, 2.5f},
                        Band{20, 2, 2.5f}, Band{21, 1.5f, 2}, Band{30, 1.5f, 2}})
    for (int i = 0; i < 50; ++i) {
      const float p = PartyScene_Stage_1::CreatePause(b.k);
      EXPECT_GE(p, b.lo) << b.k;
      EXPECT_LE(p, b.hi) << b.k;
    }
}

// --- The endless scroll ---

// Pieces spaced `gap` apart keep that spacing through many wraps, and each
// stays inside its band; props take the perspective of their height, and once
// the stage end is on its way the props that touch it go for good.
TEST(Party_Runway, ScrollWrapsWithNoGapAndTheStageEndTakesProps) {
  engine::Harness h(PartyConfig());
  auto column = [](const std::string& name, int n, float gap, auto* component) {
    engine::GameObject* root = component->gameObject();
    for (int i = 0; i < n; ++i) {
      engine::GameObject* piece = engine::GameObject::Create(name + std::to_string(i));
      piece->transform()->SetParent(root->transform(), false);
      piece->transform()->SetLocalPosition({0.0f, 4.0f - gap * static_cast<float>(i), 0.0f});
      piece->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.9f});
      component->objects.emplace_back(piece);
    }
  };
  auto* bg = engine::GameObject::Create("Back")->AddComponent<PartyScene_ScrollBg>();
  column("Piece_", 3, 10.4f, bg);
  auto* propsObj = engine::GameObject::Create("Props");
  auto* props = propsObj->AddComponent<PartyScene_ScrollObject>();
  column("Prop_", 7, 1.5f, props);
  props->Awake();  // the placement at creation, now that the props are there
  {
    const float y = props->objects[1]->transform()->localPosition().y;
    EXPECT_NEAR(props->objects[1]->transform()->localScale().x, 1.0f - y / 48.0f, 1e-5f);
    EXPECT_NEAR(props->objects[1]->transform()->localPosition().x, -3.14f + y / 4.8f * 0.3f, 1e-5f);
  }
  bg->isMove = props->isMove = true;

  auto spacing = [](const auto* c, float gap, float top) {
    std::vector<float> ys;
    for (const auto& o : c->objects) ys.push_back(o->transform()->localPosition().y);
    std::sort(ys.begin(), ys.end());
    for (size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i] - ys[i - 1], gap, 1e-3f);
    EXPECT_LE(ys.back(), top + 0.05f);
  };
  float before = bg->objects[0]->transform()->localPosition().y;
  h.Step();
  EXPECT_NEAR(bg->objects[0]->transform()->localPosition().y - before, 0.5f / 60.0f, 1e-4f) << "0.5 units a second";
  h.Advance(70.0f);  // each background piece wraps at least once, each prop many times
  spacing(bg, 10.4f, 12.0f);
  spacing(props, 1.5f, 4.8f);

  // The stage end: a box over the lower props.
  engine::GameObject* end = engine::GameObject::Create("StageEnd");
  end->transform()->SetPosition({-3.14f, -2.0f, 0.0f});
  auto* box = end->AddComponent<engine::BoxCollider2D>();
  box->SetSize({9.0f, 1.7f});
  props->stageEndCollider = engine::Ref<engine::BoxCollider2D>(box);
  h.Advance(1.0f);
  for (const auto& o : props->objects) EXPECT_TRUE(o->activeSelf()) << "nothing goes before the end is on its way";
  props->isEnd = true;
  h.Step();
  std::set<std::string> gone;
  for (const auto& o : props->objects)
    if (!o->activeSelf()) gone.insert(o->name());
  EXPECT_FALSE(gone.empty()) << "the props over the stage end vanish";
  h.Advance(12.0f);  // every prop has wrapped past the stage end since
  size_t goneLater = 0;
  for (const auto& o : props->objects) goneLater += o->activeSelf() ? 0 : 1;
  EXPECT_GE(goneLater, gone.size()) << "and do not come back";
  EXPECT_GT(goneLater, gone.size()) << "props that climb into it later go too";
}

// --- The show ---

// The whole show the first time: the doors, the walk in and the bow, the
// tutorial that freezes everything until its bubble is tapped (once in the
// app's life), 30 bubbles at the points in turn, two of them missed (one while
// the stage end approaches), the crowd's three cheers, props vanishing into the
// stage end, the photo, the hearts for 28 caught, the companion's popup and the
// road back to the lobby with the princess parked.
TEST(Party_Runway, PlaysTheWholeShowTheFirstTime) {
  Runway f;
  f.Start(false);
  PartyScene_Stage_1* stage = f.stage;
  Character* princess = stage->character.Get();
  ASSERT_TRUE(princess);
  EXPECT_EQ(princess->transform()->parent(), stage->transform()) << "she walks under the stage";
  EXPECT_EQ(GameData::Instance()->aniPrefix, "game07_party/03_runway/");
  EXPECT_NEAR(princess->transform()->localScale().x, 0.17f, 1e-4f);
  EXPECT_NEAR(stage->transform()->localScale().x, 1.5f, 1e-4f) << "zoomed on the door";
  const int heartsBefore = GameData::Instance()->Heart();

  // The doors open; she walks in, the audience slides in, she bows.
  ASSERT_TRUE(f.h.StepUntil([&] { return f.Plays("cut_door_open") == 1; }, 3.0f));
  EXPECT_EQ(f.Plays("narr_princess_70"), 1u);
  ASSERT_TRUE(f.h.StepUntil([&] { return f.Plays("bgm_party") == 1; }, 15.0f)) << "the show starts after the bow";
  EXPECT_NEAR(stage->transform()->localScale().x, 1.0f, 1e-4f) << "zoomed out";
  EXPECT_EQ(f.Plays("cut_crowd_cheer_01"), 1u);
  EXPECT_NEAR(f.h.Find("Stage_1/Map/Audience/0")->transform()->localPosition().x, -6.38f, 1e-3f);
  EXPECT_NEAR(f.h.Find("Stage_1/Map/Audience/1")->transform()->localPosition().x, 6.35f, 1e-3f);

  // 5 s later the tutorial freezes the show; no bubble comes meanwhile.
  ASSERT_TRUE(f.h.StepUntil([&] { return f.Active("Stage_1/Tutorial"); }, 6.0f));
  EXPECT_TRUE(stage->InTutorial());
  f.h.Advance(3.0f);
  const float mapFrozen = f.MapY();
  f.h.Advance(1.0f);
  EXPECT_EQ(f.MapY(), mapFrozen) << "the map stands still";
  for (engine::SkeletonAnimation* s : PrincessSkeletons(princess)) EXPECT_EQ(s->timeScale(), 0.0f);
  EXPECT_EQ(f.h.Find("Stage_1/Map/Audience/0")->GetComponent<engine::SkeletonAnimation>()->timeScale(), 0.0f);
  EXPECT_EQ(stage->_bubbleCreateCnt, 0);
  EXPECT_TRUE(f.Bubbles().empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("qv_party_tutorial"));
  f.h.Tap(f.Screen(f.At("Stage_1/Tutorial/Bubble")));
  f.h.Step();
  EXPECT_FALSE(f.Active("Stage_1/Tutorial"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_party_tutorial", 0), 1);
  for (engine::SkeletonAnimation* s : PrincessSkeletons(princess)) EXPECT_EQ(s->timeScale(), 1.0f);
  EXPECT_EQ(f.Plays("narr_princess_71"), 1u);
  f.h.Advance(0.5f);
  EXPECT_GT(f.MapY(), mapFrozen) << "the map climbs again";

  // The bubbles: each tapped as soon as it takes a tap, but for two.
  std::vector<engine::Vector3> points;
  for (const auto& p : stage->bubblePoints) points.push_back(p->transform()->position());
  std::set<int> seen;  // bubble numbers (a copy's memory is reused)
  std::vector<engine::Vector3> madeAt;
  std::vector<float> lanes;
  float missAt = -1.0f, nextAfterMiss = -1.0f, stageEndAtMiss = 0.0f;
  bool checkedEndPause = false;
  const float until = engine::Time::time() + 100.0f;
  while (!f.Active("TakePicture") && engine::Time::time() < until) {
    for (PartyScene_Bubble* b : f.Bubbles())
      if (seen.insert(b->_bubbleCnt).second) {
        madeAt.push_back(b->transform()->position());
        if (missAt >= 0.0f && nextAfterMiss < 0.0f) nextAfterMiss = engine::Time::time();
      }
    if (PartyScene_Bubble* b = f.Tappable(); b && b->_bubbleCnt != 3 && b->_bubbleCnt != 28) {
      f.h.Tap(f.Screen(b->transform()->position()));
    } else {
      f.h.Step();
    }
    if (f.Plays("party_princess_surprise") == 1 && missAt < 0.0f) missAt = engine::Time::time();
    if (f.Plays("party_princess_surprise") == 2 && !checkedEndPause) {
      // The second miss comes while the stage end approaches: it waits too.
      checkedEndPause = true;
      stageEndAtMiss = f.h.Find("Stage_1/StageEnd")->transform()->localPosition().y;
      f.h.Advance(1.0f);
      EXPECT_EQ(f.h.Find("Stage_1/StageEnd")->transform()->localPosition().y, stageEndAtMiss);
    }
    lanes.push_back(princess->transform()->localPosition().x);
  }
  ASSERT_TRUE(f.Active("TakePicture")) << "the stage end arrived and the photo tool came";
  ASSERT_EQ(madeAt.size(), 30u);
  for (size_t i = 0; i < madeAt.size(); ++i) {
    EXPECT_NEAR(madeAt[i].x, points[i % points.size()].x, 1e-3f) << i;
    EXPECT_NEAR(madeAt[i].y, points[i % points.size()].y, 1e-3f) << i;
  }
  EXPECT_EQ(f.Plays("party_princess_surprise"), 2u) << "two misses";
  EXPECT_TRUE(checkedEndPause);
  ASSERT_GE(nextAfterMiss, 0.0f);
  EXPECT_LT(nextAfterMiss - missAt, 2.0f) << "after the stumble the next bubble comes at once";
  EXPECT_EQ(stage->_bubbleGetCnt, 28);
  EXPECT_EQ(f.Plays("cut_crowd_cheer_03"), 3u);
  EXPECT_GE(f.Plays("cut_crowd_cheer_02"), 1u);
  const float minX = *std::min_element(lanes.begin(), lanes.end());
  const float maxX = *std::max_element(lanes.begin(), lanes.end());
  EXPECT_NEAR(minX, -1.0f, 0.02f) << "she reached the left lane";
  EXPECT_NEAR(maxX, 1.0f, 0.02f) << "and the right one";
  EXPECT_NEAR(f.h.Find("Stage_1/StageEnd")->transform()->localPosition().y, -3.1f, 1e-3f);
  int vanished = 0;
  for (const auto& column : stage->_scrollObject)
    for (const auto& prop : column->objects) vanished += prop->activeSelf() ? 0 : 1;
  EXPECT_EQ(stage->_scrollObject.size(), 2u);
  EXPECT_GT(vanished, 0) << "props ran into the stage end";
  const float stillY = f.PieceY(0);
  f.h.Advance(1.0f);
  EXPECT_EQ(f.PieceY(0), stillY) << "the runway stops at the end";

  // The photo: the shutter, the album icon, then the ending.
  f.h.Advance(1.0f);
  EXPECT_EQ(f.Plays("narr_princess_74"), 1u);
  f.h.Tap(f.Screen(f.At("TakePicture/Camera/CameraFrame/Button")));
  ASSERT_TRUE(f.h.StepUntil([&] { return f.h.Find("AlbumIcon")->transform()->localScale().x > 0.9f; }, 3.0f));
  ASSERT_TRUE(f.h.StepUntil([&] { return f.Plays("party_particle_10") == 1; }, 6.0f)) << "the ending after the photo";
  EXPECT_TRUE(f.HasEvent("session_start_Party_Ending"));
  ASSERT_TRUE(f.h.StepUntil([&] { return f.Plays("eff_big_heart_appear") == 1; }, 20.0f)) << "the companion's popup";
  EXPECT_EQ(GameData::Instance()->Heart(), heartsBefore + 18) << "28 caught";
  EXPECT_TRUE(f.HasEvent("coin_gain_Party"));
  EXPECT_EQ(f.Problems(), std::vector<std::string>{}) << "the whole show played clean";
  const engine::Ref<Character> her(princess);
  ASSERT_TRUE(f.h.StepUntil([&] { return f.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 20.0f));
  EXPECT_EQ(PrincessHandOver::Parked(), her.Get()) << "the party's princess waits for the lobby";
}

// With the tutorial seen (any stored value) the bubbles come with no freeze.
// Back in the middle of the show parks the princess, her skeletons running.
TEST(Party_Runway, TutorialSeenAndBackParksThePrincess) {
  Runway f;
  f.Start(true);
  ASSERT_TRUE(f.h.StepUntil([&] { return !f.Bubbles().empty(); }, 30.0f));
  EXPECT_FALSE(f.stage->InTutorial());
  EXPECT_EQ(f.Plays("narr_princess_71"), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_party_tutorial", 0), 7) << "left as it was";
  const engine::Ref<Character> her(f.stage->character);
  f.h.Find("Scene")->GetComponent<PartyScene>()->OnBackButton();
  EXPECT_TRUE(f.HasEvent("contents_click_Party_Back"));
  EXPECT_EQ(PrincessHandOver::Parked(), her.Get()) << "found under the runway stage";
  ASSERT_TRUE(f.h.StepUntil([&] { return f.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 10.0f));
}

// Back while the tutorial holds the show frozen: she reaches the lobby moving.
TEST(Party_Runway, BackDuringTheTutorialUnfreezesHer) {
  Runway f;
  f.Start(false);
  ASSERT_TRUE(f.h.StepUntil([&] { return f.stage->InTutorial(); }, 25.0f));
  const engine::Ref<Character> her(f.stage->character);
  for (engine::SkeletonAnimation* s : PrincessSkeletons(her.Get())) EXPECT_EQ(s->timeScale(), 0.0f);
  f.h.Find("Scene")->GetComponent<PartyScene>()->OnBackButton();
  ASSERT_TRUE(f.h.StepUntil([&] { return f.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 10.0f));
  ASSERT_TRUE(her);
  for (engine::SkeletonAnimation* s : PrincessSkeletons(her.Get())) EXPECT_EQ(s->timeScale(), 1.0f);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("qv_party_tutorial")) << "not seen yet";
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Party::Test
