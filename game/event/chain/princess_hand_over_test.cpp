// The princess's hand-over on the fixture scenes: taken at creation (from the
// lobby, inside the chain, with none parked), the tea and party scenes' take,
// the opening's end, the road after the last stage, the hand-over on leaving,
// and whole contents played through real scene loads.
#include "game/event/chain/princess_hand_over.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/event/chain/chain_test_support.h"

namespace Game::Quilvara::Scripts::Chain::Test {
namespace {

const char* const kLobby = "5.QV_Lobby";
const char* const kHair = "6.QV_Hair";
const char* const kMakeup = "7.QV_Makeup";
const char* const kDress = "8.QV_Dress";
const char* const kTeaOp = "11.QV_AfternoonTea_OP";
const char* const kTea = "11.QV_AfternoonTea";
const char* const kPartyOp = "12.QV_Party_OP";
const char* const kParty = "12.QV_Party";

GameData& Data() { return *GameData::Instance(); }

int SortingOrder(const Character& c) { return c.gameObject()->GetComponent<engine::SortingGroup>()->sortingOrder(); }

std::string Attachment(const Character& c, const char* slot) {
  const engine::skeleton::Slot* s = c.spineBody->Skeleton()->FindSlot(slot);
  return s ? s->attachmentName() : "<no slot>";
}

// The body, arm and eye slots and the skin: what a look is made of.
std::map<std::string, std::string> Look(const Character& c) {
  std::map<std::string, std::string> out;
  for (auto* spine : {c.spineBody.Get(), c.spineArm.Get(), c.spineEye.Get()})
    for (auto& slot : spine->Skeleton()->Slots()) out[spine->name() + "/" + slot->name()] = slot->attachmentName();
  out["skin"] = c.spineBody->Skeleton()->skin()->name();
  return out;
}

class ChainTest : public ::testing::Test {
 protected:
  ChainTest() : h(ChainHarnessConfig()) {}

  ChainFixtureScene* Load(const std::string& name) {
    EXPECT_TRUE(h.LoadScene(name)) << name;
    return Current();
  }
  ChainFixtureScene* Current() {
    engine::GameObject* go = h.Find("Scene");
    return go ? go->GetComponent<ChainFixtureScene>() : nullptr;
  }
  // Steps until `name` is the active scene and its transition is over; every
  // frame checks that at most one princess is parked.
  bool WaitFor(const std::string& name) {
    bool arrived = false;
    for (int i = 0; i < 60 * 15 && !arrived; ++i) {
      h.Step();
      EXPECT_LE(ParkedCount(), 1) << "on the way to " << name;
      arrived = h.engine().scenes().activeSceneName() == name;
    }
    for (int i = 0; i < 60 * 2; ++i) {
      h.Step();
      EXPECT_LE(ParkedCount(), 1) << "in " << name;
    }
    EXPECT_TRUE(arrived) << name;
    return arrived;
  }
  // A princess from the template, initialised and parked.
  Character* ParkNew(const std::string& mark) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Character"));
    go->SetName("Character");
    Character* c = go->GetComponent<Character>();
    c->itemName = mark;
    c->Init(Data().selectRace, GameData::EBasicCostumeType::Dress, true);
    PrincessHandOver::Park(c);
    return c;
  }
  int PrincessesUnderRoot(const ChainFixtureScene& scene) {
    int n = 0;
    for (engine::Transform* t : scene.sceneRoot->transform()->children())
      n += t->gameObject()->IsAlive() && t->gameObject()->name() == "Character";
    return n;
  }
  void ExpectNoErrors() {
    for (const engine::LogRecord& r : h.log().Records()) EXPECT_NE(r.level, engine::LogLevel::Error) << r.text;
  }

