// GameData's shared princess over the placeholder rig: made once, parked across
// scene loads, handed part by part to and from a scene's copy; and the byte pair.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/skeleton/skeleton.h"
#include "game/frame/character/character.h"
#include "game/frame/frame_test_support.h"
#include "game/frame/game_data.h"
#include "game/frame/game_data_bytes.h"
#include "game/frame/painting.h"

namespace Tavoli::Quilvara::Scripts::Common {

namespace Test {
// A record for the byte pair.
struct SavedLook {
  std::string name;
  int hairIdx = 0;
  std::vector<float> tint;
  // Written to JSON as the member's text, so black becomes "black" and not 2.
  GameData::ERaceType race = GameData::ERaceType::white;
  bool operator==(const SavedLook&) const = default;
};
// The fields appear in the JSON text in this order, which the expected string of the byte test
// relies on.
QV_RECORD(SavedLook, name, hairIdx, tint, race)
}  // namespace Test

namespace {

using Character::Character;
using ERaceType = GameData::ERaceType;
using Parts = GameData::ECharacterPartsType;

// Each test gets its own engine harness with an open scene "A", so objects made by Root and Copy
// belong to a scene that a later load can unload.
class Frame_SharedPrincess : public ::testing::Test {
 protected:
  Frame_SharedPrincess() : h_(Common::Test::FrameHarnessConfig()) { h_.engine().scenes().NewScene("A"); }

  GameData& Data() { return *GameData::Instance(); }
  engine::Transform* Root(const std::string& name) { return engine::GameObject::Create(name)->transform(); }
  // Switches scenes the way a scene change does: queued, applied at the frame's end.
  void LoadScene(const std::string& name) {
    h_.engine().scenes().LoadScene(name);
    h_.Step(2);
  }
  // A second princess that GameData does not know, standing in for the one a dress-up scene owns.
  // She is always white, which lets a test tell her from a shared one of another race.
  Character* Copy() {
    engine::GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Character"));
    go->SetName("Character");
    Character* c = go->GetComponent<Character>();
    c->Init(ERaceType::white, GameData::EBasicCostumeType::Dress, true);
    return c;
  }
  // Flattens what can be seen of a princess into named text entries, so two looks compare with one
  // EXPECT_EQ and a failure shows the entry that differs.
  static std::map<std::string, std::string> Look(const Character& c) {
    std::map<std::string, std::string> out;
    for (auto* spine : {c.spineBody.Get(), c.spineArm.Get(), c.spineEye.Get()})
      for (auto& slot : spine->Skeleton()->Slots()) out[spine->name() + "/" + slot->name()] = slot->attachmentName();
    out["skin"] = c.spineBody->Skeleton()->skin()->name();
    out["lips"] = c.spriteLips->sprite()->name();
    out["hair"] = std::to_string(c.GetHairIdx());
    // Appends the index of each visible hair: hair 9 alone gives "9", hairs 3 and 9 together would
    // give "39", and no visible hair leaves the entry out.
    for (size_t i = 0; i < c.hairs.size(); ++i)
      if (c.hairs[i]->activeSelf()) out["shown hair"] += std::to_string(i);
    out["wing"] = c.spineWing->gameObject()->activeSelf() ? "on" : "off";
    out["long dress"] = c.isLongDress ? "yes" : "no";
    return out;
  }
  // Includes the layers of hidden hairs, so touch can be checked on hairs she does not wear at the
  // moment.
  static std::vector<Painting*> HairPaintings(const Character& c) {
    std::vector<Painting*> out;
    for (auto& hair : c.hairs)
      for (Painting* p : hair->GetComponentsInChildren<Painting>(true)) out.push_back(p);
    return out;
  }

