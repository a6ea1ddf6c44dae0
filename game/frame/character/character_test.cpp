/*
 * Checks how the princess is dressed, without playing animations: the wiring of her templates, the
 * setters for clothes, makeup and hair, the race look, the copying of saved outfits and the random
 * look. The tests call a setter and then read back slot attachments, skins, sprite names and
 * active flags. Saved outfits travel through the slot lists of the shared GameData instance, which
 * a test fills before it calls the copy methods. Many tests also read the harness log, because a
 * piece that cannot be found leaves a record there.
 */
#include "game/frame/character/character.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_check.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/skeleton.h"
#include "game/frame/frame_test_support.h"
#include "game/frame/painting.h"

namespace Tavoli::Quilvara::Scripts::Common::Character {
namespace {

using ERaceType = GameData::ERaceType;

// Fixture with one harness per test and helpers that turn a princess's look into strings and maps,
// so that whole looks can be compared at once.
class Frame_Character : public ::testing::Test {
 protected:
  Frame_Character() : h_(Common::Test::FrameHarnessConfig()) {}

  // Gives the princess as the template has her: no Init and no step, so she has no race look and
  // no chosen hair until a test asks for them.
  Character* Make() {
    engine::GameObject* tpl = engine::Resources::LoadTemplate("Prefabs/Character");
    // An ASSERT needs a function that returns nothing, so a missing template is noted here and
    // null is returned. The callers then stop with their own ASSERT_NE.
    EXPECT_NE(tpl, nullptr);
    if (!tpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(tpl);
    return go->GetComponent<Character>();
  }

  // A slot that does not exist fails the test and gives back a marker that no expected name
  // matches, so the comparison fails too instead of the test crashing.
  static std::string At(const engine::Ref<engine::SkeletonAnimation>& spine, const std::string& slot) {
    engine::skeleton::Slot* s = spine->Skeleton()->FindSlot(slot);
    EXPECT_NE(s, nullptr) << slot;
    return s ? s->attachmentName() : "<no slot " + slot + ">";
  }
  // An empty string stands for a renderer without a sprite.
  static std::string SpriteName(const engine::Ref<engine::SpriteRenderer>& r) {
    return r->sprite() ? r->sprite()->name() : "";
  }
  // Every slot of a skeleton with what it shows.
  static std::map<std::string, std::string> Look(const engine::Ref<engine::SkeletonAnimation>& spine) {
    // Keyed by slot name, so two looks compare without regard to the order of their slots.
    std::map<std::string, std::string> out;
    for (auto& slot : spine->Skeleton()->Slots()) out[slot->name()] = slot->attachmentName();
    return out;
  }
  // Keeps the order and the colour of the slots, in the form that the saved slot lists of GameData
  // take.
  static std::vector<SlotSnapshot> Snapshot(const engine::Ref<engine::SkeletonAnimation>& spine) {
    std::vector<SlotSnapshot> out;
    for (auto& slot : spine->Skeleton()->Slots()) out.push_back({slot->name(), slot->attachmentName(), slot->color});
    return out;
  }

  engine::Harness h_;
};

TEST_F(Frame_Character, TemplatesBuildCleanAndWireEveryField) {
  // The faults of the princess and of the hair templates are gathered in one list, and the
  // expectation below prints the first of them.
  std::vector<std::string> faults = engine::CheckTemplate(h_.engine(), "Prefabs/Character");
  // Four free hairs here and eight paid ones below make the twelve that the princess carries in
  // hairs.
  for (int k = 0; k < 4; ++k) {
    auto more = engine::CheckTemplate(h_.engine(), "Prefabs/Hair_Free_" + std::to_string(k));
    faults.insert(faults.end(), more.begin(), more.end());
  }
  for (int k = 0; k < 8; ++k) {
    auto more = engine::CheckTemplate(h_.engine(), "Prefabs/Hair_Pay_" + std::to_string(k));
    faults.insert(faults.end(), more.begin(), more.end());
  }
  EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());

