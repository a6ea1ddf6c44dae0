// Character: the princess, the component on the root of "Prefabs/Character".
//
// The princess is drawn by six layered skeletons (body, eye, arm, mouth, wing,
// hair accessory), eleven face sprite renderers and a container of hair objects
// (`attachHair`, the styles in `hairs`, index = hair index: 0 to 3 free, 4 to 11
// paid). Scenes dress her through the item setters, which put named attachments
// into named slots of the body, arm and eye skeletons, choose skins of the wing
// and hair-accessory skeletons and set face sprites from the makeup atlas.
//
// The race look (skins "white", "asian", "black" on body, eye, arm and mouth, and
// the race face sprites) puts every slot of those skeletons back to its setup
// pose, so it goes on before any outfit; a race change after dressing undoes the
// outfit. A copy made by Instantiate starts in the recorded race skin without the
// attachments set at run time: the slot copies (DressCopySlot, EyeCopySlot) bring
// a saved outfit over from GameData's slot snapshots.
//
// Operations that need a current hair (or a hair template) log and do nothing
// when there is none. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/frame/game_data.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Tavoli::Quilvara::Scripts::Common {
class Painting;
}

namespace Tavoli::Quilvara::Scripts::Common::Character {

class Character : public engine::Component {
 public:
  using ERaceType = GameData::ERaceType;

  std::shared_ptr<engine::SpriteAtlas> atalsCommonPrincess;  // race face sprites
  std::shared_ptr<engine::SpriteAtlas> atalsMakeupPrincess;  // makeup sprites
  engine::Ref<engine::SkeletonAnimation> spineBody;     // clothes, shoes, earrings, necklace, shadows
  engine::Ref<engine::SkeletonAnimation> spineEye;      // eyes and lens slots
  engine::Ref<engine::SkeletonAnimation> spineArm;      // sleeves, hand item, tea cups
  engine::Ref<engine::SkeletonAnimation> spineMouth;
  engine::Ref<engine::SkeletonAnimation> spineWing;     // shown only when a wing is set
  engine::Ref<engine::SkeletonAnimation> spineHairAcc;  // shown only when an accessory is set
  engine::Ref<engine::SpriteRenderer> spriteEyeBrowR;
  engine::Ref<engine::SpriteRenderer> spriteEyeBrowL;
  engine::Ref<engine::SpriteRenderer> spriteEyeLashR;  // the eye liner goes here
  engine::Ref<engine::SpriteRenderer> spriteEyeLashL;
  engine::Ref<engine::SpriteRenderer> spriteEyeLidR;  // the eye shadow goes here
  engine::Ref<engine::SpriteRenderer> spriteEyeLidL;
  engine::Ref<engine::SpriteRenderer> spriteEyeDoubleLidR;
  engine::Ref<engine::SpriteRenderer> spriteEyeDoubleLidL;
  engine::Ref<engine::SpriteRenderer> spriteCheekR;
  engine::Ref<engine::SpriteRenderer> spriteCheekL;
  engine::Ref<engine::SpriteRenderer> spriteLips;
  engine::Ref<engine::GameObject> attachHair;           // container of the hair objects
  std::vector<engine::Ref<engine::GameObject>> hairs;  // index = hair index
  bool isInitPainting = false;                         // the paintable hair layers are prepared
  engine::Ref<engine::SpriteRenderer> spriteHairBand;  // scenes show and hide it; the rig never does
  engine::Ref<engine::GameObject> face;
  bool isLongDress = false;          // set by Init and SetDress above 4, cleared only by the scenes
  std::string teaCupName = "free_0";  // suffix of the tea-cup attachments
  std::string itemName;
  bool isCostumDress = false;  // Init leaves the outfit, wing and accessory alone

  // The item name of an index: "free_" + idx below 3, else "pay_" + (idx - 3).
  static std::string ItemName(int idx);

  // Race look: face sprites, then skins; with setHair also the race's hair and colour.
  void SetRace(ERaceType race, bool setHair);
  void SetRaceMakeup(ERaceType race);
  void SetRaceSpine(ERaceType race);

  // Hair state without showing or hiding anything.
  void InitHairData(ERaceType race);
  void SetColorIdx(ERaceType race);
  void SetHairIdx(int idx);
  int GetHairIdx() const;
  // Shows exactly the hair of `hairIdx` and makes it current (an index outside
  // `hairs` hides them all and keeps the current one).
  void SetHair(int hairIdx);
  // The hair template of an index ("Prefabs/Hair_Free_{0}" for 0 to 3, else
  // "Prefabs/Hair_Pay_{idx - 4}"), recoloured with the current colour index, for
  // the caller to instantiate; null (logged) when it does not load.
  engine::GameObject* HairPrefab(int idx);
  // The Painting components on the current hair and its active descendants.
  std::vector<Painting*> GetHairPainting() const;
  void SetHairColor(int colorIdx);
  // The active box colliders under the current hair's "Sprinkle".
  std::vector<engine::BoxCollider2D*> GetHairSprinkleCollider() const;
  void Hair_FrontOnOff(bool bOn);
  void SetPaintingHairColor(int idx);

  // Outfits and item setters.
  void SetBasicDress();
  void SetPajama();
  void SetDress(int idx);
  void SetDressTop(int idx);
  void SetDressBottom(int idx);
  void SetShose(int idx);
  void SetEarring(int idx);
  void SetNecklace(int idx);
  void SetHandItem(int idx);
  void SetWing(int idx);
  void SetHairAcc(int idx);
  void SetLense(int idx);
  void SetCheck(int idx);
  void SetEyeBrow(int idx);
  void SetEyeLiner(int idx);
  void SetEyeShadow(int idx);
  void SetLip(int idx);
  // Copies GameData's saved body and arm (eye) slots onto this rig.
  void DressCopySlot();
  void EyeCopySlot();
  void SetRandomCustomize();

 private:
  friend void RegisterCharacterFields(engine::TypeRegistry& types);

  engine::Ref<engine::GameObject> _hair;  // the current hair object
  int _hairIdx = 0;
  int _colorIdx = 0;
  bool _isSetRace = false;
  ERaceType _raceType = ERaceType::white;

  // ---- Animation, events and initialisation (character_animation.cpp, character_init.cpp) ----
};

// Registers `Character` with its fields (the private hair state included, so
// Instantiate copies it), and the demo scene's director.
void RegisterCharacterFields(engine::TypeRegistry& types);

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
