// Entering a content from the lobby: the press zoom and the tap rule, the
// centring and zoom of the entry, the move to the content's scene and the
// princess handed over by target, the content click; the lobby's start with and
// without a parked princess; the back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/skeleton.h"
#include "engine/storage/player_prefs.h"
#include "game/frame/slot_snapshot.h"
#include "scenes/lobby/lobby_test_support.h"

namespace Game::Quilvara::Scripts::Lobby::Test {
namespace {

using Tavoli::Quilvara::Scripts::Common::SlotSnapshot;
using Princess = Tavoli::Quilvara::Scripts::Common::Character::Character;

std::string Shows(const engine::Ref<engine::SkeletonAnimation>& spine, const char* slot) {
  return spine->Skeleton()->FindSlot(slot)->attachmentName();
}
std::string Playing(const engine::SkeletonAnimation* spine) {
  auto entry = spine->AnimationState()->GetCurrent(0);
  return entry ? entry->AnimationName() : "";
}
engine::Transform* GameDataTransform() { return GameData::Instance()->transform(); }
Princess* LobbyPrincess(LobbyStage& s) {
  engine::GameObject* go = s.h.Find("Root/CharacterRoot/Character");
  return go ? go->GetComponent<Princess>() : nullptr;
}

enum class Handling { ParkWithLook, ParkHidden, Drop };

struct EntryCase {
  const char* button;
  const char* scene;
  Handling handling;
  const char* click;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.button; }

class Lobby_Entry : public ::testing::TestWithParam<EntryCase> {};

// A tap on each content: the map centres the button as far as M allows, lifts
// and zooms in; then MoveScene to the button's scene, the princess handled by
// target (parked with her look saved; parked and hidden; left to the lobby
// with the saved look, hair accessory and hand item dropped), the click logged.
TEST_P(Lobby_Entry, MovesToTheContentAndHandsThePrincessOver) {
  const EntryCase& c = GetParam();
  LobbyStage s;
  engine::PlayerPrefs::SetInt("qv_content_open_AfternoonTea", 1);
  engine::PlayerPrefs::SetInt("qv_content_open_Party", 1);
  GameData& gd = *GameData::Instance();
  gd.isHairAcc = true;
  gd.handItem = "item_free_1";
  const std::vector<SlotSnapshot> marker{{"marker", "kept", engine::Color::White()}};
  gd.originBodySlots = gd.originArmSlots = gd.originEyeSlots = marker;
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  Princess* princess = LobbyPrincess(s);
  ASSERT_NE(princess, nullptr);
  LobbyContentButton* button = s.Button(c.button);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->open);
  s.ShowButton(c.button);

  s.TapButton(c.button);
  EXPECT_TRUE(scene->IsEntering());
  EXPECT_FALSE(scene->IsTouchableAll());
  EXPECT_FALSE(scene->backButton->enabled());
  EXPECT_FALSE(scene->cameraButton->enabled());
  s.h.Advance(0.55f);
  const float m = scene->MovableDistance();
  const engine::Vector3 at = button->transform()->localPosition();
  EXPECT_NEAR(s.RootX(), std::clamp(-at.x, -m, m), 1e-4f) << "centred as far as the range allows";
  ASSERT_TRUE(s.h.StepUntil([&] { return scene->IsMoving(); }, 1.0f));
  EXPECT_NEAR(s.Root()->localPosition().y, at.y * -0.2f, 1e-4f);
  EXPECT_NEAR(engine::Camera::main()->orthographicSize(), 0.9f * 3.6f, 1e-4f);

