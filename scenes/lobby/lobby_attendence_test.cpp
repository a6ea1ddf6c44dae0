// The lobby's attendance board: the read-only board from the attendance button
// (collected days, the close button live only once the board is in), the reward
// sequence for a day just counted (blink, pop, presentation, flight to the
// destination, the callback once it has landed), the last day, and the sequence
// cut short by losing the popup or the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/storage/player_prefs.h"
#include "scenes/lobby/lobby_scene_attendence_popup.h"
#include "scenes/lobby/lobby_test_support.h"

namespace Game::Quilvara::Scripts::Lobby::Test {
namespace {

using Item = LobbyScene_AttendencePopup_Item;
using UserInput = Pavix::Module::Input::UserInput;

struct Board {
  explicit Board(LobbyStage& stage) : s(stage) {}
  LobbyStage& s;

  // Inactive until shown, so reached through the lobby.
  engine::GameObject* Popup() { return s.Scene()->attendencePopup->gameObject(); }
  engine::GameObject* Part(const std::string& path) {
    engine::Transform* t = Popup()->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  LobbyScene_AttendencePopup* Component() { return Popup()->GetComponent<LobbyScene_AttendencePopup>(); }
  engine::GameObject* Cell(int i) { return Part("PopupBack/Day_" + std::to_string(i + 1)); }
  bool Shown(int i, const char* part) {
    engine::Transform* t = Cell(i)->transform()->Find(part);
    return t && t->gameObject()->activeSelf();
  }
  bool Collected(int i) { return Shown(i, "Dim") && Shown(i, "Check"); }
  // A highlight shows when its frame is on and not faded out.
  bool Highlighted(int i) {
    if (!Shown(i, "OutLine")) return false;
    return Cell(i)->transform()->Find("OutLine")->gameObject()->GetComponent<engine::SpriteRenderer>()->color().a >
           0.01f;
  }
  std::vector<bool> CollectedDays() {
    std::vector<bool> out;
    for (int i = 0; i < 7; ++i) out.push_back(Collected(i));
    return out;
  }
  // The reward picture wherever it is (it leaves the popup for its flight).
  engine::GameObject* Picture() { return Component()->_getItemImage.Get()->gameObject(); }
  engine::GameObject* CloseButton() { return Part("PopupBack/CloseButton"); }
  void TapClose() { s.h.Tap(s.Screen(CloseButton()->transform()->position())); }
  void TapAttendence() { s.h.Tap(s.Screen(s.Scene()->attendenceButton->transform()->position())); }
};

std::vector<bool> FirstDays(int n) {
  std::vector<bool> v(7, false);
  for (int i = 0; i < n && i < 7; ++i) v[i] = true;
  return v;
}

// The attendance button opens the board read-only with the stored days marked
// (none at 0; all seven after the last day, which passes day 8); the close
// button shows at once but answers only after the body has scaled in; closing
// it gives the lobby its touches back.
TEST(Lobby_Attendence, ButtonOpensTheBoardReadOnly) {
  for (int stored : {0, 3, 7}) {
    SCOPED_TRACE("stored count " + std::to_string(stored));
    LobbyStage s;
    engine::PlayerPrefs::SetInt("qv_attendence_count", stored);
    LobbyScene* scene = s.Load();
    ASSERT_NE(scene, nullptr);
    Board b(s);
    ASSERT_FALSE(b.Popup()->activeSelf());

    b.TapAttendence();
    ASSERT_TRUE(b.Popup()->activeSelf());
    EXPECT_FALSE(scene->IsTouchableAll());
    EXPECT_FALSE(scene->attendenceButton->enabled());
    EXPECT_EQ(b.CollectedDays(), FirstDays(stored));
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(b.Highlighted(i)) << i;
    EXPECT_FALSE(b.Part("GetItemBack")->activeSelf());
    EXPECT_FALSE(b.Picture()->activeSelf());
    EXPECT_TRUE(b.CloseButton()->activeSelf());
    EXPECT_FALSE(b.CloseButton()->GetComponent<UserInput>()->enabled());
    EXPECT_EQ(s.Played("eff_object_appear_02"), 1);

    // Before the body is in, the close button does nothing.
    s.h.Advance(0.2f);
    b.TapClose();
    s.h.Advance(0.8f);
    EXPECT_TRUE(b.Popup()->activeSelf());
    EXPECT_EQ(s.Played("contents_button_select"), 0);
    EXPECT_FALSE(scene->IsTouchableAll());

    b.TapClose();
    EXPECT_EQ(s.Played("contents_button_select"), 1);
    EXPECT_FALSE(b.CloseButton()->GetComponent<UserInput>()->enabled());
    s.h.Advance(0.3f);
    EXPECT_FALSE(scene->IsTouchableAll()) << "touches return once the board has closed";
    s.h.Advance(0.4f);
    EXPECT_FALSE(b.Popup()->activeSelf());
    EXPECT_TRUE(scene->IsTouchableAll());
    EXPECT_TRUE(scene->attendenceButton->enabled());
    EXPECT_EQ(b.CloseButton()->transform()->localScale().x, 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_attendence_count", -1), stored) << "read-only counts nothing";
  }
}

// The arrival's entry for a newly counted day: Show(day, contentButtons[1], cb).
struct Reward {
  explicit Reward(LobbyStage& stage) : s(stage), b(stage) {}
  LobbyStage& s;
  Board b;
  int callbacks = 0;

  engine::GameObject* Dest() { return s.Scene()->contentButtons[1]->gameObject(); }
  int Open() {
    const int day = GameData::Instance()->GetAttendenceCount(true);
    if (day > 0) {
      s.Scene()->AllTouchEnable(false);
      b.Component()->Show(day, Dest(), [this] { ++callbacks; });
    }
    return day;
  }
};

// Day 1: nothing collected before; the cell blinks, its picture pops out from
// the cell's own size and turn, is presented, flies out of the closing popup
// to the second content button, and the callback comes only once it has
// landed; the cell then shows dim and tick, and day 1's item is stored as
// earned.
TEST(Lobby_Attendence, RewardFliesToTheContentAndCallsBackWhenLanded) {
  LobbyStage s;
  ASSERT_NE(s.Load(), nullptr);
  Reward r(s);
  EXPECT_EQ(r.Dest()->name(), "Dress") << "the rewards are the dressing room's";
  ASSERT_EQ(r.Open(), 1);
  EXPECT_EQ(GameData::Instance()->GetAttendenceItemState(0), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_attendence_count", 0), 1);
  Board& b = r.b;
  EXPECT_EQ(b.CollectedDays(), FirstDays(0));
  EXPECT_FALSE(b.CloseButton()->activeSelf()) << "the child cannot close the reward";
  EXPECT_TRUE(b.Part("GetItemBack")->activeSelf());
  EXPECT_EQ(s.Played("narr_princess_06"), 1);
  ASSERT_TRUE(b.Component()->_backParticle);

  s.h.Advance(0.6f);  // in; the cell blinks
  EXPECT_TRUE(b.Highlighted(0) || b.Shown(0, "OutLine"));
  EXPECT_EQ(s.Played("contents_day_bonus"), 1);
  EXPECT_FALSE(b.Picture()->activeSelf());

  ASSERT_TRUE(s.h.StepUntil([&] { return b.Picture()->activeSelf(); }, 3.0f));
  engine::Transform* cellItem = b.Cell(0)->transform()->Find("Item");
  engine::Transform* pic = b.Picture()->transform();
  EXPECT_NEAR(pic->localScale().x, cellItem->localScale().x, 0.05f) << "starts from the cell's size";
  EXPECT_EQ(b.Picture()->GetComponent<engine::SpriteRenderer>()->sprite()->name(), "attendence_reward_1(Clone)");

  s.h.Advance(1.5f);  // presented in the middle; the cell is collected
  EXPECT_NEAR(pic->position().x, 0.0f, 0.01f);
  EXPECT_GE(pic->localScale().x, 0.99f);
  EXPECT_TRUE(b.Collected(0));
  EXPECT_TRUE(pic->IsChildOf(b.Popup()->transform()));

  s.h.Advance(4.0f);  // ~6.6 s: the popup closes, the picture flies outside it
  EXPECT_FALSE(pic->IsChildOf(b.Popup()->transform()));
  EXPECT_TRUE(b.Picture()->activeInHierarchy());
  EXPECT_EQ(r.callbacks, 0);

  EXPECT_FALSE(b.Popup()->activeSelf());
  EXPECT_EQ(s.Played("contents_day_bonus_get"), 1);
  ASSERT_TRUE(s.h.StepUntil([&] { return !b.Picture()->activeSelf(); }, 1.0f));  // landed
  EXPECT_TRUE(pic->IsChildOf(b.Popup()->transform()));
  EXPECT_FALSE(b.Component()->_backParticle);
  EXPECT_EQ(r.callbacks, 0) << "the squash on the destination comes first";
  ASSERT_TRUE(s.h.StepUntil([&] { return r.callbacks == 1; }, 0.5f));
  EXPECT_TRUE(b.Collected(0));
  s.h.Advance(1.0f);
  EXPECT_EQ(r.callbacks, 1);
  EXPECT_FALSE(s.h.log().ContainsAt(engine::LogLevel::Error, ""));
}

// The last day: days 1-6 shown collected, day 7 is the new cell; that day is
// counted once, and no day after it; the board opened again read-only shows
// all seven collected and no highlight left from the reward.
TEST(Lobby_Attendence, LastDayAndADayAlreadyShown) {
  LobbyStage s;
  engine::PlayerPrefs::SetInt("qv_attendence_count", 6);
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  Reward r(s);
  ASSERT_EQ(r.Open(), 7);
  EXPECT_EQ(r.b.CollectedDays(), FirstDays(6));
  EXPECT_EQ(GameData::Instance()->GetAttendenceItemState(6), 1);
  ASSERT_TRUE(s.h.StepUntil([&] { return r.callbacks == 1; }, 10.0f));
  EXPECT_EQ(r.b.CollectedDays(), FirstDays(7));
  EXPECT_EQ(r.Open(), 0) << "a day already counted";
  scene->AllTouchEnable(true);

  r.b.TapAttendence();
  s.h.Advance(0.6f);
  EXPECT_EQ(r.b.CollectedDays(), FirstDays(7));
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(r.b.Highlighted(i)) << i;
  EXPECT_FALSE(r.b.Picture()->activeSelf());
  r.b.TapClose();
  s.h.Advance(0.6f);
  EXPECT_TRUE(scene->IsTouchableAll());
  EXPECT_EQ(r.callbacks, 1);
}

// A reward picture missing from the atlas shows nothing, and the sequence still lands.
TEST(Lobby_Attendence, MissingPictureStillLands) {
  LobbyStage s;
  ASSERT_NE(s.Load(), nullptr);
  Reward r(s);
  r.b.Cell(0)->transform()->Find("Item")->gameObject()->GetComponent<engine::SpriteRenderer>()->SetSprite(nullptr);
  ASSERT_EQ(r.Open(), 1);
  ASSERT_TRUE(s.h.StepUntil([&] { return r.b.Picture()->activeSelf(); }, 4.0f));
  EXPECT_EQ(r.b.Picture()->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
  EXPECT_TRUE(s.h.StepUntil([&] { return r.callbacks == 1; }, 10.0f));
}

// Mid-flight, the popup destroyed or the lobby left: no callback, no crash, and
// the picture in flight goes with the popup.
TEST(Lobby_Attendence, LosingThePopupOrTheSceneMidFlightDropsTheSequence) {
  for (bool leaveScene : {false, true}) {
    SCOPED_TRACE(leaveScene ? "scene left" : "popup destroyed");
    LobbyStage s;
    ASSERT_NE(s.Load(), nullptr);
    Reward r(s);
    ASSERT_EQ(r.Open(), 1);
    ASSERT_TRUE(s.h.StepUntil([&] { return !r.b.Popup()->activeSelf(); }, 10.0f));  // the flight starts
    s.h.Advance(0.2f);
    engine::Ref<engine::GameObject> picture(r.b.Picture());
    ASSERT_FALSE(picture->transform()->IsChildOf(r.b.Popup()->transform()));
    if (leaveScene) {
      ASSERT_TRUE(s.h.LoadScene("3.Home"));
    } else {
      engine::Destroy(r.b.Popup());
    }
    s.h.Advance(2.0f);
    EXPECT_EQ(r.callbacks, 0);
    EXPECT_FALSE(picture) << "the picture in flight is removed";
  }
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Lobby::Test
