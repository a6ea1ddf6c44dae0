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

#include <functional>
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
  //
  // Everything plays on track 0 of the eye, mouth, body, wing and arm skeletons;
  // the wing takes part only while its object is active, the hair accessory
  // never. The rig keeps no animation state of its own: an idle cycle lives as
  // queued entries and completion listeners on the body and arm, so setting any
  // animation there (a pose, a reaction, SetEmptyAni, another cycle) drops the
  // old cycle, whose completions then never arrive. Completion and event
  // listeners are bound to this component and do nothing once it is gone.
  // Sounds go through the sound facade by key.
 public:
  using EBasicCostumeType = GameData::EBasicCostumeType;
  using AniCallback = std::function<void()>;

  // Subscribes the event handlers (once per start or call).
  void Start() override;
  // The eye, arm and mouth event streams to EyeHandleEvent, ArmHandleEvent and
  // MouthHandleEvent; a repeated call replaces this rig's earlier subscriptions.
  void SetHandler();

  // Shows both lashes and the lips (hiding the lash a closed-eye photo pose names),
  // then plays `aniName` on every layer; `callback` runs at each completion of the
  // arm's entry (every loop's end with `loop`).
  void SetAni(const std::string& aniName, bool loop, AniCallback callback = {});
  // The empty animation (mix 0) on every layer: the setup pose at once.
  void SetEmptyAni();
  // Clears track 0 of every layer, the wing shown or not.
  void ClearTrack();

  // Idle loops and reactions of the hair salon, the makeup table and the dressing room.
  void Hair_IdleAni();
  void Hair_JoyWinkAni();
  void Makeup_WinkIdleAni();
  void Makeup_IdleAni();
  void Dress_IdleAni();
  void Dress_JoyWinkAni();
  void Hair_Body_IdleAni();
  void Hair_Arm_IdleAni();
  void Makeup_Body_IdleAni();
  void Makeup_Arm_IdleAni();
  void Dress_Body_IdleAni();
  void Dress_Arm_IdleAni();

  // Animation events: lashes (eye), lips (mouth), tea cup and hand item (arm);
  // other names are ignored.
  void EyeHandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e);
  void ArmHandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e);
  void MouthHandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e);

  // The race look once (a later call with another race changes only the race
  // recorded), then, unless isCostumDress, the basic outfit of `costume` with the
  // wing and the hair accessory hidden.
  void Init(ERaceType race, EBasicCostumeType costume, bool setHair);
  ERaceType RaceType() const { return _raceType; }

 private:
  friend class Tavoli::Quilvara::Scripts::Common::GameData;
  // The wing while shown, else null.
  engine::SkeletonAnimation* ShownWing() const;
  void ShowFace();
  // A joy or wink reaction from `folder`, back to `idle` when the arm's entry ends.
  void BodyIdleCycle(const std::string& folder, int firstCount, int secondCount, void (Character::*again)());
  void JoyWink(const std::string& folder, const std::string& third, const std::string& thirdSound,
               void (Character::*idle)());

  // Event subscriptions made by a SetHandler call carry its number; earlier ones
  // (on the same or on moved skeletons) go quiet.
  int _handlerGeneration = 0;
};

// Registers `Character` with its fields (the private hair state included, so
// Instantiate copies it), and the demo scene's director.
void RegisterCharacterFields(engine::TypeRegistry& types);

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
