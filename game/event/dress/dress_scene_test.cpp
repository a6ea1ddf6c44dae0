// The dressing room played on its shipped scene "8.QV_Dress": stepped clock,
// scripted drags from the bar stickers onto the princess.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/slot.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/event/dress/dress_scene.h"
#include "game/event/dress/dress_scene_stage_0.h"
#include "game/event/dress/dress_scene_stage_1.h"
#include "game/event/dress/dress_scene_stage_2.h"
#include "game/event/register_event.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "game/frame/sticker_bar/sticker_bar.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/salon/common/register_minigame.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Dress {
namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBarParent;

// The same type registrations as the scene needs, module types before the frame, minigame and
// event types. The analytics start delay is 0, so WaitForStart in DressRoom has little to wait
// for.
engine::HarnessConfig DressConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    Game::Quilvara::Scripts::RegisterMiniGameTypes(e);
    Game::Quilvara::Scripts::RegisterEventTypes(e);
  };
  // Nothing listens on the discard port; the interstitial policy waits long.
  c.settings = {"server.base_url=http://127.0.0.1:9", "plugin.interstitial_seconds=1000",
                "analytics.start_delay_ms=0"};
  return c;
}

// World to screen pixels of the scene's camera (orthographic 3.6, 1280 x 720).
engine::Vector2 Screen(engine::Vector3 w) { return {640.0f + w.x * 100.0f, 360.0f + w.y * 100.0f}; }

// A missing skeleton, slot or attachment all give "", so an expected "" means that nothing is
// shown there.
std::string SlotOf(engine::SkeletonAnimation* spine, const std::string& slot) {
  const auto* s = spine && spine->Skeleton() ? spine->Skeleton()->FindSlot(slot) : nullptr;
  return s && s->attachment() ? s->attachment()->name : std::string();
}

// Holds one engine with the dressing room loaded and the helpers to play it by touch. The harness
// is a member, so it is up before the constructor's body fills GameData.
struct DressRoom {
  engine::Harness h{DressConfig()};

  explicit DressRoom(const std::string& from = "", std::function<void()> before = {}) {
    // An empty name leaves moveSceneFrom at its starting value, which the ending tests treat as
    // coming from the lobby.
    if (!from.empty()) GameData::Instance()->moveSceneFrom = from;
    // Every item is bought: a drag of any sticker picks it.
    for (const char* kind : {"DressTop", "DressBottom", "DressDress", "AccessoriesHair", "AccessoriesEarring",
                             "AccessoriesNecklace", "DressItem", "DressWing", "DressShose"})
      for (int category = 0; category < 3; ++category)
        for (int i = 0; i <= 9; ++i) GameData::Instance()->BuyItem(kind, category, i);
    // Runs after the purchases and before the load, for state that the stages read in Init, such
    // as the reward bars.
    if (before) before();
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    // ASSERT_TRUE returns from the function and cannot be used in a constructor, so a failed load
    // is reported here and the test goes on.
    EXPECT_TRUE(h.LoadScene("8.QV_Dress"));
  }

  DressScene* Scene() { return h.Find("Scene")->GetComponent<DressScene>(); }
  template <class T>
  T* Stage(int i) {
    return Scene()->stages[static_cast<size_t>(i)]->GetComponent<T>();
  }
  DressScene_Stage_0* Clothes() { return Stage<DressScene_Stage_0>(0); }
  DressScene_Stage_1* Accessories() { return Stage<DressScene_Stage_1>(1); }
  DressScene_Stage_2* Finish() { return Stage<DressScene_Stage_2>(2); }
  DressStage::Character* Princess() { return Clothes()->character.Get(); }
  std::string Body(const std::string& slot) { return SlotOf(Princess()->spineBody.Get(), slot); }
  std::string Arm(const std::string& slot) { return SlotOf(Princess()->spineArm.Get(), slot); }