  engine::Harness h;
};

// ---- Rule A: the hair, makeup and dressing scenes take the princess ----

struct DressUpCase {
  const char* scene;
  bool costumDress;    // the copy's isCostumDress
  bool keepsHairIdx;   // the copy keeps the parked princess's hair index
  bool hairAccHidden;  // the copy's hair-accessory skeleton is hidden
  int sortingOrder;    // after the take (0: as the template gives)
};
void PrintTo(const DressUpCase& c, std::ostream* os) { *os << c.scene; }

class Chain_TakeFromLobby : public ChainTest, public ::testing::WithParamInterface<DressUpCase> {};

// The lobby parks her and opens the scene: a copy named "Character" plays under
// the scene's root and every stage works on it; the parked princess waits
// hidden; the scene's own is gone; the per-scene settings are on the copy.
TEST_P(Chain_TakeFromLobby, ACopyPlaysAndTheParkedPrincessWaitsHidden) {
  const DressUpCase& c = GetParam();
  Data().selectRace = GameData::ERaceType::asian;
  ChainFixtureScene* lobby = Load(kLobby);
  engine::Ref<Character> lobbyPrincess = lobby->princess.Get();
  ASSERT_TRUE(lobbyPrincess);
  lobbyPrincess->SetHair(6);
  lobbyPrincess->spineHairAcc->gameObject()->SetActive(true);
  lobbyPrincess->isCostumDress = !c.costumDress;
  lobby->Open(c.scene);
  ASSERT_TRUE(WaitFor(c.scene));

  ChainFixtureScene* scene = Current();
  Character* copy = PrincessHandOver::ScenePrincess(*scene);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(lobbyPrincess) << "the parked princess lives on";
  EXPECT_NE(copy, lobbyPrincess.Get());
  EXPECT_EQ(PrincessHandOver::Parked(), lobbyPrincess.Get());
  EXPECT_FALSE(lobbyPrincess->gameObject()->activeSelf());
  EXPECT_EQ(copy->name(), "Character");
  EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
  EXPECT_EQ(copy->itemName, "") << "a copy of the parked princess, not the scene's own";
  EXPECT_EQ(PrincessesUnderRoot(*scene), 1);
  EXPECT_EQ(scene->taken.Get(), copy);
  for (size_t i = 0; i < scene->stages.size(); ++i) EXPECT_EQ(scene->Stage(static_cast<int>(i))->character.Get(), copy);

  EXPECT_EQ(copy->isCostumDress, c.costumDress);
  if (c.keepsHairIdx) {
    EXPECT_EQ(copy->GetHairIdx(), 6);
  }
  EXPECT_EQ(!copy->spineHairAcc->gameObject()->activeSelf(), c.hairAccHidden);
  if (c.sortingOrder) {
    EXPECT_EQ(SortingOrder(*copy), c.sortingOrder);
  }
  ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Scenes, Chain_TakeFromLobby,
                         ::testing::Values(DressUpCase{kMakeup, true, true, true, 5},
                                           DressUpCase{kHair, true, false, true, 0},
                                           DressUpCase{kDress, false, true, false, 5}));

// The hair salon's copy wears fresh hair objects made from the templates under
// her own hair container, the race's hair current and the only one shown.
TEST_F(ChainTest, Chain_TakeFromLobbyHairObjectsAreMadeAfresh) {
  Data().selectRace = GameData::ERaceType::black;
  ChainFixtureScene* lobby = Load(kLobby);
  engine::Ref<Character> parked = lobby->princess.Get();
  parked->SetHair(9);
  parked->isInitPainting = true;
  std::set<engine::GameObject*> parkedHairs;
  for (auto& hair : parked->hairs) parkedHairs.insert(hair.Get());
  lobby->Open(kHair);
  ASSERT_TRUE(WaitFor(kHair));

  Character* copy = PrincessHandOver::ScenePrincess(*Current());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->hairs.size(), 12u);
  EXPECT_EQ(copy->attachHair->transform()->childCount(), 12);
  std::vector<int> shown;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* hair = copy->hairs[i].Get();
    ASSERT_NE(hair, nullptr) << i;
    EXPECT_EQ(hair->transform()->parent(), copy->attachHair->transform());
    EXPECT_FALSE(parkedHairs.count(hair));
    EXPECT_EQ(hair->name(), i < 4 ? "Hair_Free_" + std::to_string(i) : "Hair_Pay_" + std::to_string(i - 4));
    if (hair->activeSelf()) shown.push_back(i);
  }
  EXPECT_EQ(shown, std::vector<int>{2});
  EXPECT_EQ(copy->GetHairIdx(), 2);
  EXPECT_FALSE(copy->isInitPainting);
  EXPECT_EQ(parked->GetHairIdx(), 9) << "the parked princess keeps her hair";
  ExpectNoErrors();
}