  // The hand-over ran in the same call as MoveScene.
  EXPECT_EQ(gd.preScene, "5.QV_Lobby");
  EXPECT_EQ(Playing(princess->spineBody.Get()), "<empty>");
  EXPECT_EQ(Playing(scene->_tuffaloo.Get()), "<empty>");
  switch (c.handling) {
    case Handling::ParkWithLook:
      EXPECT_EQ(princess->transform()->parent(), GameDataTransform());
      EXPECT_TRUE(princess->gameObject()->activeSelf());
      EXPECT_EQ(gd.originArmSlots.size(), princess->spineArm->Skeleton()->Slots().size());
      EXPECT_NE(std::find(gd.originArmSlots.begin(), gd.originArmSlots.end(),
                          SlotSnapshot{"item", "item_free_1", engine::Color::White()}),
                gd.originArmSlots.end());
      EXPECT_EQ(gd.originBodySlots.size(), princess->spineBody->Skeleton()->Slots().size());
      EXPECT_EQ(gd.originEyeSlots.size(), princess->spineEye->Skeleton()->Slots().size());
      EXPECT_EQ(gd.handItem, "item_free_1");
      break;
    case Handling::ParkHidden:
      EXPECT_EQ(princess->transform()->parent(), GameDataTransform());
      EXPECT_FALSE(princess->gameObject()->activeSelf());
      EXPECT_EQ(gd.originBodySlots, marker) << "the saved look is left alone";
      EXPECT_TRUE(gd.isHairAcc);
      break;
    case Handling::Drop:
      EXPECT_EQ(LobbyPrincess(s), princess) << "she stays with the lobby";
      EXPECT_TRUE(gd.originBodySlots.empty());
      EXPECT_TRUE(gd.originArmSlots.empty());
      EXPECT_TRUE(gd.originEyeSlots.empty());
      EXPECT_FALSE(gd.isHairAcc);
      EXPECT_EQ(gd.handItem, "");
      EXPECT_EQ(Shows(princess->spineArm, "item"), "item_free_1") << "the princess on screen keeps her look";
      break;
  }
  const std::vector<std::string> events = s.Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), std::string("contents_click_") + c.click), 1);
  EXPECT_TRUE(s.h.StepUntil([&] { return s.h.log().Contains(std::string("LoadSceneAsync : ") + c.scene); }, 3.0f));
}

INSTANTIATE_TEST_SUITE_P(
    EveryContent, Lobby_Entry,
    ::testing::Values(EntryCase{"Hair", "6.QV_Hair", Handling::ParkWithLook, "Hair"},
                      EntryCase{"Makeup", "7.QV_Makeup", Handling::ParkWithLook, "Make_up"},
                      EntryCase{"Dress", "8.QV_Dress", Handling::ParkWithLook, "Dress"},
                      EntryCase{"Nail", "9.QV_Nail", Handling::ParkHidden, "Nail"},
                      EntryCase{"Spa", "10.QV_Spa", Handling::ParkHidden, "Spa"},
                      EntryCase{"AfternoonTea", "11.QV_AfternoonTea_OP", Handling::Drop, "Tea"},
                      EntryCase{"Party", "12.QV_Party_OP", Handling::Drop, "Party"}),
    [](const auto& info) { return std::string(info.param.button); });

// The parked princess outlives the lobby: in the hair salon she waits under
// GameData, still the lobby's princess.
TEST(Lobby_EntryRoad, TheParkedPrincessReachesTheNextScene) {
  LobbyStage s;
  s.Load();
  Princess* princess = LobbyPrincess(s);
  ASSERT_NE(princess, nullptr);
  const engine::Ref<Princess> kept(princess);
  s.ShowButton("Hair");
  s.TapButton("Hair");
  ASSERT_TRUE(s.h.StepUntil([&] { return s.h.engine().scenes().activeSceneName() == "6.QV_Hair"; }, 6.0f));
  s.h.Step(2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->transform()->parent(), GameDataTransform());
  EXPECT_EQ(GameData::Instance()->_character.Get(), kept.Get());
}

// A button leading to a scene the lobby does not know still moves there, with
// no hand-over and no content click.
TEST(Lobby_EntryRoad, AnUnknownSceneIsEnteredWithoutAHandOver) {
  LobbyStage s;
  LobbyScene* scene = s.Load();
  s.Button("Dress")->sceneName = "Demo_Tweens";
  s.ShowButton("Dress");
  s.TapButton("Dress");
  ASSERT_TRUE(s.h.StepUntil([&] { return scene->IsMoving(); }, 2.0f));
  EXPECT_NE(LobbyPrincess(s), nullptr) << "the princess stays on the map";
  for (const std::string& e : s.Events()) EXPECT_FALSE(e.starts_with("contents_click_")) << e;
  EXPECT_TRUE(s.h.StepUntil([&] { return s.h.engine().scenes().activeSceneName() == "Demo_Tweens"; }, 4.0f));
}

