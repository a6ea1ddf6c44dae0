/*
 * Dresses a princess by writing attachments into the slots of her body, arm and eye skeletons,
 * skins onto whole skeletons and sprites into her face renderers. ItemName turns an item index
 * into a name, a piece table says which slots the name fills, and ClearSlots empties the old
 * outfit before PutOn fills the new one. Hair works differently: it is a list of objects, with
 * _hair as the chosen one and _hairIdx and _colorIdx as the remembered choice, which the colour,
 * painting and sprinkle methods build on. Saved looks arrive through the slot copies, from lists
 * kept in GameData.
 */
#include "game/frame/character/character.h"

#include <array>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/skeleton/skeleton.h"
#include "game/frame/enum_text.h"
#include "game/frame/painting.h"
#include "game/frame/ui_setter.h"

namespace Tavoli::Quilvara::Scripts::Common::Character {

namespace {

using engine::skeleton::Skeleton;

// The skeleton a piece of an outfit goes on.
enum class Layer { Body, Arm };

// The layer travels with the slot name because a top spans two skeletons: "top_arm_r_2" is set on
// the body, "top_arm_r_1" on the arm.
struct SlotRef {
  Layer layer;
  std::string_view slot;
};

// A piece of an outfit: the slot and the ending joined to the piece's name.
struct Piece {
  Layer layer;
  std::string_view slot;
  // May be empty: a bottom made of one piece uses the bare name, so index 0 shows "bottom_free_0".
  std::string_view suffix;
};

// Pajama slots are listed beside the ordinary ones so that a new top or dress also takes the
// pajama top off. A slot used in a dress or top row has to appear here or in the bottom list, or
// its piece would survive the next change of clothes.
constexpr std::array<SlotRef, 12> kTopSlots{{
    {Layer::Body, "pajamas_top_0"},
    {Layer::Body, "pajamas_top_1"},
    {Layer::Body, "pajamas_top_2"},
    {Layer::Body, "top"},
    {Layer::Body, "top_arm_r_2"},
    {Layer::Body, "top_arm_l_2"},
    {Layer::Body, "top_arm_r_2_back"},
    {Layer::Body, "top_arm_l_2_back"},
    {Layer::Arm, "top_arm_r_1"},
    {Layer::Arm, "top_arm_l_1"},
    {Layer::Arm, "top_arm_r_1_back"},
    {Layer::Arm, "top_arm_l_1_back"},
}};
// These are all set on the body skeleton, which is why no layer is stored with them.
constexpr std::array<std::string_view, 9> kBottomSlots{
    "pajamas_bottom_0", "pajamas_bottom_1", "pajamas_bottom_2", "bottom",     "bottom_leg_l_1",
    "bottom_leg_r_1",   "bottom_pay_1-3",   "bottom_pay_1-4",   "bottom_back"};
constexpr std::string_view kRewardSlot = "dress_reward_5";
constexpr std::array<std::string_view, 3> kShadowSlots{"princess_shadow", "princess_shadow_dress",
                                                       "princess_shadow_nomal"};
// Shoes use two or four slots depending on the index, so SetShose empties the whole list before it
// fills its share.
constexpr std::array<std::string_view, 6> kShoeSlots{"shose_l_1", "shose_r_1", "shose_l_2",
                                                     "shose_r_2", "pajamas_shose_l", "pajamas_shose_r"};
constexpr std::array<std::string_view, 8> kPajamaSlots{"pajamas_top_0",    "pajamas_top_1",    "pajamas_top_2",
                                                       "pajamas_bottom_0", "pajamas_bottom_1", "pajamas_bottom_2",
                                                       "pajamas_shose_l",  "pajamas_shose_r"};

// Piece rows of the one-piece dresses (index 0 to 8), "dress_" + item + suffix.
constexpr Piece kDressTop{Layer::Body, "top", "-0"};
// The two sleeve pieces and the top piece are shared by the dress and the top rows. They carry
// just the ending; the "dress_" or "top_" part comes from the name given to PutOn, so a change
// here reaches both kinds of outfit.
constexpr Piece kDressSleeveR2{Layer::Body, "top_arm_r_2", "-2"};
constexpr Piece kDressSleeveL2{Layer::Body, "top_arm_l_2", "-1"};
// An ending belongs to its row, not to its slot: the skirt is "-1" in row 0 but "-7" in row 3. For
// SetDress(3) the item is "pay_0", so "top" gets "dress_pay_0-0", "top_arm_l_1_back" gets
// "dress_pay_0-5" and "bottom" gets "dress_pay_0-7".
const std::vector<std::vector<Piece>> kDressRows{
    {kDressTop, {Layer::Body, "bottom", "-1"}},
    {kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Body, "bottom", "-3"}},
    {kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Arm, "top_arm_r_1", "-4"}, {Layer::Arm, "top_arm_l_1", "-3"},
     {Layer::Body, "bottom", "-5"}},
    {kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Arm, "top_arm_r_1", "-4"}, {Layer::Arm, "top_arm_l_1", "-3"},
     {Layer::Arm, "top_arm_r_1_back", "-6"}, {Layer::Arm, "top_arm_l_1_back", "-5"}, {Layer::Body, "bottom", "-7"}},
    {kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Body, "bottom", "-3"}},
    {kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Body, "bottom", "-3"}},
    {kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Arm, "top_arm_r_1", "-4"}, {Layer::Arm, "top_arm_l_1", "-3"},
     {Layer::Body, "bottom", "-5"}},
    {kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Body, "top_arm_r_2_back", "-4"},
     {Layer::Body, "top_arm_l_2_back", "-3"}, {Layer::Body, "bottom", "-5"}},
    {kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Body, "bottom", "-3"}},
};
constexpr int kRewardDress = 9;