  // Looks below the given stage only. What was hung on the princess is no longer found here;
  // DressCollider searches her instead.
  engine::GameObject* StageObj(int stage, const std::string& path) {
    engine::Transform* t = Scene()->stages[static_cast<size_t>(stage)]->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  engine::Vector3 At(int stage, const std::string& path) {
    engine::GameObject* go = StageObj(stage, path);
    EXPECT_TRUE(go) << path;
    return go ? go->transform()->position() : engine::Vector3{};
  }
  // Until the stage's check box has come in (the bar is in by then).
  void WaitForBar(int stage) {
    // The box comes in from below, so passing y = -3 marks its arrival; the 0.8 seconds after it
    // let it settle. The ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(h.StepUntil([&] { return At(stage, "CheckRoot/CheckBox").y > -3.0f; }, 30.0f));
    h.Advance(0.8f);
  }
  void SelectCategory(int stage, int i) {
    h.Tap(Screen(At(stage, "StickerBarParent/Button_" + std::to_string(i))));
    // The old bar goes, the new one comes in and peeks once.
    h.Advance(4.0f);
  }
  // Each set holds five stickers: category 1, index 3 is "Bar_1/Set0/Sticker_3", and index 7 would
  // be "Set1/Sticker_2".
  std::string StickerPath(int category, int index) {
    return "StickerBarParent/Bar_" + std::to_string(category) + "/Set" + std::to_string(index < 5 ? 0 : 1) +
           "/Sticker_" + std::to_string(index < 5 ? index : index - 5);
  }
  // Picks the sticker, carries it to `to` and lifts; waits for the put-on.
  void Drag(int stage, const std::string& sticker, engine::Vector3 to) {
    // The place is read before the press, while the sticker still rests in its bar.
    const engine::Vector2 from = Screen(At(stage, sticker));
    h.Press(from);
    h.Step();
    // The first 150 pixels, 1.5 world units, go straight left to pull the sticker out of the bar.
    // The false keeps the finger down, since Release lifts it later.
    h.Drag(from, {from.x - 150.0f, from.y}, 0.2f, false);
    h.Advance(0.5f);
    h.Drag({from.x - 150.0f, from.y}, Screen(to), 0.4f, false);
    h.Release(Screen(to));
    // Long enough for the jump and its landing callback, so the slots can be checked right after
    // Drag returns.
    h.Advance(1.2f);
  }
  // Read anew for each drop, because the box rides on the princess and moves when she does.
  engine::Vector3 DressCollider() {
    engine::Transform* t = Princess()->transform()->Find(DressStage::kDressBoxCollider);
    EXPECT_TRUE(t);
    return t ? t->position() : engine::Vector3{};
  }
  void TapCheckBox(int stage) {
    h.Tap(Screen(At(stage, "CheckRoot/CheckBox/Button")));
  }
  // Ends stage `stage` by its check box and waits for the next one.
  void NextStage(int stage) {
    WaitForBar(stage);
    TapCheckBox(stage);
    // Waits on currentStage, which has to be exactly one higher. A caller can tap with no drop
    // made, as the box works without any item put on.
    ASSERT_TRUE(h.StepUntil([&] { return Scene()->currentStage == stage + 1; }, 20.0f));
  }
  std::vector<std::string> Complaints() { return h.Complaints(); }
  bool LogHas(const std::string& part) {
    for (const engine::LogRecord& r : h.log().Records())
      if (r.text.find(part) != std::string::npos) return true;
    return false;
  }
  bool Analytics(const std::string& name) { return h.HasEvent(name); }
};

// Drops a top, a bottom and a dress over one another, so each step also shows what the new piece
// removes from the one before.
TEST(Dress_Clothes, PajamasFirstThenTopBottomAndDressReplaceThem) {
  DressRoom t;
  EXPECT_EQ(GameData::Instance()->aniPrefix, "game03_dress/");
  EXPECT_EQ(t.Body("pajamas_top_0"), "pajamas_top_0");
  EXPECT_EQ(t.Body("pajamas_bottom_0"), "pajamas_bottom_0");
  // The stage's objects travel on the princess.
  EXPECT_TRUE(t.Princess()->transform()->Find("Dress_phase"));
  EXPECT_TRUE(t.Princess()->transform()->Find("DressBoxCollider"));
  t.WaitForBar(0);
  // Planted by hand so that the first drop can be seen to clear them.
  GameData::Instance()->isHairAcc = true;
  GameData::Instance()->handItem = "item_free_0";

  t.Drag(0, t.StickerPath(0, 1), t.DressCollider());
  // Sticker 1 is "top_free_1"; the "-0" piece goes on the body and "-6" on the arm skeleton. Only
  // the pajama top goes, and the pajama bottom stays until a bottom or a dress replaces it.
  EXPECT_EQ(t.Body("top"), "top_free_1-0");
  EXPECT_EQ(t.Body("pajamas_top_0"), "");
  EXPECT_EQ(t.Arm("top_arm_r_1_back"), "top_free_1-6");
  EXPECT_EQ(t.Body("pajamas_bottom_0"), "pajamas_bottom_0");
  EXPECT_EQ(t.Clothes()->_checkPoint[0], 1);
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  EXPECT_FALSE(GameData::Instance()->isHairAcc);
  EXPECT_EQ(GameData::Instance()->handItem, "");
  // The proxy waits off screen at x = -12 after a put-on.
  EXPECT_FLOAT_EQ(t.At(0, "SelectItem").x, -12.0f);

  t.SelectCategory(0, 1);
  t.Drag(0, t.StickerPath(1, 3), t.DressCollider());
  // Sticker 3 is the first paid one, so its name ends in "pay_0".
  EXPECT_EQ(t.Body("bottom"), "bottom_pay_0-0");
  EXPECT_EQ(t.Body("bottom_leg_l_1"), "bottom_pay_0-1");
  EXPECT_EQ(t.Body("pajamas_bottom_0"), "");
  EXPECT_EQ(t.Clothes()->_checkPoint[1], 1);

  t.SelectCategory(0, 2);
  t.Drag(0, t.StickerPath(2, 3), t.DressCollider());
  EXPECT_EQ(t.Body("top"), "dress_pay_0-0");
  EXPECT_EQ(t.Arm("top_arm_r_1_back"), "dress_pay_0-6");
  // A dress fills the bottom slot too, with its "-7" piece, and empties the leg slot that the
  // bottom had used.
  EXPECT_EQ(t.Body("bottom"), "dress_pay_0-7");
  EXPECT_EQ(t.Body("bottom_leg_l_1"), "");
  EXPECT_FALSE(t.Princess()->isLongDress);

  // A miss: back to the bar, nothing counted or changed.
  t.Drag(0, t.StickerPath(2, 1), {-5.5f, -2.5f, 0});
  // The drop at (-5.5, -2.5) is pixel (90, 110), near the lower left corner and away from the
  // princess. The count stays at the 1 of the dress before it.
  EXPECT_EQ(t.Clothes()->_checkPoint[2], 1);
  EXPECT_EQ(t.Body("top"), "dress_pay_0-0");
  EXPECT_TRUE(t.StageObj(0, t.StickerPath(2, 1))->activeSelf());
  // The message after << is built only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The put-on tables, by kind and index, with the item name the atlas gives.
TEST(Dress_Clothes, PutOnTablesFillTheirSlots) {
  // One row of the table: the slots to look at on the body and the arm with the attachment each
  // must hold, "" for an empty one, and the long-dress flag.
  struct Case {
    int index;
    std::vector<std::pair<std::string, std::string>> body, arm;
    bool longDress;
  };
  // Builds the name as the atlas has it, for example "dress_pay_0" for index 3.
  auto d = [](int i) { return "dress_" + DressStage::Character::ItemName(i); };
  const std::vector<Case> cases = {
      {0, {{"top", d(0) + "-0"}, {"top_arm_r_2", ""}, {"bottom", d(0) + "-1"}}, {{"top_arm_r_1", ""}}, false},
      {2, {{"top_arm_r_2", d(2) + "-2"}, {"bottom", d(2) + "-5"}},
       {{"top_arm_r_1", d(2) + "-4"}, {"top_arm_l_1", d(2) + "-3"}, {"top_arm_r_1_back", ""}}, false},
      {3, {{"top_arm_l_2", d(3) + "-1"}, {"bottom", d(3) + "-7"}},
       {{"top_arm_r_1", d(3) + "-4"}, {"top_arm_r_1_back", d(3) + "-6"}, {"top_arm_l_1_back", d(3) + "-5"}}, false},
      {7, {{"top_arm_r_2_back", d(7) + "-4"}, {"top_arm_l_2_back", d(7) + "-3"}, {"bottom", d(7) + "-5"},
           {"pajamas_bottom_1", "pajamas_bottom_1"}}, {{"top_arm_r_1", ""}}, true},
      {9, {{"top", "dress_reward_0"}, {"top_arm_r_2", "dress_reward_2"}, {"bottom", "dress_reward_3"},
           {"bottom_back", "dress_reward_4"}, {"dress_reward_5", "dress_reward_5"}}, {}, true},
  };
  DressRoom t;
  DressScene_Stage_0* stage = t.Clothes();
  // The cases run on one princess without a reset, so they also show that old pieces go:
  // "top_arm_r_1" holds a piece after case 3 and must be empty after case 7.
  for (const Case& c : cases) {
    stage->PutOnDress(c.index, d(c.index));
    for (const auto& [slot, want] : c.body) EXPECT_EQ(t.Body(slot), want) << c.index << " " << slot;
    for (const auto& [slot, want] : c.arm) EXPECT_EQ(t.Arm(slot), want) << c.index << " " << slot;
    EXPECT_EQ(t.Princess()->isLongDress, c.longDress) << c.index;
  }
  // A bottom over the reward dress keeps its piece and its top.
  stage->PutOnBottom(6, "bottom_pay_3");
  EXPECT_EQ(t.Body("dress_reward_5"), "dress_reward_5");
  EXPECT_EQ(t.Body("top"), "dress_reward_0");
  EXPECT_EQ(t.Body("bottom_back"), "bottom_pay_3-1");
  // The new bottom ends the long dress even though the reward dress's top is still on.
  EXPECT_FALSE(t.Princess()->isLongDress);
  // A top after a long dress of this visit keeps the flag ...
  stage->PutOnDress(5, "dress_pay_2");
  stage->PutOnTop(3, "top_pay_0");
  // The dress set _isBottomDress, so the top does not touch the flag.
  EXPECT_TRUE(t.Princess()->isLongDress);
  EXPECT_EQ(t.Arm("top_arm_r_1"), "");
  EXPECT_EQ(t.Arm("top_arm_l_1"), "top_pay_0-3");
  // ... and one before any bottom or dress clears it.
  DressRoom fresh;
  // This needs a new room: in the first one bottoms and dresses have gone on, and _isBottomDress
  // keeps that for the visit. The flag is set by hand to show the top clearing it.
  fresh.Princess()->isLongDress = true;
  fresh.Clothes()->PutOnTop(6, "top_pay_3");
  EXPECT_FALSE(fresh.Princess()->isLongDress);
  EXPECT_EQ(fresh.Body("top_arm_r_2_back"), "top_pay_3-4");
}

// Reward states count from 0, so the seventh is index 6. The state must be set before the scene
// loads, as the bar is chosen when the stage starts.
TEST(Dress_Clothes, RewardDressBarOnlyOnceTheSeventhRewardIsEarned) {
  for (const int state : {0, 1}) {
    DressRoom t("", [state] { GameData::Instance()->SetAttendenceItemState(6, state); });
    StickerBarParent* bar = t.Clothes()->stickerBar.Get();
    const bool reward = bar->stickerBar[2]->gameObject()->name() == "StickerBar_Reward_Dress";
    EXPECT_EQ(reward, state > 0);
    if (reward) {
      EXPECT_EQ(bar->stickerBar[2]->rewardIdx, 6);
    }
  }
}

// Follows the first change of stage: which switch comes after each stage, the hearts paid, and
// what stays on the princess for the close-up.
TEST(Dress_Scene, ClothesThenWhiteFadeToAccessoriesWithHeartsFromTheLobby) {
  DressRoom t;
  GameData::Instance()->SetHeart(10);
  EXPECT_EQ(t.Scene()->SwitchAfter(0), DressScene::StageSwitch::WhiteFade);
  EXPECT_EQ(t.Scene()->SwitchAfter(1), DressScene::StageSwitch::WhiteFadeWithAd);
  t.WaitForBar(0);
  // Written straight into the stage in place of seven drags; the hearts at the end, 10 to 18, come
  // from these counts.
  t.Clothes()->_checkPoint = {2, 3, 2};
  t.TapCheckBox(0);
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Scene()->currentStage == 1; }, 20.0f));
  EXPECT_EQ(GameData::Instance()->Heart(), 18);
  EXPECT_FALSE(t.Clothes()->gameObject()->activeSelf());
  // The close-up; the dress box still rides on the princess.
  EXPECT_NEAR(t.Princess()->transform()->localScale().x, 1.0f, 1e-4);
  EXPECT_TRUE(t.Princess()->transform()->Find("DressBoxCollider"));
}