  Character* c = Make();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->gameObject()->GetComponent<engine::SortingGroup>());
  ASSERT_TRUE(c->atalsCommonPrincess && c->atalsMakeupPrincess);
  EXPECT_EQ(c->atalsCommonPrincess->spriteCount(), 33);
  EXPECT_EQ(c->atalsMakeupPrincess->spriteCount(), 69);
  // Initialize is called directly because no frame has run yet; without it the check would depend
  // on when a skeleton builds itself.
  for (auto* spine : {&c->spineBody, &c->spineEye, &c->spineArm, &c->spineMouth, &c->spineWing, &c->spineHairAcc}) {
    ASSERT_TRUE(*spine);
    (*spine)->Initialize(false);
    EXPECT_TRUE((*spine)->valid());
  }
  for (auto* r : {&c->spriteEyeBrowR, &c->spriteEyeBrowL, &c->spriteEyeLashR, &c->spriteEyeLashL, &c->spriteEyeLidR,
                  &c->spriteEyeLidL, &c->spriteEyeDoubleLidR, &c->spriteEyeDoubleLidL, &c->spriteCheekR,
                  &c->spriteCheekL, &c->spriteLips, &c->spriteHairBand})
    EXPECT_TRUE(*r);
  EXPECT_TRUE(c->attachHair && c->face);
  ASSERT_EQ(c->hairs.size(), 12u);
  // The hair methods look for these children by name, so each hair must hang under attachHair and
  // carry the four painting layers and a Sprinkle child with colliders.
  for (auto& hair : c->hairs) {
    ASSERT_TRUE(hair);
    EXPECT_EQ(hair->transform()->parent(), c->attachHair->transform());
    for (const char* child : {"Back", "Front", "BackHighLight", "FrontHighLight"})
      EXPECT_TRUE(hair->transform()->Find(child)->gameObject()->GetComponent<Painting>()) << child;
    // The argument true takes in inactive colliders as well, so a hidden sprinkle does not make
    // the list look empty.
    EXPECT_FALSE(hair->transform()->Find("Sprinkle")->gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true).empty());
  }
  for (const char* scratch : {"EyeBrowR/Scratch_Brow", "EyeLashL/Scratch_Liner", "EyeLidR/Scratch_Shadow",
                              "CheekL/Scratch_Cheek", "Lips/Scratch_Lipstick"})
    EXPECT_TRUE(c->face->transform()->Find(scratch)) << scratch;
  EXPECT_EQ(c->teaCupName, "free_0");
  // SetRace picks a skin by race name on these four skeletons. The wing and the hair accessory use
  // item names as skins and are not part of this.
  for (const char* race : {"white", "asian", "black"})
    for (auto* spine : {&c->spineBody, &c->spineEye, &c->spineArm, &c->spineMouth})
      EXPECT_NE((*spine)->Skeleton()->data().FindSkin(race), nullptr) << race;
}

TEST_F(Frame_Character, ItemNames) {
  EXPECT_EQ(Character::ItemName(0), "free_0");
  EXPECT_EQ(Character::ItemName(2), "free_2");
  // The first three indices are free items and the paid ones count from zero again: 3 gives 3 - 3
  // = 0 and 8 gives 8 - 3 = 5.
  EXPECT_EQ(Character::ItemName(3), "pay_0");
  EXPECT_EQ(Character::ItemName(8), "pay_5");
}