// Piece rows of the tops (index 0 to 8), "top_" + item + suffix.
const std::vector<Piece> kTopFull{kDressTop,
                                  kDressSleeveR2,
                                  kDressSleeveL2,
                                  {Layer::Arm, "top_arm_r_1", "-4"},
                                  {Layer::Arm, "top_arm_l_1", "-3"},
                                  {Layer::Arm, "top_arm_r_1_back", "-6"},
                                  {Layer::Arm, "top_arm_l_1_back", "-5"}};
// kTopRows points to these lists instead of copying them, so editing this one changes tops 2, 4
// and 7 together.
const std::vector<Piece> kTopSleeves{
    kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Arm, "top_arm_r_1", "-4"}, {Layer::Arm, "top_arm_l_1", "-3"}};
const std::vector<Piece> kTopLeftSleeve{kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Arm, "top_arm_l_1", "-3"}};
const std::vector<Piece> kTopShort{kDressTop, kDressSleeveR2, kDressSleeveL2};
const std::vector<Piece> kTopBack{kDressTop, kDressSleeveR2, kDressSleeveL2, {Layer::Body, "top_arm_r_2_back", "-4"},
                                  {Layer::Body, "top_arm_l_2_back", "-3"}};
// By index: 0, 1 full; 2, 4, 7 sleeves; 3 left sleeve; 5, 8 short; 6 back sleeves.
const std::vector<const std::vector<Piece>*> kTopRows{
    &kTopFull, &kTopFull, &kTopSleeves, &kTopLeftSleeve, &kTopSleeves, &kTopShort, &kTopBack, &kTopSleeves, &kTopShort};

// Pieces of the bottoms (index 0 to 8), "bottom_" + item + suffix.
const std::vector<std::vector<Piece>> kBottomRows{
    {{Layer::Body, "bottom", ""}},
    {{Layer::Body, "bottom", ""}},
    {{Layer::Body, "bottom", ""}},
    {{Layer::Body, "bottom", "-0"}, {Layer::Body, "bottom_leg_l_1", "-1"}, {Layer::Body, "bottom_leg_r_1", "-2"}},
    {{Layer::Body, "bottom", ""}},
    {{Layer::Body, "bottom", "-0"}, {Layer::Body, "bottom_leg_l_1", "-1"}, {Layer::Body, "bottom_leg_r_1", "-2"},
     {Layer::Body, "bottom_pay_1-3", "-3"}, {Layer::Body, "bottom_pay_1-4", "-4"}},
    {{Layer::Body, "bottom", "-0"}, {Layer::Body, "bottom_back", "-1"}},
    {{Layer::Body, "bottom", ""}},
    {{Layer::Body, "bottom", "-0"}, {Layer::Body, "bottom_leg_l_1", "-1"}, {Layer::Body, "bottom_leg_r_1", "-2"}},
};
// A bottom beyond the table: one piece with "-0".
const std::vector<Piece> kBottomOther{{Layer::Body, "bottom", "-0"}};

