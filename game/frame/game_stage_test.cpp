#include "game/frame/game_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/analytics.h"
#include "engine/storage/player_prefs.h"
#include "game/frame/sticker_bar/sticker_panel_test_support.h"
#include "module/services/firebase_manager.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The panel shown with bar 0 in (slide, peek), its input on.
struct ShownPanel : PanelFixture<> {
  explicit ShownPanel(int hearts) : PanelFixture<>(hearts) { EXPECT_TRUE(ShowAndWait()); }
  int Copies() const {
    int n = 0;
    for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>()) n += r->gameObject()->name() == "HeartPrefab(Clone)";
    return n;
  }
};

// A price-4 sticker bought with 10 hearts, on the stepped clock at time scale 1
// and 0: 6 hearts and the key stored at once; the counter 9, 8, 7, 6 one heart
// every 0.08 s; four hearts fly; the tag shrinks after the last has landed;
// the bar's bought state, input and the callback at 0.84 s.
TEST(Frame_GameStage, PurchaseTimeline) {
  for (const float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(timeScale));
    ShownPanel f(10);
    Hair_Shape_Sticker* sticker = f.Sticker(0, 4);
    ASSERT_EQ(sticker->price, 4);
    ASSERT_TRUE(sticker->isEnableBuy);
    Time::SetTimeScale(timeScale);
    const float t0 = f.Now();
    int callbacks = 0;
    float callbackAt = -1;
    f.stage->TryBuySticker(sticker, true, [&] {
      ++callbacks;
      callbackAt = f.Now() - t0;
    });
    EXPECT_EQ(GameData::Instance()->Heart(), 6);
    EXPECT_TRUE(PlayerPrefs::HasKey("qv_HairShape_0_4_buyitem"));
    EXPECT_FALSE(f.StickerInput(0, 0)) << "bar input off during the flight";

    std::vector<std::pair<std::string, float>> shown;  // counter texts and when they appeared
    int mostCopies = 0;
    float shrunkAt = -1;
    while (f.Now() - t0 < 1.2f) {
      f.h.Step();
      if (shown.empty() || shown.back().first != f.counter->text()) shown.emplace_back(f.counter->text(), f.Now() - t0);
      mostCopies = std::max(mostCopies, f.Copies());
      if (shrunkAt < 0 && sticker->product->transform()->localScale().x < 1e-4f) shrunkAt = f.Now() - t0;
    }
    ASSERT_EQ(shown.size(), 4u);
    const char* texts[] = {"9", "8", "7", "6"};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(shown[i].first, texts[i]);
      EXPECT_NEAR(shown[i].second, 0.08f * i, 1.5f * kFrame) << texts[i];
    }
    EXPECT_EQ(mostCopies, 4);
    EXPECT_EQ(f.Copies(), 0) << "every heart destroyed on landing";
    EXPECT_NEAR(shrunkAt, 0.84f, 3 * kFrame);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NEAR(callbackAt, 0.84f, 3 * kFrame);
    EXPECT_TRUE(sticker->isBuy);
    EXPECT_FALSE(sticker->product->activeSelf());
    EXPECT_TRUE(f.StickerInput(0, 0));
    EXPECT_EQ(GameData::Instance()->Heart(), 6);
    Time::SetTimeScale(1.0f);
  }
}

// Exactly as many hearts as the price: buyable, and bought down to 0; a
// purchase past 0 goes below it.
TEST(Frame_GameStage, ExactlyEnoughHearts) {
  ShownPanel f(4);
  Hair_Shape_Sticker* sticker = f.Sticker(0, 4);
  ASSERT_TRUE(sticker->isEnableBuy);
  EXPECT_FALSE(f.Sticker(0, 5)->isEnableBuy) << "price 6";
  bool done = false;
  f.stage->TryBuySticker(sticker, sticker->isEnableBuy, [&] { done = true; });
  f.StepUntil([&] { return done; });
  EXPECT_EQ(GameData::Instance()->Heart(), 0);
  EXPECT_EQ(f.counter->text(), "0");
  EXPECT_TRUE(sticker->isBuy);

  // The purchase itself sets no lower bound: the bar never offers it here.
  done = false;
  f.stage->TryBuySticker(f.Sticker(0, 5), true, [&] { done = true; });
  EXPECT_EQ(GameData::Instance()->Heart(), -6);
  f.StepUntil([&] { return done; });
  EXPECT_EQ(f.counter->text(), "-6");
}