// Each single setter at 0, 2, 3 and 8 puts exactly the named pieces on.
TEST_F(Frame_Character, SingleSettersPutTheNamedPieces) {
  Character* c = Make();
  ASSERT_NE(c, nullptr);
  // One setter with a way to read its pieces back and a rule for what they should be. expect gets
  // the item name and the index, since some indices have extra pieces.
  struct Row {
    const char* what;
    std::function<void(int)> set;
    std::function<std::vector<std::string>()> read;
    std::function<std::vector<std::string>(const std::string&, int)> expect;
  };
  // The inner lambda copies the slot list because it runs long after this call has returned. It
  // reads the slots at that moment, so it sees the effect of the setter.
  auto body = [&](std::vector<std::string> slots) {
    return [&, slots] { std::vector<std::string> v; for (auto& s : slots) v.push_back(At(c->spineBody, s)); return v; };
  };
  // Holds pointers to the princess's own renderer fields, so a sprite is read as it is after the
  // setter and not as it was when the table was built.
  auto sprites = [&](std::vector<engine::Ref<engine::SpriteRenderer>*> rs) {
    return [rs] { std::vector<std::string> v; for (auto* r : rs) v.push_back(SpriteName(*r)); return v; };
  };
  const std::vector<Row> rows = {
      {"shoes", [&](int i) { c->SetShose(i); },
       body({"shose_l_1", "shose_r_1", "shose_l_2", "shose_r_2", "pajamas_shose_l", "pajamas_shose_r"}),
       [](const std::string& n, int i) -> std::vector<std::string> {
         // Shoes 2 to 4 have two pieces per foot: index 3 is "pay_0" and gives "shose_pay_0_l-1"
         // and "shose_pay_0_l-2". The others have one and leave the second slots empty. Either way
         // the pajama slippers are off.
         if (i >= 2 && i <= 4)
           return {"shose_" + n + "_l-1", "shose_" + n + "_r-1", "shose_" + n + "_l-2", "shose_" + n + "_r-2", "", ""};
         return {"shose_" + n + "_l", "shose_" + n + "_r", "", "", "", ""};
       }},
      {"earrings", [&](int i) { c->SetEarring(i); },
       body({"earring_r", "earring_l", "earring_free_2_r-2", "earring_free_2_l-2"}),
       [](const std::string& n, int i) -> std::vector<std::string> {
         // Only index 2 fills the extra pair of slots, whose names are fixed. Index 3 comes next
         // in the loop, so it also shows that the extra pair is emptied again.
         if (i == 2) return {"earring_" + n + "_r-1", "earring_" + n + "_l-1", "earring_" + n + "_r-2", "earring_" + n + "_l-2"};
         return {"earring_" + n + "_r", "earring_" + n + "_l", "", ""};
       }},
      {"necklace", [&](int i) { c->SetNecklace(i); }, body({"necklace"}),
       [](const std::string& n, int) -> std::vector<std::string> { return {"necklace_" + n}; }},
      {"hand item", [&](int i) { c->SetHandItem(i); },
       [&] { return std::vector<std::string>{At(c->spineArm, "item"), At(c->spineArm, "pri_hand_r")}; },
       [](const std::string& n, int) -> std::vector<std::string> { return {"item_" + n, ""}; }},
      {"lens", [&](int i) { c->SetLense(i); },
       [&] { return std::vector<std::string>{At(c->spineEye, "makeup_lens_r"), At(c->spineEye, "makeup_lens_l")}; },
       [](const std::string& n, int) -> std::vector<std::string> {
         return {"makeup_lens_" + n + "_r", "makeup_lens_" + n + "_l"};
       }},
      {"wing", [&](int i) { c->SetWing(i); },
       [&] {
         // The wing changes by skin and not by slot attachments, and setting one also shows the
         // object.
         return std::vector<std::string>{c->spineWing->Skeleton()->skin()->name(),
                                         c->spineWing->gameObject()->activeSelf() ? "shown" : "hidden"};
       },
       [](const std::string& n, int) -> std::vector<std::string> { return {n, "shown"}; }},
      {"cheek", [&](int i) { c->SetCheck(i); }, sprites({&c->spriteCheekR, &c->spriteCheekL}),
       [](const std::string& n, int) -> std::vector<std::string> {
         return {"makeup_cheek_" + n + "_r(Clone)", "makeup_cheek_" + n + "_l(Clone)"};
       }},
      {"eyebrow", [&](int i) { c->SetEyeBrow(i); }, sprites({&c->spriteEyeBrowR, &c->spriteEyeBrowL}),
       [](const std::string& n, int) -> std::vector<std::string> {
         return {"makeup_eyebrow_" + n + "_r(Clone)", "makeup_eyebrow_" + n + "_l(Clone)"};
       }},
      {"eyeliner", [&](int i) { c->SetEyeLiner(i); }, sprites({&c->spriteEyeLashR, &c->spriteEyeLashL}),
       [](const std::string& n, int) -> std::vector<std::string> {
         return {"makeup_eyeliner_" + n + "_r(Clone)", "makeup_eyeliner_" + n + "_l(Clone)"};
       }},
      {"eyeshadow", [&](int i) { c->SetEyeShadow(i); }, sprites({&c->spriteEyeLidR, &c->spriteEyeLidL}),
       [](const std::string& n, int) -> std::vector<std::string> {
         return {"makeup_eyeshadow_" + n + "_r(Clone)", "makeup_eyeshadow_" + n + "_l(Clone)"};
       }},
      {"lipstick", [&](int i) { c->SetLip(i); }, sprites({&c->spriteLips}),
       [](const std::string& n, int) -> std::vector<std::string> { return {"makeup_lipstick_" + n + "(Clone)"}; }},
  };
  // The rows and indices run one after another on the same princess, so a setter must also remove
  // what the index before it put on.
  for (const Row& row : rows) {
    // A std::string, so that the comparisons below look at the text and not at the pointer.
    const std::string what = row.what;
    // Brows and liners come in six (0..5), shoes are two-piece from 2 to 4.
    const std::vector<int> indices = what == "shoes"                              ? std::vector<int>{0, 2, 3, 4, 5, 8}
                                     : what == "eyebrow" || what == "eyeliner" ? std::vector<int>{0, 2, 3, 5}
                                                                               : std::vector<int>{0, 2, 3, 8};
    for (int i : indices) {
      // Cleared before each call, so a record found afterwards belongs to this setter and index.
      h_.log().Clear();
      row.set(i);
      EXPECT_EQ(row.read(), row.expect(Character::ItemName(i), i)) << row.what << " " << i;
      // The message with Records()[0] is built only when the expectation fails, that is when there
      // is a record to read.
      EXPECT_EQ(h_.log().Records().size(), 0u) << row.what << " " << i << ": " << h_.log().Records()[0].text;
    }
  }
  // Two-piece shoes, then one-piece shoes: the second pieces go.
  c->SetShose(3);
  c->SetShose(0);
  EXPECT_EQ(At(c->spineBody, "shose_l_2"), "");
}