  engine::Harness h_;
};

// Follows the shared princess from first creation through a change of parent to her end and a
// successor.
TEST_F(Frame_SharedPrincess, GetCharacterMakesOneAndAfterDestroyANewOneInTheSelectedRace) {
  Data().selectRace = ERaceType::asian;
  engine::Transform* root = Root("Root");
  Character* c = Data().GetCharacter(root);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->name(), "Character");
  EXPECT_EQ(c->transform()->parent(), root);
  EXPECT_TRUE(c->gameObject()->activeInHierarchy());
  // From here on the checks cover what Init set up: the skin of selectRace, the basic dress and
  // the starting hair.
  EXPECT_EQ(c->spineBody->Skeleton()->skin()->name(), "asian");
  EXPECT_EQ(c->spineBody->Skeleton()->FindSlot("top")->attachmentName(), "dress_basic_top");
  EXPECT_TRUE(c->isLongDress);
  EXPECT_EQ(c->GetHairIdx(), 1);

  engine::Transform* other = Root("Other");
  // A second call returns the same object and only moves it to the new parent.
  EXPECT_EQ(Data().GetCharacter(other), c);
  EXPECT_EQ(c->transform()->parent(), other);

  const engine::Ref<Character> old(c);
  Data().DestroyCharacter();
  // The reference is already empty before the next frame runs.
  EXPECT_FALSE(Data()._character);
  h_.Step(1);
  Data().selectRace = ERaceType::black;
  Character* fresh = Data().GetCharacter(root);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(old);
  // Handles are compared because a new object may be given the address of the old one.
  EXPECT_NE(engine::Ref<Character>(fresh).handle(), old.handle());
  EXPECT_EQ(fresh->spineBody->Skeleton()->skin()->name(), "black");
  Data().DestroyCharacter();
  Data().DestroyCharacter();  // none left: nothing happens
}

// Gives her a look unlike the starting one, parks her, loads two scenes and expects the same look
// back.
TEST_F(Frame_SharedPrincess, AParkedPrincessCrossesSceneLoadsAndComesBackAsSheWas) {
  Character* c = Data().GetCharacter(Root("Lobby"));
  ASSERT_NE(c, nullptr);
  c->SetDress(7);
  c->SetShose(3);
  c->SetLense(4);
  c->SetLip(5);
  c->SetHair(9);
  c->SetWing(2);
  c->SetHandItem(1);
  // Touch is switched on first; otherwise the check after parking would pass even if parking did
  // nothing to it.
  for (Painting* p : HairPaintings(*c)) p->SetTouchEnable(true);
  const auto look = Look(*c);

  Data().MoveCharacterDonDestroy();
  EXPECT_FALSE(c->gameObject()->activeSelf());
  EXPECT_EQ(Data().transform()->Find("Character"), c->transform());
  EXPECT_EQ(c->transform()->parent(), Data().transform());
  const std::vector<Painting*> paintings = HairPaintings(*c);
  // She is hidden at this point, so the full count also shows that the search reaches inactive
  // objects.
  EXPECT_EQ(paintings.size(), 48u);
  for (Painting* p : paintings) EXPECT_FALSE(p->isTouchEnable());

  LoadScene("Demo_Tweens");
  LoadScene("Demo_Princess");
  ASSERT_TRUE(Data()._character);
  EXPECT_EQ(Data()._character.Get(), c);
  EXPECT_EQ(c->transform()->parent(), Data().transform());

  engine::Transform* root = Root("SceneRoot");
  EXPECT_EQ(Data().GetCharacter(root), c);
  EXPECT_TRUE(c->gameObject()->activeInHierarchy());
  // Lets two frames pass after activation, so that a look reset by waking up would be noticed.
  h_.Step(2);
  EXPECT_EQ(Look(*c), look);
  // The comparison above only proves that nothing changed; this one pins the hand item to the one
  // set with SetHandItem(1).
  EXPECT_EQ(c->spineArm->Skeleton()->FindSlot("item")->attachmentName(), "item_free_1");
}

// The counterpart of parking: under an object of scene "A" she is destroyed with that scene, and
// GetCharacter has to make another.
TEST_F(Frame_SharedPrincess, APrincessLeftInAnUnloadingSceneEndsWithIt) {
  Character* c = Data().GetCharacter(Root("Lobby"));
  ASSERT_NE(c, nullptr);
  const engine::Ref<Character> old(c);
  LoadScene("Demo_Tweens");
  EXPECT_FALSE(old);
  EXPECT_FALSE(Data()._character);
  Character* fresh = Data().GetCharacter(Root("Lobby"));
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(engine::Ref<Character>(fresh).handle(), old.handle());
}

// Hands the copy's face to the shared princess and checks the place it takes, the references and
// the reaction to the eye's animation.
TEST_F(Frame_SharedPrincess, MakeupMovesTheFaceWithItsSkeletonsAndSprites) {
  Character* shared = Data().GetCharacter(Root("Lobby"));
  Character* copy = Copy();
  // Lips, eyeliner and hair are changed on the copy only, so that what arrives can be told from
  // what the shared princess had.
  copy->SetLip(6);
  copy->SetEyeLiner(2);
  copy->SetHair(3);
  const engine::Ref<engine::GameObject> sharedFace = shared->face;
  const engine::Vector3 place = shared->face->transform()->localPosition();
  // Moves the shared face away from its usual height, so the 2.5 found later can only come from
  // the place taken over.
  shared->face->transform()->SetLocalPosition({0, 2.5f, 0});
  const engine::Ref<engine::GameObject> face = copy->face;

  Data().CopyCharacterParts(copy, Parts::Makeup, true);
  EXPECT_FALSE(sharedFace);  // destroyed
  EXPECT_EQ(shared->face, face);
  EXPECT_EQ(face->transform()->parent(), shared->transform());
  EXPECT_EQ(face->transform()->localPosition().y, 2.5f);
  // Guards the test itself: had the original height been 2.5 too, the check above would prove
  // nothing.
  EXPECT_NE(face->transform()->localPosition().y, place.y);
  EXPECT_EQ(shared->spineEye, copy->spineEye);
  EXPECT_EQ(shared->spineMouth, copy->spineMouth);
  EXPECT_EQ(shared->spriteLips, copy->spriteLips);
  EXPECT_EQ(shared->spriteEyeLashR, copy->spriteEyeLashR);
  EXPECT_EQ(shared->spriteCheekL, copy->spriteCheekL);
  EXPECT_EQ(shared->spriteLips->sprite()->name(), "makeup_lipstick_pay_3(Clone)");
  // The source's front hair is off.
  EXPECT_FALSE(copy->hairs[3]->transform()->Find("Front")->gameObject()->activeSelf());

  // The shared princess hears the moved eye once the copy is gone.
  engine::Destroy(copy->gameObject());
  // The copy must be gone first, so that the reaction below cannot come from her.
  h_.Step(1);
  shared->SetAni("game03_dress/joy", false);
  h_.Advance(0.4f);
  // The eyelash is hidden during this animation only if the shared princess listens to the eye she
  // received, which is the work of SetHandler in the hand-over.
  EXPECT_FALSE(shared->spriteEyeLashR->gameObject()->activeSelf());
}

// Goes the other way, from the shared princess to the scene's copy, and ends with the Dress case.
TEST_F(Frame_SharedPrincess, HairMovesTheContainerWithItsHairObjects) {
  Character* shared = Data().GetCharacter(Root("Lobby"));
  shared->SetHair(10);
  shared->SetHairColor(4);
  for (Painting* p : HairPaintings(*shared)) p->SetTouchEnable(true);
  Character* copy = Copy();
  const engine::Ref<engine::GameObject> copyHair = copy->attachHair;
  const engine::Ref<engine::GameObject> hair = shared->attachHair;
  // A copy of the list taken before the hand-over, to compare with the one the scene's copy ends
  // up with.
  const auto hairs = shared->hairs;

  Data().CopyCharacterParts(copy, Parts::Hair, false);  // to the scene's copy
  EXPECT_FALSE(copyHair);
  EXPECT_EQ(copy->attachHair, hair);
  EXPECT_EQ(hair->transform()->parent(), copy->transform());
  EXPECT_EQ(copy->hairs, hairs);
  EXPECT_EQ(copy->GetHairIdx(), 10);
  // The shared princess still lists the hairs she gave away, so this loop checks the very layers
  // the copy now wears.
  for (Painting* p : HairPaintings(*shared)) EXPECT_FALSE(p->isTouchEnable());
  // The copy works its new hair.
  copy->Hair_FrontOnOff(false);
  EXPECT_FALSE(hairs[10]->transform()->Find("Front")->gameObject()->activeSelf());

  // Dress hands nothing over.
  const auto before = Look(*copy);
  Data().CopyCharacterParts(copy, Parts::Dress, true);
  EXPECT_EQ(Look(*copy), before);
}

// Uses the Dress part, which moves nothing, so that only the making of the shared princess is
// seen.
TEST_F(Frame_SharedPrincess, CopyPartsMakesTheSharedPrincessUnderGameDataWhenThereIsNone) {
  // The copy is white, so a black skin below shows that selectRace decides and not the princess
  // passed in.
  Data().selectRace = ERaceType::black;
  Character* copy = Copy();
  Data().CopyCharacterParts(copy, Parts::Dress, true);
  ASSERT_TRUE(Data()._character);
  EXPECT_EQ(Data()._character->transform()->parent(), Data().transform());
  EXPECT_EQ(Data().transform()->Find("Character"), Data()._character->transform());
  EXPECT_EQ(Data()._character->spineBody->Skeleton()->skin()->name(), "black");
  Data().CopyCharacterParts(nullptr, Parts::Makeup, true);  // logged, nothing moves
  EXPECT_TRUE(h_.log().Contains("CopyCharacterParts"));
}

TEST_F(Frame_SharedPrincess, ParkingWithoutAPrincessLogs) {
  Data().MoveCharacterDonDestroy();
  EXPECT_TRUE(h_.log().Contains("no shared princess"));
}

// Needs a harness of its own, since the template can only be missing when the assets folder is set
// before the engine starts.
TEST(Frame_SharedPrincessBare, WithoutTheTemplateThereIsNoPrincess) {
  const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "qv_no_assets";
  std::filesystem::create_directories(empty / "Scenes");
  engine::HarnessConfig config = Common::Test::FrameHarnessConfig();
  config.assetsDir = empty.string();
  engine::Harness bare(config);
  bare.engine().scenes().NewScene("Bare");
  GameData& data = *GameData::Instance();
  EXPECT_EQ(data.GetCharacter(nullptr), nullptr);
  EXPECT_TRUE(bare.log().Contains("GAME: GameData GetCharacter"));
  // The missing template ends the call before the null princess is looked at.
  data.CopyCharacterParts(nullptr, Parts::Hair, true);
  EXPECT_TRUE(bare.log().Contains("GAME: GameData CopyCharacterParts"));
  EXPECT_FALSE(data._character);
}

// Writes a record to bytes, reads it back, and then feeds the reader input it must refuse.
TEST_F(Frame_SharedPrincess, BytePairRoundTripsARecordAndFailsCleanlyOnCutBytes) {
  // The quotes must be escaped and the star takes several bytes, so both the escaping and the
  // plain copying of bytes are tried.
  const Common::Test::SavedLook look{"party \"look\" ☆", 7, {0.5f, 1.0f}, ERaceType::black};
  const std::vector<uint8_t> bytes = GameData::ObjectToByteArraySerialize(look);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            R"({"name":"party \"look\" ☆","hairIdx":7,"tint":[0.5,1.0],"race":"black"})");
  const auto back = GameData::Deserialize<Common::Test::SavedLook>(bytes);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back, look);

  // Half the text, the opening brace alone and no bytes at all.
  for (size_t cut : {bytes.size() / 2, size_t{1}, size_t{0}}) {
    const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    const auto failed = GameData::Deserialize<Common::Test::SavedLook>(part);
    EXPECT_FALSE(failed.ok()) << cut;
    // A failure must carry a reason, not only the failed state.
    EXPECT_FALSE(failed.error().empty()) << cut;
  }
  // Well-formed JSON, but an array where the record needs an object.
  EXPECT_FALSE(GameData::Deserialize<Common::Test::SavedLook>({'[', '1', ']'}).ok());
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common