class Chain_TakeInChain : public ChainTest, public ::testing::WithParamInterface<DressUpCase> {};

// Inside the chain the parked princess herself moves in (shown, her isCostumDress
// kept), nobody stays parked, and the scene's own princess is destroyed.
TEST_P(Chain_TakeInChain, TheParkedPrincessHerselfMovesIn) {
  const DressUpCase& c = GetParam();
  Load(kPartyOp);
  Data().moveSceneFrom = kParty;
  for (bool costum : {true, false}) {
    SCOPED_TRACE(costum);
    engine::Ref<Character> travelling = ParkNew("travelling");
    travelling->isCostumDress = costum;
    travelling->gameObject()->SetActive(false);
    ChainFixtureScene* scene = Load(c.scene);
    h.Step();
    ASSERT_TRUE(travelling);
    EXPECT_EQ(PrincessHandOver::ScenePrincess(*scene), travelling.Get());
    EXPECT_EQ(PrincessHandOver::Parked(), nullptr);
    EXPECT_TRUE(travelling->gameObject()->activeInHierarchy());
    EXPECT_EQ(travelling->isCostumDress, costum);
    EXPECT_EQ(PrincessesUnderRoot(*scene), 1);
    EXPECT_EQ(AllPrincesses().size(), 1u) << "the scene's own is gone";
    for (size_t i = 0; i < scene->stages.size(); ++i)
      EXPECT_EQ(scene->Stage(static_cast<int>(i))->character.Get(), travelling.Get());
    if (c.sortingOrder) {
      EXPECT_EQ(SortingOrder(*travelling), c.sortingOrder);
    }
    engine::Destroy(travelling->gameObject());
    h.Step();  // a destroy still pending when a scene is built at once is freed twice
  }
  ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Scenes, Chain_TakeInChain,
                         ::testing::Values(DressUpCase{kMakeup, true, true, true, 5},
                                           DressUpCase{kHair, true, false, true, 0},
                                           DressUpCase{kDress, false, true, false, 5}));

// With nobody parked (the first custom scene of a chain) the scene plays with
// its own princess and the stages keep the one the scene data gives them.
TEST_F(ChainTest, Chain_TakeWithNoneParkedTheScenesOwnPlays) {
  for (const char* name : {kHair, kMakeup, kDress}) {
    SCOPED_TRACE(name);
    Data().moveSceneFrom = kTea;
    ChainFixtureScene* scene = Load(name);
    Character* own = PrincessHandOver::ScenePrincess(*scene);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->itemName, std::string("own ") + name);
    EXPECT_FALSE(scene->taken);
    EXPECT_EQ(scene->Stage(0)->character.Get(), own);
    EXPECT_EQ(PrincessHandOver::Parked(), nullptr);
  }
  ExpectNoErrors();
}

// ---- Rule B: the tea and party main scenes ----

struct MainCase {
  const char* scene;
  bool longDress;
  const char* shadowSlot;
};
void PrintTo(const MainCase& c, std::ostream* os) { *os << c.scene << (c.longDress ? " long" : " short"); }

class Chain_TakeMainScene : public ChainTest, public ::testing::WithParamInterface<MainCase> {};