TEST_F(Frame_Character, DressesTopsAndBottoms) {
  Character* c = Make();
  ASSERT_NE(c, nullptr);
  const std::vector<std::string> slots = {"top", "top_arm_r_2", "top_arm_l_2", "top_arm_r_2_back", "top_arm_l_2_back",
                                          "bottom", "princess_shadow_nomal", "princess_shadow_dress"};
  const std::vector<std::string> armSlots = {"top_arm_r_1", "top_arm_l_1", "top_arm_r_1_back", "top_arm_l_1_back"};
  // Eight body slots and then four arm slots, which is the order of the twelve names in each row
  // below.
  auto look = [&] {
    std::vector<std::string> v;
    for (auto& s : slots) v.push_back(At(c->spineBody, s));
    for (auto& s : armSlots) v.push_back(At(c->spineArm, s));
    return v;
  };
  struct Row {
    int idx;
    std::vector<std::string> want;
    bool longDress;
  };
  // The index becomes an item name first: 3 is "pay_0" and 7 is "pay_4". A long dress swaps the
  // normal shadow for the dress shadow and raises the flag; dress 9 leaves the listed clothing
  // slots empty and shows the dress shadow alone.
  const std::vector<Row> dresses = {
      {0, {"dress_free_0-0", "", "", "", "", "dress_free_0-1", "princess_shadow_nomal", "", "", "", "", ""}, false},
      {3, {"dress_pay_0-0", "dress_pay_0-2", "dress_pay_0-1", "", "", "dress_pay_0-7", "princess_shadow_nomal", "",
           "dress_pay_0-4", "dress_pay_0-3", "dress_pay_0-6", "dress_pay_0-5"}, false},
      {7, {"dress_pay_4-0", "dress_pay_4-2", "dress_pay_4-1", "dress_pay_4-4", "dress_pay_4-3", "dress_pay_4-5", "",
           "princess_shadow_dress", "", "", "", ""}, true},
      {9, {"", "", "", "", "", "", "", "princess_shadow_dress", "", "", "", ""}, true},
  };
  for (const Row& row : dresses) {
    // The basic dress fills the sleeves and the bottom first, so the empty names in a row prove
    // that SetDress clears what it does not use.
    c->isLongDress = false;
    c->SetBasicDress();
    c->SetDress(row.idx);
    EXPECT_EQ(look(), row.want) << "dress " << row.idx;
    // SetDress can only raise the flag, so it must be false before each row for a short dress to
    // read false.
    EXPECT_EQ(c->isLongDress, row.longDress) << "dress " << row.idx;
    EXPECT_EQ(At(c->spineBody, "dress_reward_5"), "");
  }
  // A short dress after a long one: normal shadow, the long-dress flag kept.
  c->isLongDress = false;
  // Dress 5 is long and dress 4 is short: the shadow follows the new dress, while the flag keeps
  // the value of the first.
  c->SetDress(5);
  c->SetDress(4);
  EXPECT_TRUE(c->isLongDress);
  EXPECT_EQ(At(c->spineBody, "princess_shadow_nomal"), "princess_shadow_nomal");
  EXPECT_EQ(At(c->spineBody, "princess_shadow_dress"), "");

  // A top leaves the bottom and the shadows alone.
  c->SetDress(6);
  c->SetDressTop(3);
  // Dress 6 is "pay_3" and top 3 is "pay_0", so the number in the name tells which setter a piece
  // came from.
  EXPECT_EQ(At(c->spineBody, "bottom"), "dress_pay_3-5");
  EXPECT_EQ(At(c->spineBody, "princess_shadow_dress"), "princess_shadow_dress");
  EXPECT_EQ(At(c->spineBody, "top"), "top_pay_0-0");
  EXPECT_EQ(At(c->spineArm, "top_arm_l_1"), "top_pay_0-3");
  EXPECT_EQ(At(c->spineArm, "top_arm_r_1"), "");
  c->SetDressTop(6);
  EXPECT_EQ(At(c->spineBody, "top_arm_r_2_back"), "top_pay_3-4");
  // Top 3 had put a piece on this arm slot and top 6 has none for it, so the slot must be emptied.
  EXPECT_EQ(At(c->spineArm, "top_arm_l_1"), "");

  // A bottom always shows the normal shadow; its extra pieces by index.
  c->SetDressBottom(5);
  EXPECT_EQ(At(c->spineBody, "princess_shadow_nomal"), "princess_shadow_nomal");
  EXPECT_EQ(At(c->spineBody, "princess_shadow_dress"), "");
  EXPECT_EQ(At(c->spineBody, "bottom"), "bottom_pay_2-0");
  // The extra slot keeps one fixed name for different bottoms: index 5 is "pay_2", so the slot
  // "bottom_pay_1-4" shows the piece "bottom_pay_2-4".
  EXPECT_EQ(At(c->spineBody, "bottom_pay_1-4"), "bottom_pay_2-4");
  // The top and the long-dress flag stay as they were, although the shadow is now the normal one.
  EXPECT_EQ(At(c->spineBody, "top"), "top_pay_3-0");
  EXPECT_TRUE(c->isLongDress);
  c->SetDressBottom(2);
  EXPECT_EQ(At(c->spineBody, "bottom"), "bottom_free_2");
  // Bottom 2 has no leg pieces, so what bottom 5 may have put there must be gone.
  EXPECT_EQ(At(c->spineBody, "bottom_leg_l_1"), "");

  // The basic dress and the pajamas.
  c->SetBasicDress();
  // SetBasicDress writes to the log even when it succeeds, so an empty log is no measure of
  // success for it.
  EXPECT_TRUE(h_.log().Contains("===================="));
  EXPECT_TRUE(h_.log().Contains("dress_basic_bottom"));
  EXPECT_EQ(At(c->spineBody, "top_arm_l_2"), "dress_basic_sleeve_l");
  // Shoes are put on first to show that the pajamas take them off.
  c->SetShose(0);
  c->SetPajama();
  EXPECT_EQ(At(c->spineBody, "pajamas_shose_r"), "pajamas_shose_r");
  EXPECT_EQ(At(c->spineBody, "top"), "");
  EXPECT_EQ(At(c->spineBody, "shose_l_1"), "");
}

