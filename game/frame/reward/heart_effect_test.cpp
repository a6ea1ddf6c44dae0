#include "game/frame/reward/heart_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "game/frame/game_data.h"
#include "game/frame/game_stage.h"
#include "game/frame/reward/reward_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped effect (20 hearts, 20 middle points) and a stage to host its routine.
struct Reward {
  explicit Reward(const std::string& scene = "6.QV_Hair", int stored = 0) : r(scene) {
    GameData::Instance()->SetHeart(stored);
    effect = r.Make("HeartEffect")->GetComponent<HeartEffect>();
    effect->heartText->SetText(std::to_string(stored));
    stage = GameObject::Create("Stage")->AddComponent<GameStage>();
    effectRef = Ref<HeartEffect>(effect);
  }
  void Start(int count) {
    stage->StartCoroutine(effect->CGet(count, [this] {
      ++calls;
      doneAt = r.Now();
      if (HeartEffect* e = effectRef.Get()) squashAtDone = e->dest->transform()->localScale();
    }));
  }
  GameObject* heart(int i) { return effect->hearts[static_cast<size_t>(i)].Get(); }

  RewardHarness r;
  HeartEffect* effect = nullptr;
  Ref<HeartEffect> effectRef;
  GameStage* stage = nullptr;
  int calls = 0;
  float doneAt = -1;
  Vector3 squashAtDone;
};