// The parked princess moves in with the shadow of her dress's length, both
// stages work on her, and the scene's own princess is destroyed.
TEST_P(Chain_TakeMainScene, TheParkedPrincessMovesInWithHerShadow) {
  const MainCase& c = GetParam();
  Load(kDress);
  engine::Ref<Character> travelling = ParkNew("travelling");
  travelling->isLongDress = c.longDress;
  for (const char* slot : {"princess_shadow_dress", "princess_shadow_nomal"})
    travelling->spineBody->Skeleton()->SetAttachment(slot, "");
  ChainFixtureScene* scene = Load(c.scene);
  h.Step();
  ASSERT_TRUE(travelling);
  EXPECT_EQ(PrincessHandOver::ScenePrincess(*scene), travelling.Get());
  EXPECT_EQ(PrincessHandOver::Parked(), nullptr);
  EXPECT_EQ(AllPrincesses().size(), 1u);
  EXPECT_EQ(Attachment(*travelling, c.shadowSlot), c.shadowSlot);
  const char* other = c.longDress ? "princess_shadow_nomal" : "princess_shadow_dress";
  EXPECT_EQ(Attachment(*travelling, other), "");
  EXPECT_EQ(scene->Stage(0)->character.Get(), travelling.Get());
  EXPECT_EQ(scene->Stage(1)->character.Get(), travelling.Get());
  ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Scenes, Chain_TakeMainScene,
                         ::testing::Values(MainCase{kTea, true, "princess_shadow_dress"},
                                           MainCase{kTea, false, "princess_shadow_nomal"},
                                           MainCase{kParty, true, "princess_shadow_dress"},
                                           MainCase{kParty, false, "princess_shadow_nomal"}));

// With nobody parked the scene's own princess is dressed in the selected race's
// basic dress; the party's also gets a random look.
TEST_F(ChainTest, Chain_TakeMainSceneWithNoneParkedDressesTheOwnPrincess) {
  Data().selectRace = GameData::ERaceType::asian;
  Load(kLobby);
  engine::Ref<Character> plain = Data().GetCharacter(nullptr);  // Init(asian, Dress, true)
  const auto plainLook = Look(*plain);
  for (const char* name : {kTea, kParty}) {
    SCOPED_TRACE(name);
    ChainFixtureScene* scene = Load(name);
    Character* own = PrincessHandOver::ScenePrincess(*scene);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(scene->taken.Get(), own);
    EXPECT_EQ(scene->Stage(0)->character.Get(), own);
    EXPECT_EQ(scene->Stage(1)->character.Get(), own);
    EXPECT_EQ(own->RaceType(), GameData::ERaceType::asian);
    EXPECT_EQ(Look(*own)["skin"], "asian");
    if (std::string(name) == kTea) {
      EXPECT_EQ(Look(*own), plainLook);
    } else {
      EXPECT_NE(Look(*own), plainLook) << "dressed at random";
    }
  }
  EXPECT_FALSE(h.log().Contains("has no skeleton")) << "dressed before her skeletons woke";
  ExpectNoErrors();
}

// A main scene whose own princess is missing still takes the parked one: she
// is never taken for the scene's own and destroyed.
TEST_F(ChainTest, Chain_TakeMainSceneWithoutItsOwnPrincessKeepsTheTravellingOne) {
  ChainFixtureScene* scene = Load(kTea);
  engine::Destroy(PrincessHandOver::ScenePrincess(*scene)->gameObject());
  h.Step();
  engine::Ref<Character> travelling = ParkNew("travelling");
  EXPECT_EQ(PrincessHandOver::TakePrincess(*scene, EScene::AfternoonTea), travelling.Get());
  h.Step();
  ASSERT_TRUE(travelling);
  EXPECT_EQ(PrincessHandOver::ScenePrincess(*scene), travelling.Get());
}

// ---- Rule C: the end of an opening ----