TEST_F(Frame_Character, HairAccessoryShowsItsFirstChildOnlyForZero) {
  Character* c = Make();
  ASSERT_NE(c, nullptr);
  // The first child under the accessory belongs to accessory 0 alone, so going from 0 to 1 has to
  // hide it again.
  engine::GameObject* jewel = c->spineHairAcc->transform()->GetChild(0)->gameObject();
  c->SetHairAcc(0);
  EXPECT_TRUE(c->spineHairAcc->gameObject()->activeSelf());
  EXPECT_EQ(c->spineHairAcc->Skeleton()->skin()->name(), "free_0");
  EXPECT_TRUE(jewel->activeSelf());
  c->SetHairAcc(1);
  EXPECT_EQ(c->spineHairAcc->Skeleton()->skin()->name(), "free_1");
  EXPECT_FALSE(jewel->activeSelf());
}

TEST_F(Frame_Character, SlotCopiesBringASavedOutfitToACopy) {
  Character* c = Make();
  ASSERT_NE(c, nullptr);
  // The race and the pieces are chosen to differ from a fresh princess, so a copy that was not
  // dressed would be noticed.
  c->SetRace(ERaceType::black, true);
  c->SetDress(3);
  c->SetShose(2);
  c->SetEarring(2);
  c->SetHandItem(4);
  c->SetLense(5);
  GameData* data = GameData::Instance();
  // The copy methods take no source princess. They read these three lists of the shared GameData,
  // so the lists must be filled before DressCopySlot and EyeCopySlot are called.
  data->originBodySlots = Snapshot(c->spineBody);
  data->originArmSlots = Snapshot(c->spineArm);
  data->originEyeSlots = Snapshot(c->spineEye);

  Character* copy = engine::Instantiate(c);
  ASSERT_NE(copy, nullptr);
  // The race skin comes along with the copy, while the pieces that were put on have to be brought
  // by the slot lists.
  EXPECT_EQ(copy->spineBody->Skeleton()->skin()->name(), "black");
  EXPECT_EQ(At(copy->spineBody, "top"), "");  // run-time attachments do not travel
  h_.log().Clear();
  copy->DressCopySlot();
  copy->EyeCopySlot();
  // Every slot that shows something on the original shows the same on the copy.
  // A slot the original emptied is not emptied on the copy ("pri_hand_r" here).
  auto shown = [](std::map<std::string, std::string> look) {
    std::erase_if(look, [](const auto& kv) { return kv.second.empty(); });
    return look;
  };
  // Cuts the copy down to the slots that are filled on the original, so slots that differ for
  // another reason do not count.
  auto onCopy = [](const std::map<std::string, std::string>& original, std::map<std::string, std::string> copy) {
    std::erase_if(copy, [&](const auto& kv) { return !original.count(kv.first); });
    return copy;
  };
  for (auto [from, to] : {std::pair{&c->spineBody, &copy->spineBody}, std::pair{&c->spineArm, &copy->spineArm},
                          std::pair{&c->spineEye, &copy->spineEye}}) {
    const auto original = shown(Look(*from));
    EXPECT_EQ(onCopy(original, Look(*to)), original);
  }
  EXPECT_EQ(At(copy->spineBody, "shose_l_2"), "shose_free_2_l-2");
  // The hand item emptied this slot on the original. The copy still shows its own hand, since an
  // empty slot is not carried over.
  EXPECT_EQ(At(copy->spineArm, "pri_hand_r"), "pri_hand_r");
  // An empty log means that each saved name was found on the copy, with no fallback used.
  EXPECT_EQ(h_.log().Records().size(), 0u);

  // A copy of the parked (hidden) princess is dressed before it is shown, and
  // keeps the outfit when it wakes.
  c->gameObject()->SetActive(false);
  // The copy of a hidden princess starts out hidden too, so it is dressed before its first frame.
  Character* hidden = engine::Instantiate(c);
  ASSERT_NE(hidden, nullptr);
  hidden->DressCopySlot();
  hidden->gameObject()->SetActive(true);
  // The step lets the copy wake; a start that set up the skeletons afresh would lose the outfit
  // here.
  h_.Step();
  EXPECT_EQ(At(hidden->spineBody, "top"), "dress_pay_0-0");
  EXPECT_EQ(hidden->spineBody->Skeleton()->skin()->name(), "black");
}