// Puts on a two-piece pair, then a one-piece pair, a hair accessory and a necklace in one visit,
// so the order of drops also tests what is kept and what is cleared.
TEST(Dress_Accessories, EarringsNecklaceAndHairAccessory) {
  DressRoom t;
  t.NextStage(0);
  t.WaitForBar(1);
  // This box is found under the stage, not on the princess. It is read after the bar has come in
  // and used for all the drops.
  const engine::Vector3 head = t.At(1, "AccessoriesBoxCollider");
  GameData::Instance()->handItem = "item_free_1";

  t.SelectCategory(1, 1);
  t.Drag(1, t.StickerPath(1, 2), head);
  // Sticker 2 is the pair with two pieces per ear, so all four slots are filled.
  EXPECT_EQ(t.Body("earring_r"), "earring_free_2_r-1");
  EXPECT_EQ(t.Body("earring_l"), "earring_free_2_l-1");
  EXPECT_EQ(t.Body("earring_free_2_r-2"), "earring_free_2_r-2");
  EXPECT_EQ(t.Body("earring_free_2_l-2"), "earring_free_2_l-2");
  // An earring drop clears the hand item planted above.
  EXPECT_EQ(GameData::Instance()->handItem, "");
  EXPECT_FLOAT_EQ(t.At(1, "SelectItem").x, -20.0f);
  // The right earring shows mirrored.
  EXPECT_LT(t.StageObj(1, "SelectItem/EarringR")->transform()->localScale().x, 0.0f);

  t.Drag(1, t.StickerPath(1, 1), head);
  EXPECT_EQ(t.Body("earring_r"), "earring_free_1_r");
  // The one-piece pair has to empty the extra slots that the pair before it filled.
  EXPECT_EQ(t.Body("earring_free_2_r-2"), "");
  EXPECT_EQ(t.Body("earring_free_2_l-2"), "");
  EXPECT_EQ(t.Accessories()->_checkPoint[1], 2);

  t.SelectCategory(1, 0);
  t.Drag(1, t.StickerPath(0, 4), head);
  engine::SkeletonAnimation* acc = t.Princess()->spineHairAcc.Get();
  EXPECT_TRUE(acc->gameObject()->activeSelf());
  // Sticker 4 is the second paid item, and the skin has only the short name "pay_1".
  EXPECT_EQ(acc->Skeleton()->skin()->name(), "pay_1");
  // The skeleton's first child shows for accessory 0 only.
  EXPECT_FALSE(acc->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(GameData::Instance()->isHairAcc);
  // Accessory 0 shows the skeleton's first child.
  t.Accessories()->PutOnHairAcc(0);
  EXPECT_TRUE(acc->transform()->GetChild(0)->gameObject()->activeSelf());

  // A necklace after a hair accessory of this visit keeps the flag.
  t.SelectCategory(1, 2);
  t.Drag(1, t.StickerPath(2, 1), head);
  EXPECT_EQ(t.Body("necklace"), "necklace_free_1");
  EXPECT_TRUE(GameData::Instance()->isHairAcc);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// Plays the last stage with one hand item, one pair of wings and two pairs of shoes, after passing
// the first two stages without a drop.
TEST(Dress_Finish, HandItemWingsShoesAndTheSkirtFade) {
  DressRoom t;
  t.NextStage(0);
  t.NextStage(1);
  t.WaitForBar(2);
  DressScene_Stage_2* stage = t.Finish();
  // The last stage sets her to the left at its own kPlace.
  EXPECT_NEAR(t.Princess()->transform()->localPosition().x, -1.45f, 1e-4);

  t.Drag(2, t.StickerPath(0, 1), t.DressCollider());
  EXPECT_EQ(t.Arm("item"), "item_free_1");
  // The arm's own hand slot is emptied when the item goes into "item".
  EXPECT_EQ(t.Arm("pri_hand_r"), "");
  EXPECT_EQ(GameData::Instance()->handItem, "item_free_1");
  EXPECT_FLOAT_EQ(t.At(2, "SelectItem").x, -12.0f);

  t.SelectCategory(2, 1);
  t.Drag(2, t.StickerPath(1, 3), t.DressCollider());
  engine::SkeletonAnimation* wing = t.Princess()->spineWing.Get();
  EXPECT_TRUE(wing->gameObject()->activeSelf());
  // Sticker 3 gives the wing skin "pay_0", since the cut also removes the "wing" part.
  EXPECT_EQ(wing->Skeleton()->skin()->name(), "pay_0");
  // A wing drop keeps the hand item of this visit.
  EXPECT_EQ(GameData::Instance()->handItem, "item_free_1");

  // Shoes with a long dress on: the skirt fades while the category is open.
  t.Princess()->isLongDress = true;
  t.SelectCategory(2, 2);
  // SelectCategory has waited 4 seconds by now, longer than the 1 second fade, so the alpha has
  // reached kFadedAlpha.
  EXPECT_NEAR(t.Princess()->spineBody->Skeleton()->FindSlot("bottom")->color.a, 0.4f, 1e-3);
  EXPECT_NEAR(t.Princess()->spineBody->Skeleton()->FindSlot("bottom_back")->color.a, 0.4f, 1e-3);
  t.Drag(2, t.StickerPath(2, 2), t.DressCollider());
  // Shoes 2 fill two slots per foot and shoes 1 only one, so the second drop must leave
  // "shose_l_2" empty.
  EXPECT_EQ(t.Body("shose_l_1"), "shose_free_2_l-1");
  EXPECT_EQ(t.Body("shose_r_2"), "shose_free_2_r-2");
  EXPECT_EQ(t.Body("pajamas_shose_l"), "");
  t.Drag(2, t.StickerPath(2, 1), t.DressCollider());
  EXPECT_EQ(t.Body("shose_l_1"), "shose_free_1_l");
  EXPECT_EQ(t.Body("shose_l_2"), "");
  t.SelectCategory(2, 0);
  // Leaving the shoes category brings the skirt back to full.
  EXPECT_NEAR(t.Princess()->spineBody->Skeleton()->FindSlot("bottom")->color.a, 1.0f, 1e-3);
  EXPECT_EQ(stage->_checkPoint[0], 1);
  // Both pairs of shoes count in category 2, the second drop as well as the first.
  EXPECT_EQ(stage->_checkPoint[2], 2);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

TEST(Dress_Ending, FromTheLobbyThePopupAndTheCheerThenTheLobby) {
  DressRoom t;
  // Set before the first stage ends. The first two stages are passed without drops, so the 8
  // hearts gained by the end come from the last stage alone.
  GameData::Instance()->SetHeart(10);
  t.NextStage(0);
  t.NextStage(1);
  t.WaitForBar(2);
  t.Finish()->_checkPoint = {2, 2, 2};
  t.TapCheckBox(2);
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Finish()->tuffalooPopup->gameObject()->activeSelf(); }, 30.0f));
  EXPECT_TRUE(t.Analytics("Clothes_Ending") || t.LogHas("Clothes_Ending"));
  EXPECT_EQ(GameData::Instance()->Heart(), 18);
  // The ending moves her from x = -1.45 to the middle.
  EXPECT_NEAR(t.Princess()->transform()->position().x, 0.0f, 1e-3);
  ASSERT_TRUE(t.h.StepUntil([&] { return t.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 40.0f));
}

// Inside the chain: no hearts and no popup; the party's companion speaks first.
TEST(Dress_Ending, InsideTheChainBackToTheMainScene) {
  // Both chains run the same steps, and only the party is expected to have the voice line.
  for (const std::string from : {"12.QV_Party", "11.QV_AfternoonTea"}) {
    DressRoom t(from);
    GameData::Instance()->SetHeart(10);
    t.NextStage(0);
    t.NextStage(1);
    t.WaitForBar(2);
    t.Finish()->_checkPoint = {2, 2, 2};
    t.TapCheckBox(2);
    bool popup = false;
    bool talked = false;
    // Held as a Ref because the popup's object goes away with the scene; the step check below
    // tests it before each use.
    const engine::Ref<engine::GameObject> thanks(t.Finish()->tuffalooPopup->gameObject());
    auto* sound = Pavix::Module::Sound::SoundManager::Instance()->Extension();
    ASSERT_TRUE(t.h.StepUntil([&] {
      // Both flags stay set once seen. The voice line is over and the popup might be gone when the
      // wait ends, so a single look afterwards could miss them.
      popup = popup || (thanks && thanks->activeSelf());
      talked = talked || sound->IsPlaying("narr_princess_68");
      // The main scene, or its load tried where the assets have none.
      return t.h.engine().scenes().activeSceneName() == from || t.LogHas("scene \"" + from + "\"");
    }, 40.0f)) << from;
    EXPECT_FALSE(popup);
    // The same counts as in the lobby test pay nothing inside a chain, so the hearts stay at 10.
    EXPECT_EQ(GameData::Instance()->Heart(), 10);
    EXPECT_EQ(talked, from == "12.QV_Party") << from;
  }
}

// The back name depends on the scene she came from, so each case loads its own room with
// moveSceneFrom set before the load.
TEST(Dress_Scene, BackNamesFollowWhereTheSceneWasEntered) {
  struct Case {
    std::string from, back;
  };
  for (const Case& c : {Case{"5.QV_Lobby", "Dress_Back"}, Case{"12.QV_Party", "Party_Back"},
                        Case{"11.QV_AfternoonTea", "Tea_Back"}}) {
    DressRoom t(c.from);
    EXPECT_EQ(t.Scene()->BackName(), c.back);
    t.Scene()->OnBackButton();
    t.h.Step();
    // The button's event is the name with a fixed prefix, for example "contents_click_Party_Back"
    // from the party.
    EXPECT_TRUE(t.Analytics("contents_click_" + c.back)) << c.back;
  }
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Dress