// "_OP" comes off the scene's name; the custom scenes are shuffled in place
// with one swap of two random places per entry, starting from the order the
// last chain left; the first one opens with the white fade and the index is 1.
TEST_F(ChainTest, Chain_EndOpeningShufflesInPlaceAndOpensTheFirstCustomScene) {
  std::set<std::array<std::string, 2>> orders;
  std::array<std::string, 2> start{kMakeup, kHair};
  for (uint64_t seed : {5u, 7u, 9u, 12u}) {
    for (const auto& [opening, main] : {std::pair{kTeaOp, kTea}, std::pair{kPartyOp, kParty}}) {
      SCOPED_TRACE(std::string(opening) + " seed " + std::to_string(seed));
      ChainFixtureScene* scene = Load(opening);
      Data().moveSceneFrom = kLobby;
      Data().customsSceneIdx = 0;
      Data().customScenes = start;
      std::array<std::string, 2> expected = start;
      engine::Random::InitState(seed);
      for (size_t i = 0; i < expected.size(); ++i) {
        const int a = engine::Random::Range(0, 2);
        const int b = engine::Random::Range(0, 2);
        std::swap(expected[static_cast<size_t>(a)], expected[static_cast<size_t>(b)]);
      }
      engine::Random::InitState(seed);
      scene->Finish();
      EXPECT_EQ(Data().moveSceneFrom, main);
      EXPECT_EQ(Data().customScenes, expected);
      EXPECT_EQ(Data().customsSceneIdx, 1);
      EXPECT_EQ(scene->lastMove, expected[0]);
      EXPECT_EQ(scene->lastType, ScreenEffectType::Fade);
      orders.insert(expected);
      start = Data().customScenes;
      ASSERT_TRUE(WaitFor(expected[0]));
    }
  }
  EXPECT_EQ(orders.size(), 2u) << "both orders come up";
}

// ---- Rule D: after the last stage ----

struct RouteCase {
  const char* scene;
  const char* from;  // moveSceneFrom
  int idx;           // customsSceneIdx before
  bool change;       // isCharacterChange
  const char* to;
  ScreenEffectType type;
  int idxAfter;
  bool parked;  // the scene's princess is parked
};
void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << c.scene << " from " << c.from << " idx " << c.idx << (c.change ? " changed" : "");
}

class Chain_Route : public ChainTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Chain_Route, TheNextSceneAndWhoIsParked) {
  const RouteCase& c = GetParam();
  // The scene played first comes first.
  Data().customScenes = std::string(c.scene) == kMakeup ? std::array<std::string, 2>{kMakeup, kHair}
                                                        : std::array<std::string, 2>{kHair, kMakeup};
  Data().moveSceneFrom = c.from;
  Data().customsSceneIdx = c.idx;
  ChainFixtureScene* scene = Load(c.scene);
  engine::Ref<Character> own = PrincessHandOver::ScenePrincess(*scene);
  ASSERT_TRUE(own);
  Data().isCharacterChange = c.change;

  scene->Finish();
  EXPECT_EQ(scene->lastMove, c.to);
  EXPECT_EQ(scene->lastType, c.type);
  EXPECT_EQ(Data().customsSceneIdx, c.idxAfter);
  EXPECT_EQ(PrincessHandOver::Parked() == own.Get(), c.parked);
  EXPECT_EQ(PrincessHandOver::ScenePrincess(*scene) == own.Get(), !c.parked);
  if (c.parked) {
    EXPECT_EQ(Data()._character.Get(), own.Get()) << "the shared princess follows the parked one";
  }
  ASSERT_TRUE(WaitFor(c.to));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, Chain_Route,
    ::testing::Values(RouteCase{kHair, kLobby, 0, false, kLobby, ScreenEffectType::None, 0, false},
                      RouteCase{kMakeup, kLobby, 0, false, kLobby, ScreenEffectType::None, 0, false},
                      RouteCase{kDress, kLobby, 0, false, kLobby, ScreenEffectType::None, 0, false},
                      RouteCase{kHair, kLobby, 0, true, kLobby, ScreenEffectType::None, 0, true},
                      RouteCase{kHair, kParty, 1, false, kMakeup, ScreenEffectType::Fade, 2, true},
                      RouteCase{kMakeup, kTea, 1, true, kHair, ScreenEffectType::Fade, 2, true},
                      RouteCase{kMakeup, kParty, 2, false, kDress, ScreenEffectType::Fade, 2, true},
                      RouteCase{kHair, kTea, 2, true, kDress, ScreenEffectType::Fade, 2, true},
                      RouteCase{kDress, kParty, 2, false, kParty, ScreenEffectType::Fade, 2, true},
                      RouteCase{kDress, kTea, 2, true, kTea, ScreenEffectType::Fade, 2, true}));