TEST_F(Frame_Character, SlotCopiesCleanNamesFallBackAndGoOn) {
  Character* c = Make();
  ASSERT_NE(c, nullptr);
  GameData* data = GameData::Instance();
  // The body copy cuts off a race folder and short endings: "white/top_free_0-0_a_w" becomes
  // "top_free_0-0" and "asian/necklace_free_1_b" becomes "necklace_free_1". The other rows stand
  // for an unknown slot, an unknown piece and an empty slot.
  data->originBodySlots = {{"top", "white/top_free_0-0_a_w"},
                           {"no_such_slot", "x"},
                           {"bottom", "black/no_such_piece_c"},
                           {"necklace", "asian/necklace_free_1_b"},
                           {"earring_r", ""}};
  data->originArmSlots = {{"item", "white/item_free_0_b"}};
  // The eye copy cuts "_w" but keeps "_c", so the left lens is found and the right one falls back.
  data->originEyeSlots = {{"makeup_lens_r", "makeup_lens_free_1_r_c"}, {"makeup_lens_l", "makeup_lens_free_1_l_w"}};
  // Puts a piece on the right ear, so it can be seen that the empty saved slot does not take it
  // off.
  c->SetEarring(0);
  h_.log().Clear();
  c->DressCopySlot();
  c->EyeCopySlot();
  EXPECT_EQ(At(c->spineBody, "top"), "top_free_0-0");
  EXPECT_EQ(At(c->spineBody, "necklace"), "necklace_free_1");
  EXPECT_EQ(At(c->spineBody, "bottom"), "bottom");  // fallback: the slot's own attachment
  EXPECT_EQ(At(c->spineBody, "earring_r"), "earring_free_0_r");  // an empty saved slot copies nothing
  // Both problems are logged and neither stops the loop: the necklace is saved after them and
  // still arrives.
  EXPECT_TRUE(h_.log().Contains("no_such_piece"));
  EXPECT_TRUE(h_.log().Contains("\"no_such_slot\" has no attachment of its own name"));
  // Arm and eye keep "_b" and "_c": the set fails, the fallback shows the slot's own.
  EXPECT_EQ(At(c->spineArm, "item"), "item");
  EXPECT_TRUE(h_.log().Contains("item_free_0_b"));
  EXPECT_EQ(At(c->spineEye, "makeup_lens_r"), "makeup_lens_r");
  EXPECT_TRUE(h_.log().Contains("makeup_lens_free_1_r_c"));
  EXPECT_EQ(At(c->spineEye, "makeup_lens_l"), "makeup_lens_free_1_l");

  // Saved pajama slippers take the shoes off.
  c->SetShose(0);
  data->originBodySlots = {{"pajamas_shose_l", "pajamas_shose_l"}};
  // With the arm list empty, the call has the one slipper slot to copy. That single slot is enough
  // to take off both shoes.
  data->originArmSlots.clear();
  c->DressCopySlot();
  EXPECT_EQ(At(c->spineBody, "shose_l_1"), "");
  EXPECT_EQ(At(c->spineBody, "shose_r_1"), "");
  EXPECT_EQ(At(c->spineBody, "pajamas_shose_l"), "pajamas_shose_l");

  // Nothing saved: nothing copied.
  data->originBodySlots.clear();
  data->originEyeSlots.clear();
  c->SetShose(1);
  h_.log().Clear();
  c->DressCopySlot();
  c->EyeCopySlot();
  // Empty lists must leave the outfit alone. In particular they must not take the shoes off as the
  // slippers did above.
  EXPECT_EQ(At(c->spineBody, "shose_l_1"), "shose_free_1_l");
  EXPECT_EQ(h_.log().Records().size(), 0u);
}