// Too few hearts: the fail sound, a shake that ends where the tag stood (also
// when a second refusal cuts the first short), nothing stored, one callback
// each, and the bar's input back.
TEST(Frame_GameStage, Refusal) {
  ShownPanel f(1);
  Hair_Shape_Sticker* sticker = f.Sticker(0, 4);
  ASSERT_FALSE(sticker->isEnableBuy);
  Transform* tag = sticker->product->transform();
  const float x = tag->localPosition().x;
  int callbacks = 0;
  f.stage->TryBuySticker(sticker, false, [&] { ++callbacks; });
  EXPECT_EQ(Plays("eff_sticker_fail"), 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(f.StickerInput(0, 0));
  RunTo(f.h, Time::time() + 0.25f);
  EXPECT_GT(std::abs(tag->localPosition().x - x), 1e-3f) << "shaking";
  f.stage->TryBuySticker(sticker, false, [&] { ++callbacks; });
  RunTo(f.h, Time::time() + 1.0f);
  EXPECT_NEAR(tag->localPosition().x, x, 1e-5f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(GameData::Instance()->Heart(), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("qv_HairShape_0_4_buyitem"));
  EXPECT_FALSE(sticker->isBuy);
  EXPECT_EQ(f.counter->text(), "1");
}

// A tap on a second sticker while the hearts fly is not delivered: the bar's
// input is off until the purchase has ended.
TEST(Frame_GameStage, SecondTapDuringFlightIsNotDelivered) {
  ShownPanel f(20);
  auto tap = [&](Hair_Shape_Sticker* s) {
    const Vector2 at = Screen(s->transform()->position());
    f.h.Press(at);
    f.h.Step();
    f.h.Release(at);
    f.h.Step();
  };
  tap(f.Sticker(0, 3));
  EXPECT_EQ(GameData::Instance()->Heart(), 18);
  tap(f.Sticker(0, 4));
  RunTo(f.h, Time::time() + 1.0f);
  EXPECT_EQ(GameData::Instance()->Heart(), 18);
  EXPECT_FALSE(PlayerPrefs::HasKey("qv_HairShape_0_4_buyitem"));
  EXPECT_TRUE(f.Sticker(0, 3)->isBuy);
  tap(f.Sticker(0, 4));
  EXPECT_EQ(GameData::Instance()->Heart(), 14) << "taken once input is back";
}

// The scene left mid-purchase: the stored hearts and key stay, the rest of the
// flight stops without a crash or a log line.
TEST(Frame_GameStage, SceneLeftMidPurchase) {
  ShownPanel f(10);
  f.stage->TryBuySticker(f.Sticker(0, 5), true, [] { ADD_FAILURE() << "callback after the scene was left"; });
  RunTo(f.h, Time::time() + 0.1f);
  f.h.log().Clear();
  f.h.engine().scenes().NewScene("Other");
  RunTo(f.h, Time::time() + 1.5f);
  for (const LogRecord& r : f.h.log().Records()) ADD_FAILURE() << r.text;
  EXPECT_EQ(GameData::Instance()->Heart(), 4);
  EXPECT_TRUE(PlayerPrefs::HasKey("qv_HairShape_0_5_buyitem"));
}

// The counter shows the stored hearts at the stage's first frame (0 when none
// are stored); a stage without a counter skips it.
TEST(Frame_GameStage, CounterAtFirstFrame) {
  {
    PanelFixture<> f(37);
    EXPECT_EQ(f.counter->text(), "?");
    f.h.Step();
    EXPECT_EQ(f.counter->text(), "37");
  }
  {
    PanelFixture<> f(-1);
    f.h.Step();
    EXPECT_EQ(f.counter->text(), "0");
  }
  Harness h(FrameHarnessConfig());
  MakeStage(h, "Plain");
  GameObject::Create("Stage")->AddComponent<GameStage>();
  h.Step();
}

// The click of a sticker choice by kind and price.
TEST(Frame_GameStage, ClickNames) {
  PanelFixture<> f;
  FirebaseManager::Instance()->Init();
  f.h.engine().Get<Analytics>().WaitForStart();
  f.h.Step();
  struct Row {
    GameData::EStickerType kind;
    int price;
    const char* event;  // empty: none
  };
  const Row rows[] = {{GameData::EStickerType::AfternoonTeaTableWear, 4, ""},
                      {GameData::EStickerType::NailTip, 0, "contents_click_Nail_Tip_Free"},
                      {GameData::EStickerType::DressTop, 4, "contents_click_Clothes_Top_coin4"},
                      {GameData::EStickerType::HairShape, -1, "contents_click_Hair_Select_Design_Free"},
                      {GameData::EStickerType::NailHandSticker, 6, "contents_click_Nail_Sticker_Back_coin6"}};
  Hair_Shape_Sticker* sticker = f.Sticker(0, 0);
  for (const Row& r : rows) {
    const size_t before = f.h.engine().Get<Analytics>().events().size();
    sticker->stickerType = r.kind;
    sticker->price = r.price;
    f.stage->GameStage::SelectSticker(sticker);
    const auto& events = f.h.engine().Get<Analytics>().events();
    if (!*r.event) {
      EXPECT_EQ(events.size(), before) << "no event";
    } else {
      ASSERT_EQ(events.size(), before + 1) << r.event;
      EXPECT_EQ(events.back().name, r.event);
    }
  }
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test