// The dressing room's stage objects that hang on the princess stay with the
// scene: moved back under its root without a change, destroyed with one.
TEST_F(ChainTest, Chain_RouteDressingRoomLeavesItsStageObjectsBehind) {
  for (bool change : {false, true}) {
    SCOPED_TRACE(change);
    Data().moveSceneFrom = kParty;
    ChainFixtureScene* scene = Load(kDress);
    Character* cha = PrincessHandOver::ScenePrincess(*scene);
    engine::Transform* root = scene->sceneRoot->transform();
    engine::Ref<engine::GameObject> phase = root->Find("Stage_0/Dress_phase")->gameObject();
    engine::Ref<engine::GameObject> box = root->Find("Stage_0/DressBoxCollider")->gameObject();
    phase->transform()->SetParent(cha->transform());
    box->transform()->SetParent(cha->transform());
    Data().isCharacterChange = change;
    scene->Finish();
    EXPECT_EQ(PrincessHandOver::Parked(), cha);
    EXPECT_EQ(cha->transform()->Find("Dress_phase"), nullptr);
    EXPECT_EQ(cha->transform()->Find("DressBoxCollider"), nullptr);
    if (change) {
      EXPECT_FALSE(phase);
      EXPECT_FALSE(box);
    } else {
      ASSERT_TRUE(phase);
      ASSERT_TRUE(box);
      EXPECT_EQ(phase->transform()->parent(), root);
      EXPECT_EQ(box->transform()->parent(), root);
    }
    engine::Destroy(cha->gameObject());
    h.Step();
  }
}

// ---- Rule E: leaving a scene ----

struct LeaveCase {
  const char* scene;
  bool change;
  bool parks;  // the scene's princess replaces the parked one
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.scene << (c.change ? " changed" : ""); }

class Chain_Leave : public ChainTest, public ::testing::WithParamInterface<LeaveCase> {};