TEST_F(Frame_Character, HairTemplatesAndSelection) {
  Character* c = Make();
  ASSERT_NE(c, nullptr);
  GameData* data = GameData::Instance();
  // Gives colour index 2, which the tints below are compared with.
  c->SetColorIdx(ERaceType::black);
  // Hair has four free items, unlike the three of ItemName: index 4 gives 4 - 4 = 0 and so
  // "Hair_Pay_0", and 11 gives "Hair_Pay_7".
  for (auto [idx, name] : std::vector<std::pair<int, std::string>>{{3, "Hair_Free_3"}, {4, "Hair_Pay_0"}, {11, "Hair_Pay_7"}}) {
    engine::GameObject* tpl = c->HairPrefab(idx);
    ASSERT_NE(tpl, nullptr) << idx;
    EXPECT_EQ(tpl->name(), name);
    // The colour is put on the template itself and not on an instance, so hair made from it later
    // begins with that tint.
    EXPECT_TRUE(tpl->IsTemplate());
    EXPECT_EQ(tpl->transform()->Find("Front")->gameObject()->GetComponent<engine::SpriteRenderer>()->color(),
              data->GetHairColor(2));
    EXPECT_EQ(tpl->transform()->Find("BackHighLight")->gameObject()->GetComponent<engine::SpriteRenderer>()->color(),
              data->GetHairHighLightColor(2));
  }
  h_.log().Clear();
  // One past the last paid hair: the result is null and the path that was tried is logged.
  EXPECT_EQ(c->HairPrefab(12), nullptr);
  EXPECT_TRUE(h_.log().Contains("Prefabs/Hair_Pay_8"));

  auto shown = [&] {
    std::vector<int> v;
    for (int i = 0; i < static_cast<int>(c->hairs.size()); ++i)
      if (c->hairs[i]->activeSelf()) v.push_back(i);
    return v;
  };
  const std::vector<int> before = shown();
  // SetHairIdx and InitHairData change the number without touching what is shown. InitHairData
  // replaces the 7 with 1, the hair of the asian race.
  c->SetHairIdx(7);
  c->InitHairData(ERaceType::asian);
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(c->GetHairIdx(), 1);
  c->SetHairIdx(7);
  EXPECT_EQ(c->GetHairIdx(), 7);
  EXPECT_EQ(shown(), before);
  // SetHair is the call that switches the objects, and it leaves exactly one hair shown.
  c->SetHair(5);
  EXPECT_EQ(shown(), std::vector<int>{5});
  c->SetHairColor(4);
  EXPECT_EQ(c->hairs[5]->transform()->Find("Back")->gameObject()->GetComponent<engine::SpriteRenderer>()->color(),
            data->GetHairColor(4));
  // The four painting layers and three sprinkle colliders come from the current hair.
  EXPECT_EQ(c->GetHairPainting().size(), 4u);
  EXPECT_EQ(c->GetHairSprinkleCollider().size(), 3u);
  c->SetHair(40);  // outside: all hidden, the current hair kept
  EXPECT_TRUE(shown().empty());
  // The number is stored even when no such hair exists, so a caller cannot take the index as proof
  // of a shown hair.
  EXPECT_EQ(c->GetHairIdx(), 40);
  EXPECT_EQ(c->GetHairPainting().size(), 0u);  // the kept hair is hidden now
}

TEST_F(Frame_Character, HairOperationsWithoutAHairLogAndDoNothing) {
  Character* c = Make();
  ASSERT_NE(c, nullptr);
  h_.log().Clear();
  c->SetHairColor(1);
  EXPECT_TRUE(c->GetHairPainting().empty());
  EXPECT_TRUE(c->GetHairSprinkleCollider().empty());
  c->SetPaintingHairColor(1);
  EXPECT_FALSE(c->isInitPainting);
  // One record for each of the four calls above; the painting flag also stays false because
  // nothing was filled.
  EXPECT_EQ(h_.log().Count("no hair"), 4);
}

TEST_F(Frame_Character, FrontOffWithoutAHairPicksTheRaceHair) {
  Character* fresh = Make();
  ASSERT_NE(fresh, nullptr);
  // No hair chosen yet; the race of the last Init is white by default: hair 0.
  fresh->hairs[0]->SetActive(false);
  // Hair 0 is hidden just before, so finding it shown proves that this call picked the hair and
  // did not merely switch its front.
  fresh->Hair_FrontOnOff(false);
  engine::GameObject* hair = fresh->hairs[0].Get();
  EXPECT_TRUE(hair->activeSelf());
  EXPECT_EQ(fresh->GetHairIdx(), 0);
  // The switch covers the front layer, its highlight and the front sprinkles; the back and its
  // sprinkles stay.
  EXPECT_FALSE(hair->transform()->Find("Front")->gameObject()->activeSelf());
  EXPECT_FALSE(hair->transform()->Find("FrontHighLight")->gameObject()->activeSelf());
  EXPECT_TRUE(hair->transform()->Find("Back")->gameObject()->activeSelf());
  EXPECT_FALSE(hair->transform()->Find("Sprinkle/Sprinkle_Front_0")->gameObject()->activeSelf());
  EXPECT_TRUE(hair->transform()->Find("Sprinkle/Sprinkle_Back_0")->gameObject()->activeSelf());
  fresh->Hair_FrontOnOff(true);
  EXPECT_TRUE(hair->transform()->Find("Front")->gameObject()->activeSelf());
  EXPECT_TRUE(hair->transform()->Find("Sprinkle/Sprinkle_Front_1")->gameObject()->activeSelf());
}