// The skeleton of a layer; a copy that was never shown builds it here, so a
// hidden copy can be dressed before it wakes (waking keeps what was built).
Skeleton* SkeletonOf(const engine::Ref<engine::SkeletonAnimation>& spine) {
  engine::SkeletonAnimation* s = spine.Get();
  if (!s) return nullptr;
  if (!s->Skeleton()) s->Initialize(false);
  return s->Skeleton();
}

// Accepting a null skeleton here lets the outfit setters run on a character that lacks one of its
// spines, without a check at each call.
void Set(Skeleton* skeleton, std::string_view slot, std::string_view attachment) {
  if (skeleton) skeleton->SetAttachment(slot, attachment);
}

// Returns null for a missing object, child or renderer, so a hair style without one of the colour
// layers is simply passed over by SetChildColor.
engine::SpriteRenderer* ChildRenderer(engine::GameObject* obj, std::string_view child) {
  if (!obj) return nullptr;
  engine::Transform* t = obj->transform()->Find(child);
  return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void SetChildColor(engine::GameObject* obj, std::string_view child, engine::Color color) {
  if (engine::SpriteRenderer* r = ChildRenderer(obj, child)) r->SetColor(color);
}

// "Back"/"Front" in the hair colour, the highlight layers in the highlight colour.
void ColorHair(engine::GameObject* hair, int colorIdx) {
  if (!hair) return;
  GameData* data = GameData::Instance();
  const engine::Color base = data->GetHairColor(colorIdx);
  const engine::Color high = data->GetHairHighLightColor(colorIdx);
  SetChildColor(hair, "Back", base);
  SetChildColor(hair, "Front", base);
  SetChildColor(hair, "BackHighLight", high);
  SetChildColor(hair, "FrontHighLight", high);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void RemoveAll(std::string& text, std::string_view part) {
  // The search resumes at the place of the cut, so text that closes up there is examined too. The
  // part must not be empty, since an empty match would never move the search on.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

void RemoveTrailing(std::string& text, std::string_view ending) {
  if (text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0)
    text.erase(text.size() - ending.size());
}

// A saved attachment's name without the race folders and the race endings.
std::string CleanAttachmentName(std::string name, std::initializer_list<std::string_view> endings) {
  // The folder is cut wherever it occurs in the name, not just at the front.
  for (std::string_view folder : {"white/", "asian/", "black/"}) RemoveAll(name, folder);
  // Each ending is tried once, in the order given, and that order matters. With "_w" before "_a",
  // "x_a_w" shrinks to "x", while "x_w_a" loses just "_a" and stays "x_w".
  for (std::string_view ending : endings) RemoveTrailing(name, ending);
  return name;
}

}  // namespace

// Indexes 0 to 2 are the free items and the paid ones count from zero again: 2 gives "free_2", 3
// gives "pay_0" and 8 gives "pay_5". Attachment, skin and sprite names are built on this split;
// HairPrefab has its own, one index later.
std::string Character::ItemName(int idx) {
  return idx < 3 ? "free_" + std::to_string(idx) : "pay_" + std::to_string(idx - 3);
}

// ---- Race look ----

void Character::SetRace(ERaceType race, bool setHair) {
  // The makeup and skins change in either case. With setHair false the method stops there, leaving
  // the hair, its colour and both indexes as they were.
  SetRaceMakeup(race);
  SetRaceSpine(race);
  if (!setHair) return;
  // The race's number serves as both hair index and colour index. All the hairs are tinted below,
  // not just the one shown, so a later SetHair reveals a style already in this colour.
  _colorIdx = _hairIdx = static_cast<int>(race);
  SetHair(static_cast<int>(race));
  for (const auto& hair : hairs) ColorHair(hair.Get(), _colorIdx);
}

// Fills the same renderers as the makeup setters further down, such as SetLip and SetCheck, but
// from the common atlas. Calling it after them therefore replaces the chosen makeup with the
// race's plain face; set the race first.
void Character::SetRaceMakeup(ERaceType race) {
  const std::string r = EnumText(race);
  const std::pair<engine::SpriteRenderer*, std::string> sprites[] = {
      {spriteEyeBrowR.Get(), "princess_" + r + "_eyebrow_r"},
      {spriteEyeBrowL.Get(), "princess_" + r + "_eyebrow_l"},
      {spriteEyeLashR.Get(), "princess_" + r + "_eyelash_r_1"},
      {spriteEyeLashL.Get(), "princess_" + r + "_eyelash_l_1"},
      {spriteEyeLidR.Get(), "princess_" + r + "_eyelid_r"},
      {spriteEyeLidL.Get(), "princess_" + r + "_eyelid_l"},
      {spriteEyeDoubleLidR.Get(), "princess_" + r + "_double_eyelid_r"},
      {spriteEyeDoubleLidL.Get(), "princess_" + r + "_double_eyelid_l"},
      {spriteCheekR.Get(), "princess_" + r + "_cheek_r"},
      {spriteCheekL.Get(), "princess_" + r + "_cheek_l"},
      {spriteLips.Get(), "princess_" + r + "_lips"},
  };
  for (const auto& [renderer, name] : sprites) UISetter::SetSprite(renderer, atalsCommonPrincess, name);
}

// Just the four skeletons of the figure take a skin named after the race. The wing and the hair
// accessory use their skins to pick an item, so they are left out.
void Character::SetRaceSpine(ERaceType race) {
  const std::string skin = EnumText(race);
  for (auto* spine : {spineBody.Get(), spineEye.Get(), spineArm.Get(), spineMouth.Get()})
    UISetter::SetSkin(spine, skin);
}

// ---- Hair ----

void Character::InitHairData(ERaceType race) {
  // Records the race's hair as the choice without showing or hiding a style; SetHair is the method
  // that also switches the objects. If the number lies outside the list, _hair keeps its earlier
  // value.
  _colorIdx = _hairIdx = static_cast<int>(race);
  if (_hairIdx >= 0 && _hairIdx < static_cast<int>(hairs.size())) _hair = hairs[_hairIdx];
}

// Stores the colour for the next HairPrefab call; hair already on the character is not tinted
// again.
void Character::SetColorIdx(ERaceType race) { _colorIdx = static_cast<int>(race); }

void Character::SetHairIdx(int idx) {
  _hairIdx = idx;
  if (idx >= 0 && idx < static_cast<int>(hairs.size())) _hair = hairs[idx];
}

int Character::GetHairIdx() const { return _hairIdx; }

// Shows one style and hides the others in the same loop, so two are not left on together. An index
// outside the list hides them all, and _hair then still refers to the earlier choice.
void Character::SetHair(int hairIdx) {
  _hairIdx = hairIdx;
  for (int i = 0; i < static_cast<int>(hairs.size()); ++i) {
    UISetter::SetActive(hairs[i].Get(), i == hairIdx);
    if (i == hairIdx) _hair = hairs[i];
  }
}

engine::GameObject* Character::HairPrefab(int idx) {
  // Hair has four free styles, so 3 loads "Prefabs/Hair_Free_3" and 4 loads "Prefabs/Hair_Pay_0".
  const std::string path =
      idx < 4 ? "Prefabs/Hair_Free_" + std::to_string(idx) : "Prefabs/Hair_Pay_" + std::to_string(idx - 4);
  engine::GameObject* prefab = engine::Resources::LoadTemplate(path);
  if (!prefab) {
    engine::LogWarning("GAME: Character HairPrefab(" + std::to_string(idx) + "): no template \"" + path + "\"");
    return nullptr;
  }
  // The tint goes on the loaded template itself, not on a copy made here, and is applied anew at
  // each call with the current _colorIdx.
  ColorHair(prefab, _colorIdx);
  return prefab;
}

std::vector<Painting*> Character::GetHairPainting() const {
  engine::GameObject* hair = _hair.Get();
  if (!hair) {
    engine::LogWarning("GAME: Character GetHairPainting: no hair chosen");
    return {};
  }
  return hair->GetComponentsInChildren<Painting>();
}

// Tints the chosen hair alone and does not store the index, so HairPrefab goes on using the colour
// held in _colorIdx.
void Character::SetHairColor(int colorIdx) {
  if (!_hair) {
    engine::LogWarning("GAME: Character SetHairColor(" + std::to_string(colorIdx) + "): no hair chosen");
    return;
  }
  ColorHair(_hair.Get(), colorIdx);
}

std::vector<engine::BoxCollider2D*> Character::GetHairSprinkleCollider() const {
  engine::GameObject* hair = _hair.Get();
  engine::Transform* sprinkle = hair ? hair->transform()->Find("Sprinkle") : nullptr;
  if (!sprinkle) {
    engine::LogWarning("GAME: Character GetHairSprinkleCollider: no hair with a \"Sprinkle\" chosen");
    return {};
  }
  return sprinkle->gameObject()->GetComponentsInChildren<engine::BoxCollider2D>();
}

void Character::Hair_FrontOnOff(bool bOn) {
  // Without a chosen hair this falls back to the race's own style, which also shows that style and
  // resets both indexes.
  if (!_hair) {
    _colorIdx = _hairIdx = static_cast<int>(_raceType);
    SetHair(_hairIdx);
  }
  engine::GameObject* hair = _hair.Get();
  if (!hair) {
    engine::LogWarning("GAME: Character Hair_FrontOnOff: no hair for the race");
    return;
  }
  for (std::string_view child : {"FrontHighLight", "Front"}) {
    engine::Transform* t = hair->transform()->Find(child);
    UISetter::SetActive(t ? t->gameObject() : nullptr, bOn);
  }
  // Sprinkles lie under one child for front and back alike, so the front ones are picked out by
  // name. A hair without that child has just its two front layers switched.
  if (engine::Transform* sprinkle = hair->transform()->Find("Sprinkle")) {
    for (engine::SpriteRenderer* r : sprinkle->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
      if (StartsWith(r->gameObject()->name(), "Sprinkle_Front")) UISetter::SetActive(r, bOn);
  }
}

void Character::SetPaintingHairColor(int idx) {
  if (!_hair) {
    engine::LogWarning("GAME: Character SetPaintingHairColor(" + std::to_string(idx) + "): no hair chosen");
    return;
  }
  const std::vector<Painting*> paintings = GetHairPainting();
  // All layers are initialised, and the flag is set, before the second loop fills them with
  // colour.
  for (Painting* p : paintings) p->SketchInit();
  isInitPainting = true;
  GameData* data = GameData::Instance();
  for (Painting* p : paintings) {
    p->pixelGap = 30;
    if (auto* renderer = p->gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
    const std::string& name = p->gameObject()->name();
    // The full "BackHighLight" and "FrontHighLight" are tested because "Back" or "Front" alone
    // would match the highlight layers as well. Comparing the beginning of the name still accepts
    // one with something added at its end.
    const bool highlight = StartsWith(name, "BackHighLight") || StartsWith(name, "FrontHighLight");
    p->AllDraw(highlight ? data->GetHairHighLightColor(idx) : data->GetHairColor(idx));
  }
}

// ---- Outfits ----

namespace {

// The flags let a top and a bottom be changed separately. Only the top list holds arm slots, so a
// caller that clears just the bottom may pass a null arm, as SetDressBottom does.
void ClearSlots(Skeleton* body, Skeleton* arm, bool top, bool bottom, bool reward) {
  if (top)
    for (const SlotRef& s : kTopSlots) Set(s.layer == Layer::Body ? body : arm, s.slot, "");
  if (bottom)
    for (std::string_view s : kBottomSlots) Set(body, s, "");
  if (reward) Set(body, kRewardSlot, "");
}

// Adds pieces and removes none, so ClearSlots has to run first. Going from dress 3 to dress 0, for
// example, the lower sleeves would otherwise stay on, because row 0 names no sleeve slots.
void PutOn(Skeleton* body, Skeleton* arm, const std::vector<Piece>& pieces, const std::string& name) {
  for (const Piece& p : pieces) Set(p.layer == Layer::Body ? body : arm, p.slot, name + std::string(p.suffix));
}

// Clears the shadows and shows the one named.
void ShowShadow(Skeleton* body, std::string_view shadow) {
  for (std::string_view s : kShadowSlots) Set(body, s, "");
  // Each shadow's attachment has the same name as its slot, hence the repeated argument.
  Set(body, shadow, shadow);
}

}  // namespace

// This outfit has fixed attachment names and no item index. It fills no arm slots, so clearing
// them is what removes the lower sleeves of an earlier outfit.
void Character::SetBasicDress() {
  Skeleton* body = SkeletonOf(spineBody);
  Skeleton* arm = SkeletonOf(spineArm);
  ClearSlots(body, arm, true, true, true);
  Set(body, "bottom", "dress_basic_bottom");
  Set(body, "top", "dress_basic_top");
  Set(body, "top_arm_l_2", "dress_basic_sleeve_l");
  Set(body, "top_arm_r_2", "dress_basic_sleeve_r");
  engine::Log("====================");
  engine::skeleton::Slot* bottom = body ? body->FindSlot("bottom") : nullptr;
  engine::Log(bottom ? bottom->attachmentName() : std::string());
}

void Character::SetPajama() {
  Skeleton* body = SkeletonOf(spineBody);
  ClearSlots(body, SkeletonOf(spineArm), true, true, true);
  // Pajama attachments are named after their slots. The ordinary shoe slots are emptied afterwards
  // because the list includes the pajama shoes, and two pairs would otherwise show at once.
  for (std::string_view s : kPajamaSlots) Set(body, s, s);
  Set(body, "shose_l_1", "");
  Set(body, "shose_r_1", "");
}

void Character::SetDress(int idx) {
  Skeleton* body = SkeletonOf(spineBody);
  Skeleton* arm = SkeletonOf(spineArm);
  ClearSlots(body, arm, true, true, true);
  if (idx >= 0 && idx < static_cast<int>(kDressRows.size()))
    PutOn(body, arm, kDressRows[idx], "dress_" + ItemName(idx));
  else if (idx != kRewardDress)
    engine::LogWarning("GAME: Character SetDress(" + std::to_string(idx) + "): no such dress");
  // Dresses from index 5 up take the wide dress shadow, and 0 to 4 the normal one that bottoms use
  // too.
  if (idx > 4) {
    isLongDress = true;
    ShowShadow(body, "princess_shadow_dress");
  } else {
    ShowShadow(body, "princess_shadow_nomal");
  }
}

// Leaves the bottom slots alone, so the new top is worn with whatever bottom is there, including
// the skirt of an earlier dress, until SetDressBottom replaces it.
void Character::SetDressTop(int idx) {
  Skeleton* body = SkeletonOf(spineBody);
  Skeleton* arm = SkeletonOf(spineArm);
  ClearSlots(body, arm, true, false, true);
  if (idx >= 0 && idx < static_cast<int>(kTopRows.size()))
    PutOn(body, arm, *kTopRows[idx], "top_" + ItemName(idx));
  else
    engine::LogWarning("GAME: Character SetDressTop(" + std::to_string(idx) + "): no such top");
}

void Character::SetDressBottom(int idx) {
  Skeleton* body = SkeletonOf(spineBody);
  ClearSlots(body, nullptr, false, true, false);
  // An index past the table is still dressed, as a single piece: 9 gives "bottom_pay_6-0".
  const bool inTable = idx >= 0 && idx < static_cast<int>(kBottomRows.size());
  PutOn(body, nullptr, inTable ? kBottomRows[idx] : kBottomOther, "bottom_" + ItemName(idx));
  ShowShadow(body, "princess_shadow_nomal");
}

void Character::SetShose(int idx) {
  Skeleton* body = SkeletonOf(spineBody);
  for (std::string_view s : kShoeSlots) Set(body, s, "");
  const std::string n = "shose_" + ItemName(idx);
  // Shoes 2 to 4 are drawn in two parts per foot: 3 sets "shose_pay_0_l-2" and "shose_pay_0_l-1"
  // on the left. Others need one part, so 5 sets "shose_pay_2_l" alone there.
  if (idx >= 2 && idx <= 4) {
    Set(body, "shose_l_2", n + "_l-2");
    Set(body, "shose_r_2", n + "_r-2");
    Set(body, "shose_l_1", n + "_l-1");
    Set(body, "shose_r_1", n + "_r-1");
  } else {
    Set(body, "shose_l_1", n + "_l");
    Set(body, "shose_r_1", n + "_r");
  }
}

void Character::SetEarring(int idx) {
  Skeleton* body = SkeletonOf(spineBody);
  const std::string n = "earring_" + ItemName(idx);
  // Earring 2 has a second part for each ear, in slots reserved for it. The other earrings empty
  // those two slots, or the extra parts would remain after a change.
  if (idx == 2) {
    Set(body, "earring_r", n + "_r-1");
    Set(body, "earring_l", n + "_l-1");
    Set(body, "earring_free_2_r-2", n + "_r-2");
    Set(body, "earring_free_2_l-2", n + "_l-2");
  } else {
    Set(body, "earring_r", n + "_r");
    Set(body, "earring_l", n + "_l");
    Set(body, "earring_free_2_r-2", "");
    Set(body, "earring_free_2_l-2", "");
  }
}

void Character::SetNecklace(int idx) { Set(SkeletonOf(spineBody), "necklace", "necklace_" + ItemName(idx)); }

void Character::SetHandItem(int idx) {
  Skeleton* arm = SkeletonOf(spineArm);
  Set(arm, "item", "item_" + ItemName(idx));
  // The item takes the place of the bare right hand, so that slot is emptied to keep the hand from
  // showing with it.
  Set(arm, "pri_hand_r", "");
}

// The wing is a skeleton of its own, so the item is chosen by skin, for example "free_1", and not
// by slot.
void Character::SetWing(int idx) {
  UISetter::SetActive(spineWing.Get(), true);
  UISetter::SetSkin(spineWing.Get(), ItemName(idx));
}

void Character::SetHairAcc(int idx) {
  engine::SkeletonAnimation* acc = spineHairAcc.Get();
  UISetter::SetActive(acc, true);
  UISetter::SetSkin(acc, ItemName(idx));
  // The accessory's first child belongs to item 0 alone and is hidden for the others. The count is
  // checked first because there may be no child to fetch.
  if (acc && acc->transform()->childCount() > 0) UISetter::SetActive(acc->transform()->GetChild(0)->gameObject(), idx == 0);
}

void Character::SetLense(int idx) {
  Skeleton* eye = SkeletonOf(spineEye);
  const std::string n = "makeup_lens_" + ItemName(idx);
  Set(eye, "makeup_lens_r", n + "_r");
  Set(eye, "makeup_lens_l", n + "_l");
}

void Character::SetCheck(int idx) {
  const std::string n = "makeup_cheek_" + ItemName(idx);
  UISetter::SetSprite(spriteCheekR.Get(), atalsMakeupPrincess, n + "_r");
  UISetter::SetSprite(spriteCheekL.Get(), atalsMakeupPrincess, n + "_l");
}

void Character::SetEyeBrow(int idx) {
  const std::string n = "makeup_eyebrow_" + ItemName(idx);
  UISetter::SetSprite(spriteEyeBrowR.Get(), atalsMakeupPrincess, n + "_r");
  UISetter::SetSprite(spriteEyeBrowL.Get(), atalsMakeupPrincess, n + "_l");
}

// Eyeliner is shown in the eyelash renderers, so it replaces the race's lashes instead of lying
// over them; SetEyeShadow treats the eyelids in the same way.
void Character::SetEyeLiner(int idx) {
  const std::string n = "makeup_eyeliner_" + ItemName(idx);
  UISetter::SetSprite(spriteEyeLashR.Get(), atalsMakeupPrincess, n + "_r");
  UISetter::SetSprite(spriteEyeLashL.Get(), atalsMakeupPrincess, n + "_l");
}

void Character::SetEyeShadow(int idx) {
  const std::string n = "makeup_eyeshadow_" + ItemName(idx);
  UISetter::SetSprite(spriteEyeLidR.Get(), atalsMakeupPrincess, n + "_r");
  UISetter::SetSprite(spriteEyeLidL.Get(), atalsMakeupPrincess, n + "_l");
}

void Character::SetLip(int idx) {
  UISetter::SetSprite(spriteLips.Get(), atalsMakeupPrincess, "makeup_lipstick_" + ItemName(idx));
}

// ---- Slot copies ----

namespace {

// Sets each saved slot that held an attachment on `skeleton`, the name cleaned;
// a failed set falls back to the attachment named like the slot. Returns whether
// "pajamas_shose_l" held one.
bool CopySlots(Skeleton* skeleton, const std::vector<SlotSnapshot>& slots, std::string_view what,
               std::initializer_list<std::string_view> endings) {
  bool pajamaShoes = false;
  if (!skeleton) {
    // A missing skeleton is worth a warning only when there was something to copy.
    if (!slots.empty()) engine::LogWarning("GAME: Character " + std::string(what) + " copy: no skeleton");
    return false;
  }
  for (const SlotSnapshot& saved : slots) {
    // An empty saved slot is skipped, not copied, so whatever the target already wears in that
    // slot stays on.
    if (saved.attachmentName.empty()) continue;
    const std::string name = CleanAttachmentName(saved.attachmentName, endings);
    if (!skeleton->SetAttachment(saved.slotName, name)) {
      engine::LogWarning("GAME: Character " + std::string(what) + " copy: slot \"" + saved.slotName +
                         "\" cannot show \"" + name + "\"; trying the slot's own attachment");
      if (!skeleton->SetAttachment(saved.slotName, saved.slotName))
        engine::LogWarning("GAME: Character " + std::string(what) + " copy: slot \"" + saved.slotName +
                           "\" has no attachment of its own name either");
    }
    // Set even when both attempts above failed: the result tells what the saved look wore, not
    // what could be shown.
    if (saved.slotName == "pajamas_shose_l") pajamaShoes = true;
  }
  return pajamaShoes;
}

}  // namespace

void Character::DressCopySlot() {
  GameData* data = GameData::Instance();
  Skeleton* body = SkeletonOf(spineBody);
  // When the saved look had pajama shoes, the ordinary pair is emptied, as SetPajama does. This
  // comes after the copy, which might have filled those slots itself.
  if (CopySlots(body, data->originBodySlots, "body", {"_w", "_a", "_b", "_c"})) {
    Set(body, "shose_l_1", "");
    Set(body, "shose_r_1", "");
  }
  CopySlots(SkeletonOf(spineArm), data->originArmSlots, "arm", {"_w", "_a"});
}

void Character::EyeCopySlot() {
  CopySlots(SkeletonOf(spineEye), GameData::Instance()->originEyeSlots, "eye", {"_w", "_a"});
}

// ---- Random look ----

void Character::SetRandomCustomize() {
  using engine::Random::Range;
  // The hair is chosen before its colour, because SetHairColor tints whatever _hair refers to at
  // that moment.
  SetHair(Range(0, 12));
  SetHairColor(Range(0, static_cast<int>(GameData::Instance()->hairColor.size())));
  SetLense(Range(0, 9));
  SetCheck(Range(0, 9));
  SetEyeBrow(Range(0, 6));
  SetEyeLiner(Range(0, 6));
  SetEyeShadow(Range(0, 9));
  SetLip(Range(0, 9));
  SetEarring(Range(0, 9));
  SetHairAcc(Range(0, 9));
  SetNecklace(Range(0, 9));
  SetHandItem(Range(0, 6));
  SetWing(Range(0, 6));
  SetShose(Range(0, 6));
  // One draw decides between a dress and a separate top and bottom. The index is drawn before the
  // branch and serves the dress or the top; the bottom draws its own, so the two halves need not
  // match.
  const int coin = Range(0, 2);
  const int idx = Range(0, 9);
  if (coin == 1) {
    SetDress(idx);
  } else {
    SetDressTop(idx);
    SetDressBottom(Range(0, 9));
  }
}

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