// Played from the lobby (a copy in play, the lobby's princess parked hidden):
// the back button's move parks the copy in her place only after a change in the
// hair, makeup and dressing scenes; the tea and party scenes always park theirs.
TEST_P(Chain_Leave, TheScenesPrincessReplacesTheParkedOneByTheTable) {
  const LeaveCase& c = GetParam();
  const bool mainScene = std::string(c.scene) == kTea || std::string(c.scene) == kParty;
  Load(kLobby);
  // The tea and party scenes take whoever is parked: the one to replace is
  // parked after their start.
  engine::Ref<Character> waiting = mainScene ? nullptr : ParkNew("waiting");
  ChainFixtureScene* scene = Load(c.scene);
  if (mainScene) waiting = ParkNew("waiting");
  engine::Ref<Character> cha = PrincessHandOver::ScenePrincess(*scene);
  ASSERT_TRUE(cha);
  cha->SetAni("game01_hair/idle_01", true);
  Data().isCharacterChange = c.change;

  scene->MoveScene(kLobby, ScreenEffectType::None);
  h.Step();
  ASSERT_TRUE(cha);
  EXPECT_EQ(PrincessHandOver::Parked(), c.parks ? cha.Get() : waiting.Get());
  EXPECT_EQ(static_cast<bool>(waiting), !c.parks);
  EXPECT_EQ(ParkedCount(), 1);
  EXPECT_EQ(Data()._character.Get(), c.parks ? cha.Get() : waiting.Get());
  if (c.parks && std::string(c.scene) == kMakeup) {
    EXPECT_EQ(cha->spineBody->AnimationState()->GetCurrent(0)->AnimationName(), "<empty>");
  }
  EXPECT_EQ(PrincessHandOver::BaseMovesFirst(scene->Kind()), std::string(c.scene) == kTea);

  ASSERT_TRUE(WaitFor(kLobby));
  ChainFixtureScene* lobby = Current();
  EXPECT_EQ(lobby->princess.Get(), c.parks ? cha.Get() : waiting.Get()) << "the lobby shows the parked one";
  EXPECT_TRUE(lobby->princess->gameObject()->activeInHierarchy());
  EXPECT_EQ(AllPrincesses().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Chain_Leave,
                         ::testing::Values(LeaveCase{kMakeup, false, false}, LeaveCase{kMakeup, true, true},
                                           LeaveCase{kHair, false, false}, LeaveCase{kHair, true, true},
                                           LeaveCase{kDress, false, false}, LeaveCase{kDress, true, true},
                                           LeaveCase{kParty, false, true}, LeaveCase{kParty, true, true},
                                           LeaveCase{kTea, false, true}, LeaveCase{kTea, true, true}));

// The party finds its princess under the running stage (the runway) when she is
// not under the root; her tweens and the walk tween die; she is parked.
TEST_F(ChainTest, Chain_LeavePartyParksThePrincessOnTheRunway) {
  ChainFixtureScene* scene = Load(kParty);
  Character* cha = PrincessHandOver::ScenePrincess(*scene);
  scene->Stage(0)->gameObject()->SetActive(false);
  scene->Stage(1)->gameObject()->SetActive(true);
  scene->currentStage = 1;
  cha->transform()->SetParent(scene->Stage(1)->transform());
  engine::tween::LocalMove(cha->transform(), {2, 0, 0}, {.duration = 5, .id = "MoveCharacterTween"});
  engine::tween::Move(cha->transform(), {1, 1, 0}, {.duration = 5});
  ASSERT_EQ(engine::tween::Tweens().PlayingCountTarget(cha->transform()), 2);

  PrincessHandOver::HandOver(*scene, EScene::Party);
  EXPECT_EQ(PrincessHandOver::Parked(), cha);
  EXPECT_EQ(engine::tween::Tweens().PlayingCountTarget(cha->transform()), 0);
  EXPECT_EQ(engine::tween::Tweens().PlayingCount("MoveCharacterTween"), 0);
}

// A second hand-over with nobody left in the scene (the back button after the
// last stage's move, say) keeps the princess parked by the first.
TEST_F(ChainTest, Chain_LeaveTwiceKeepsTheParkedPrincess) {
  for (auto [name, kind] : {std::pair{kHair, EScene::Hair}, std::pair{kParty, EScene::Party},
                            std::pair{kTea, EScene::AfternoonTea}}) {
    SCOPED_TRACE(name);
    ChainFixtureScene* scene = Load(name);
    Data().isCharacterChange = true;
    engine::Ref<Character> cha = PrincessHandOver::ScenePrincess(*scene);
    PrincessHandOver::HandOver(*scene, kind);
    PrincessHandOver::HandOver(*scene, kind);
    h.Step();
    ASSERT_TRUE(cha);
    EXPECT_EQ(PrincessHandOver::Parked(), cha.Get());
    engine::Destroy(cha->gameObject());
    h.Step();
  }
}

// ---- Whole contents ----

struct ContentCase {
  const char* opening;
  const char* main;
  bool change;  // the child changes her look in the first custom scene
};
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.opening << (c.change ? " changed" : ""); }

class Chain_Content : public ChainTest, public ::testing::WithParamInterface<ContentCase> {};