TEST_F(Frame_Character, RaceLookAndARaceChangeUndoingTheOutfit) {
  Character* c = Make();
  ASSERT_NE(c, nullptr);
  c->SetRace(ERaceType::asian, true);
  EXPECT_EQ(SpriteName(c->spriteLips), "princess_asian_lips(Clone)");
  EXPECT_EQ(SpriteName(c->spriteEyeLashR), "princess_asian_eyelash_r_1(Clone)");
  EXPECT_EQ(SpriteName(c->spriteEyeDoubleLidL), "princess_asian_double_eyelid_l(Clone)");
  for (auto* spine : {&c->spineBody, &c->spineEye, &c->spineArm, &c->spineMouth}) {
    EXPECT_EQ((*spine)->Skeleton()->skin()->name(), "asian");
    // The initial skin name is kept in step with the current skin, so a skeleton set up again from
    // it comes out in the same race.
    EXPECT_EQ((*spine)->initialSkinName, "asian");
  }
  EXPECT_EQ(c->GetHairIdx(), 1);
  EXPECT_TRUE(c->hairs[1]->activeSelf());
  EXPECT_FALSE(c->hairs[0]->activeSelf());
  GameData* data = GameData::Instance();
  // The tint goes on all the hairs and not just the shown one, so a later SetHair has the right
  // colour at once.
  for (auto& hair : c->hairs)
    EXPECT_EQ(hair->transform()->Find("FrontHighLight")->gameObject()->GetComponent<engine::SpriteRenderer>()->color(),
              data->GetHairHighLightColor(1));

  c->SetDress(2);
  c->SetLense(1);
  // Called directly, without the guard in Init that lets the race look on only once. Changing the
  // skin empties the slots that the dress and the lenses had filled.
  c->SetRace(ERaceType::black, false);
  EXPECT_EQ(At(c->spineBody, "top"), "");
  EXPECT_EQ(At(c->spineArm, "top_arm_r_1"), "");
  EXPECT_EQ(At(c->spineEye, "makeup_lens_r"), "");
  EXPECT_EQ(c->GetHairIdx(), 1);  // no hair change without setHair
}

TEST_F(Frame_Character, PaintingHairColourFillsTheLayers) {
  Character* c = Make();
  ASSERT_NE(c, nullptr);
  // A hair must be chosen first; without one SetPaintingHairColor only logs.
  c->SetHair(2);
  c->SetPaintingHairColor(3);
  EXPECT_TRUE(c->isInitPainting);
  // Each layer is now drawn by its Painting, so the plain sprite renderer of the same object is
  // off.
  for (Painting* p : c->GetHairPainting()) {
    EXPECT_EQ(p->pixelGap, 30.0f);
    EXPECT_FALSE(p->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
  }
}

TEST_F(Frame_Character, RandomLookReplaysTheSameForTheSameSeed) {
  auto dressed = [&](uint64_t seed) {
    Character* c = Make();
    // Seeded right before the random look, so what making the princess may draw does not shift the
    // sequence.
    engine::Random::InitState(seed);
    h_.log().Clear();
    c->SetRandomCustomize();
    EXPECT_EQ(h_.log().Records().size(), 0u) << h_.log().Records()[0].text;
    // The arm and eye slots get a prefix, so that a slot name shared with the body does not
    // overwrite the body's entry in the one map.
    std::map<std::string, std::string> look = Look(c->spineBody);
    for (auto& [k, v] : Look(c->spineArm)) look["arm/" + k] = v;
    for (auto& [k, v] : Look(c->spineEye)) look["eye/" + k] = v;
    look["lips"] = SpriteName(c->spriteLips);
    look["wing"] = c->spineWing->Skeleton()->skin()->name();
    look["hair"] = std::to_string(c->GetHairIdx());
    return look;
  };
  const auto a = dressed(7);
  // A second, newly made princess with the same seed must come out equal, so the look depends on
  // the seed and not on the princess before. Seed 8 shows that the seed has an effect at all.
  EXPECT_EQ(dressed(7), a);
  EXPECT_NE(dressed(8), a);
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Character