struct TapCase {
  const char* name;
  const char* button;
  float dragUnits;  // how far the finger moves between press and release
  bool zoomed;      // the button is at 1.1 just before the release
  bool enters;      // the release enters, buys or refuses
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class Lobby_Tap : public ::testing::TestWithParam<TapCase> {};

// An open button zooms on press until the press becomes a drag of 0.5 units
// (>= for the zoom); a release after at most 0.5 units enters (<= for the
// entry). A locked button never zooms, but its release still buys or refuses.
TEST_P(Lobby_Tap, PressZoomAndTapRule) {
  const TapCase& c = GetParam();
  LobbyStage s;
  LobbyScene* scene = s.Load();
  s.ShowButton(c.button);
  LobbyContentButton* button = s.Button(c.button);
  const engine::Vector2 at = s.Screen(button->transform()->position());
  s.h.Press(at);
  s.h.Advance(0.3f);
  s.h.MoveTo({at.x + 100.0f * c.dragUnits, at.y});
  EXPECT_NEAR(button->transform()->localScale().x, c.zoomed ? 1.1f : 1.0f, 1e-4f);
  EXPECT_EQ(s.Played("contents_select"), button->open ? 1 : 0);
  s.h.Release({at.x + 100.0f * c.dragUnits, at.y});
  EXPECT_EQ(scene->IsEntering(), c.enters);
  s.h.Advance(0.35f);  // an entry's squash of the button is over by then
  EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f) << "the zoom is undone at the release";
}