// From the lobby through the opening, both custom scenes, the dressing room and
// the main scene back to the lobby, every move a real scene load: the chain's
// princess is the first custom scene's own, she alone travels (at most one
// parked at any frame), and she is the lobby's princess at the end.
TEST_P(Chain_Content, TheFirstCustomScenesPrincessTravelsToTheLobby) {
  const ContentCase& c = GetParam();
  ChainFixtureScene* lobby = Load(kLobby);
  engine::Ref<Character> lobbyPrincess = lobby->princess.Get();
  lobby->Open(c.opening);
  ASSERT_TRUE(WaitFor(c.opening));
  EXPECT_FALSE(lobbyPrincess) << "she ended with the lobby";
  EXPECT_EQ(ParkedCount(), 0);

  Current()->Finish();
  EXPECT_EQ(Data().moveSceneFrom, c.main);
  const std::array<std::string, 2> order = Data().customScenes;
  ASSERT_TRUE(WaitFor(order[0]));
  engine::Ref<Character> travelling = PrincessHandOver::ScenePrincess(*Current());
  ASSERT_TRUE(travelling);
  EXPECT_EQ(travelling->itemName, "own " + order[0]);
  if (c.change) Data().isCharacterChange = true;

  std::vector<std::string> visited{order[0]};
  for (const std::string& next : {order[1], std::string(kDress), std::string(c.main)}) {
    ChainFixtureScene* scene = Current();
    if (next == c.main) {  // the clothes stage hangs its objects on her
      engine::Transform* root = scene->sceneRoot->transform();
      root->Find("Stage_0/Dress_phase")->SetParent(travelling->transform());
      root->Find("Stage_0/DressBoxCollider")->SetParent(travelling->transform());
    }
    scene->Finish();
    ASSERT_TRUE(WaitFor(next));
    visited.push_back(next);
    ASSERT_TRUE(travelling) << next;
    EXPECT_EQ(PrincessHandOver::ScenePrincess(*Current()), travelling.Get()) << next;
    EXPECT_EQ(ParkedCount(), 0) << next;
    EXPECT_EQ(AllPrincesses().size(), 1u) << next;
  }
  EXPECT_EQ(std::set<std::string>(visited.begin(), visited.begin() + 2), (std::set<std::string>{kHair, kMakeup}));
  EXPECT_EQ(travelling->transform()->Find("Dress_phase"), nullptr);
  EXPECT_EQ(travelling->transform()->Find("DressBoxCollider"), nullptr);

  Current()->Finish();
  ASSERT_TRUE(WaitFor(kLobby));
  lobby = Current();
  ASSERT_TRUE(travelling);
  EXPECT_EQ(lobby->princess.Get(), travelling.Get());
  EXPECT_EQ(travelling->transform()->parent(), lobby->characterRoot->transform());
  EXPECT_TRUE(travelling->gameObject()->activeInHierarchy());
  EXPECT_EQ(AllPrincesses().size(), 1u);
  EXPECT_EQ(Data().moveSceneFrom, kLobby);
  EXPECT_EQ(Data().customsSceneIdx, 0);
  ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Contents, Chain_Content,
                         ::testing::Values(ContentCase{kPartyOp, kParty, false}, ContentCase{kPartyOp, kParty, true},
                                           ContentCase{kTeaOp, kTea, false}, ContentCase{kTeaOp, kTea, true}));

// A content after the hair salon was played from the lobby with a change: the
// lobby shows the changed copy, and the chain does not carry her: its princess
// is the first custom scene's own.
TEST_F(ChainTest, Chain_ContentDoesNotCarryTheLobbysLook) {
  ChainFixtureScene* lobby = Load(kLobby);
  lobby->Open(kHair);
  ASSERT_TRUE(WaitFor(kHair));
  engine::Ref<Character> copy = PrincessHandOver::ScenePrincess(*Current());
  Data().isCharacterChange = true;
  Current()->Finish();
  ASSERT_TRUE(WaitFor(kLobby));
  ASSERT_TRUE(copy);
  EXPECT_EQ(Current()->princess.Get(), copy.Get());
  EXPECT_EQ(AllPrincesses().size(), 1u);

  Current()->Open(kPartyOp);
  ASSERT_TRUE(WaitFor(kPartyOp));
  EXPECT_FALSE(copy);
  Current()->Finish();
  ASSERT_TRUE(WaitFor(Data().customScenes[0]));
  Character* first = PrincessHandOver::ScenePrincess(*Current());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->itemName, "own " + Data().customScenes[0]);
  EXPECT_FALSE(Data().isCharacterChange) << "the lobby reset it";
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Chain::Test