// 5 hearts in the hair salon with 990 stored: 995 is stored and the event sent
// before any heart but the first has moved; the counter counts 991 to 995, one
// per arrival; the callback runs once, after the last squash has ended.
TEST(Frame_HeartEffect, HairRewardStoresAtOnceCountsUpAndCallsBackAfterTheLastSquash) {
  Reward w("6.QV_Hair", 990);
  w.Start(5);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_heart", 0), 995);
  EXPECT_EQ(w.r.Events(), std::vector<std::string>{"coin_gain_Hair"});
  EXPECT_EQ(w.heart(1)->transform()->localScale(), Vector3(0, 0, 0));

  std::vector<std::string> shown;
  float lastArrival = 0;
  ASSERT_TRUE(w.r.h.StepUntil([&] {
    const std::string& t = w.effect->heartText->text();
    if (t != (shown.empty() ? "990" : shown.back())) {
      shown.push_back(t);
      lastArrival = w.r.Now();
    }
    return w.calls > 0;
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{"991", "992", "993", "994", "995"}));
  EXPECT_GE(w.doneAt, lastArrival + 0.3f - 1e-3f) << "the last squash lasts 0.3 s";
  EXPECT_NEAR(w.squashAtDone.x, 1.0f, 1e-4f);
  EXPECT_NEAR(w.squashAtDone.y, 1.0f, 1e-4f);
  EXPECT_EQ(w.effect->getCount(), 0);
  const Vector3 counter = w.effect->dest->transform()->position();
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(w.heart(i)->activeSelf()) << i;
    EXPECT_NEAR(w.heart(i)->transform()->position().x, counter.x, 1e-3f) << i;
  }
  EXPECT_EQ(w.heart(5)->transform()->localScale(), Vector3(0, 0, 0)) << "unused hearts stay where they are";
  w.r.h.Advance(2.0f);
  EXPECT_EQ(w.calls, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_heart", 0), 995);
}

// Above 14 hearts they leave and arrive 0.075 s apart, else 0.15 s (waits end on
// the first frame at or after their time, so a gap may run one frame over).
TEST(Frame_HeartEffect, SpacingHalvesAboveFourteenHearts) {
  const struct {
    int count;
    float interval;
  } cases[] = {{14, 0.15f}, {15, 0.075f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Reward w;
    w.Start(c.count);
    std::vector<float> left(static_cast<size_t>(c.count), -1), arrived(static_cast<size_t>(c.count), -1);
    auto note = [&] {
      for (int i = 0; i < c.count; ++i) {
        if (left[i] < 0 && w.heart(i)->transform()->localScale().x > 0) left[i] = w.r.Now();
        if (arrived[i] < 0 && !w.heart(i)->activeSelf()) arrived[i] = w.r.Now();
      }
    };
    note();
    ASSERT_TRUE(w.r.h.StepUntil([&] {
      note();
      return w.calls > 0;
    }, 20.0f));
    for (int i = 1; i < c.count; ++i) {
      EXPECT_GE(left[i] - left[i - 1], c.interval - 1e-4f) << i;
      EXPECT_LE(left[i] - left[i - 1], c.interval + kFrame + 1e-3f) << i;
      EXPECT_GE(arrived[i] - arrived[i - 1], c.interval - 1e-4f) << i;
      EXPECT_LE(arrived[i] - arrived[i - 1], c.interval + kFrame + 1e-3f) << i;
    }
    EXPECT_EQ(w.effect->heartText->text(), std::to_string(c.count));
  }
}

// A reward of 0 stores nothing new, still sends the content's event and calls
// back once, in the frame after it starts.
TEST(Frame_HeartEffect, ZeroCallsBackInTheNextFrame) {
  Reward w("9.QV_Nail", 7);
  w.Start(0);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_heart", 0), 7);
  EXPECT_EQ(w.r.Events(), std::vector<std::string>{"coin_gain_Nail"});
  EXPECT_EQ(w.calls, 0);
  w.r.h.Step(1);
  EXPECT_EQ(w.calls, 1);
  w.r.h.Advance(3.0f);
  EXPECT_EQ(w.calls, 1);
  EXPECT_EQ(w.heart(0)->transform()->localScale(), Vector3(0, 0, 0));
}

// More hearts than heart objects: the whole count is stored (capped at 999), the
// 20 objects fly and are waited for, the counter counts them past 999, and the
// callback runs.
TEST(Frame_HeartEffect, MoreHeartsThanObjectsStoresAllAndFliesTheObjects) {
  Reward w("6.QV_Hair", 990);
  w.Start(25);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_heart", 0), 999);
  EXPECT_TRUE(w.r.h.log().Contains("25 hearts won, 20 fly"));
  ASSERT_TRUE(w.r.h.StepUntil([&] { return w.calls > 0; }, 20.0f));
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(w.heart(i)->activeSelf()) << i;
  EXPECT_EQ(w.effect->heartText->text(), "1010");
  EXPECT_EQ(w.effect->getCount(), 0);
}

// The event by the active scene: the seven contents have one, the lobby and the
// other scenes none.
TEST(Frame_HeartEffect, EventByScene) {
  RewardHarness r("5.QV_Lobby");
  const std::pair<const char*, const char*> table[] = {
      {"6.QV_Hair", "coin_gain_Hair"},       {"7.QV_Makeup", "coin_gain_Make_up"},
      {"8.QV_Dress", "coin_gain_Dress"},     {"9.QV_Nail", "coin_gain_Nail"},
      {"10.QV_Spa", "coin_gain_Spa"},        {"11.QV_AfternoonTea", "coin_gain_Tea"},
      {"12.QV_Party", "coin_gain_Party"},    {"5.QV_Lobby", ""},
      {"11.QV_AfternoonTea_OP", ""},         {"12.QV_Party_OP", ""}};
  for (const auto& [scene, event] : table) EXPECT_EQ(HeartEffect::CoinGainEvent(scene), event) << scene;

  auto* effect = r.Make("HeartEffect")->GetComponent<HeartEffect>();
  auto* stage = GameObject::Create("Lobby")->AddComponent<GameStage>();
  bool done = false;
  stage->StartCoroutine(effect->CGet(3, [&] { done = true; }));
  ASSERT_TRUE(r.h.StepUntil([&] { return done; }));
  EXPECT_TRUE(r.Events().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("qv_heart", 0), 3);
}

// The reward runs on the calling stage: stopping the stage's routines ends it
// without the callback, and the hearts won stay stored.
TEST(Frame_HeartEffect, StopsWithItsStageAndKeepsTheHearts) {
  Reward w("6.QV_Hair", 10);
  w.Start(5);
  w.r.h.Advance(0.4f);
  w.stage->StopAllCoroutines();
  w.r.h.Advance(5.0f);
  EXPECT_EQ(w.calls, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_heart", 0), 15);
}

// An effect destroyed during its show (its stage lives on) gives the stage its
// callback, with a log line, so the stage is not left waiting.
TEST(Frame_HeartEffect, EffectGoneCallsBackOnce) {
  Reward w("6.QV_Hair", 0);
  w.Start(5);
  w.r.h.Advance(0.4f);
  Destroy(w.effect->gameObject());
  ASSERT_TRUE(w.r.h.StepUntil([&] { return w.calls > 0; }, 2.0f));
  EXPECT_TRUE(w.r.h.log().Contains("HeartEffect is gone during its reward"));
  w.r.h.Advance(2.0f);
  EXPECT_EQ(w.calls, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_heart", 0), 5);
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