INSTANTIATE_TEST_SUITE_P(Cases, Lobby_Tap,
                         ::testing::Values(TapCase{"Tap", "Dress", 0.0f, true, true},
                                           TapCase{"SmallDrag", "Dress", 0.3f, true, true},
                                           TapCase{"DragOfExactlyHalfAUnit", "Dress", 0.5f, false, true},
                                           TapCase{"LongerDrag", "Dress", 0.6f, false, false},
                                           TapCase{"LockedButton", "Party", 0.0f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A release away from every button enters nothing and leaves the map alive.
TEST(Lobby_EntryRoad, AReleaseOffTheButtonsEntersNothing) {
  LobbyStage s;
  LobbyScene* scene = s.Load();
  s.h.Tap({640.0f, 180.0f});
  EXPECT_FALSE(scene->IsEntering());
  EXPECT_TRUE(scene->IsTouchableAll());
  s.h.Advance(1.5f);
  EXPECT_FALSE(scene->IsMoving());
}

// At its start the lobby resets the chain, makes a princess when none is
// parked and shows her on the map in its idle, skins the companion by race,
// plays its music and opens its analytics session.
TEST(Lobby_Start, WithoutAParkedPrincessOneIsMade) {
  LobbyStage s;
  GameData& gd = *GameData::Instance();
  gd.moveSceneFrom = "12.QV_Party";
  gd.customsSceneIdx = 2;
  gd.isCharacterChange = true;
  gd.selectRace = GameData::ERaceType::asian;
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(gd.moveSceneFrom, "5.QV_Lobby");
  EXPECT_EQ(gd.customsSceneIdx, 0);
  EXPECT_FALSE(gd.isCharacterChange);
  EXPECT_EQ(gd.aniPrefix, "04_contents_select/");

  Princess* princess = LobbyPrincess(s);
  ASSERT_NE(princess, nullptr);
  EXPECT_EQ(scene->_character.Get(), princess);
  EXPECT_EQ(gd._character.Get(), princess);
  EXPECT_EQ(princess->RaceType(), GameData::ERaceType::asian);
  EXPECT_TRUE(princess->gameObject()->activeInHierarchy());
  EXPECT_EQ(princess->transform()->localPosition(), (engine::Vector3{0.0f, 2.6f, 0.0f}));
  EXPECT_EQ(princess->transform()->localScale(), (engine::Vector3{0.23f, 0.23f, 1.0f}));
  EXPECT_EQ(princess->GetComponent<engine::SortingGroup>()->sortingOrder(), 6);
  EXPECT_FALSE(princess->spriteHairBand->gameObject()->activeSelf());
  EXPECT_EQ(Playing(princess->spineBody.Get()), "04_contents_select/idle_01");
  EXPECT_EQ(Shows(princess->spineBody, "princess_shadow"), "");
  EXPECT_TRUE(princess->isLongDress) << "the basic dress is long";
  EXPECT_EQ(Shows(princess->spineBody, "princess_shadow_nomal"), "");
  EXPECT_EQ(Shows(princess->spineBody, "princess_shadow_dress"), "princess_shadow_dress");

  EXPECT_EQ(scene->_tuffaloo->Skeleton()->skin()->name(), "flower");
  EXPECT_NE(scene->_heartEffect.Get(), nullptr);
  EXPECT_EQ(s.Played("bgm_contents"), 1);
  const std::vector<std::string> events = s.Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "session_start_Contents_Select"), events.end());
  EXPECT_FALSE(s.Button("Hair")->tag);
  EXPECT_TRUE(s.Button("Hair")->open);
  EXPECT_FALSE(s.Button("Party")->open);
  EXPECT_TRUE(s.Button("Party")->tag->activeSelf());
  EXPECT_EQ(s.Button("Party")->price(), 3);
  EXPECT_EQ(s.Button("AfternoonTea")->price(), 2);
}

// A parked princess (here one a content scene parked, not GameData's own) is
// taken under "CharacterRoot", shown again, and keeps her hair accessory and her
// hand item; with nothing in "bottom" she wears no long dress and casts the
// plain shadow.
TEST(Lobby_Start, TheParkedPrincessIsTakenBack) {
  LobbyStage s;
  GameData& gd = *GameData::Instance();
  engine::GameObject* tpl = engine::Resources::LoadTemplate("Prefabs/Character");
  engine::GameObject* parked = engine::Instantiate(tpl, GameDataTransform());
  parked->SetName("Character");
  Princess* princess = parked->GetComponent<Princess>();
  princess->Init(GameData::ERaceType::white, GameData::EBasicCostumeType::Dress, true);
  princess->isLongDress = true;
  princess->spineBody->Skeleton()->SetAttachment("bottom", "");
  parked->SetActive(false);
  gd.isHairAcc = true;
  gd.handItem = "item_free_1";
  const engine::Ref<Princess> kept(princess);

  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(kept);
  EXPECT_EQ(LobbyPrincess(s), kept.Get()) << "no new princess";
  EXPECT_EQ(gd._character.Get(), kept.Get());
  EXPECT_EQ(GameDataTransform()->Find("Character"), nullptr);
  EXPECT_TRUE(kept->gameObject()->activeSelf());
  EXPECT_TRUE(kept->spineHairAcc->gameObject()->activeSelf());
  EXPECT_EQ(Shows(kept->spineArm, "item"), "item_free_1");
  EXPECT_EQ(Shows(kept->spineArm, "pri_hand_r"), "");
  EXPECT_FALSE(kept->isLongDress);
  EXPECT_EQ(Shows(kept->spineBody, "princess_shadow_dress"), "");
  EXPECT_EQ(Shows(kept->spineBody, "princess_shadow_nomal"), "princess_shadow_nomal");
  EXPECT_EQ(Playing(kept->spineBody.Get()), "04_contents_select/idle_01");
}

// Back: the white fade to the home scene; the princess is not parked and ends
// with the lobby.
TEST(Lobby_Back, TheBackKeyLeavesForHomeWithoutThePrincess) {
  LobbyStage s;
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  s.h.Back();
  EXPECT_TRUE(scene->IsMoving());
  EXPECT_EQ(GameData::Instance()->preScene, "5.QV_Lobby");
  ASSERT_TRUE(s.h.StepUntil([&] { return s.h.engine().scenes().activeSceneName() == "3.Home"; }, 4.0f));
  s.h.Step(2);
  EXPECT_EQ(GameDataTransform()->Find("Character"), nullptr);
  EXPECT_FALSE(GameData::Instance()->_character);
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Lobby::Test
