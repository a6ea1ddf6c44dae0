// AfternoonTeaScene_Stage_1: the tea party. The friend princess is invited; the
// child spreads a table cloth (bar 0, the check box), lays the princess's and
// then the friend's place setting (spoon, fork, cup, plate from bar 1 onto the
// card's guides "Guide_" + item index); the companion conjures the tray built in
// the preparation, both princesses walk to their chairs and sit, the companion
// flies round the table with the teapot and pours both cups, the child takes a
// photo while the three pose, the two drink and eat, and the stage ends with
// 10 hearts and the companion's thank-you popup.
//
// Steps (`_curretnStep` from -1; a repeat is ignored): 0 waits 1 s; 1 the
// companion and the cloth; 2 the princess's setting; 3 the friend's; 4 the
// laid table and the tray; 5 the walk, the seats and the pouring flight; 6 the
// poses and the photo; 7 the drinking and eating, then the ending.
// The companion's flight points are above the table (0) and at the princess's
// (1) and the friend's (2) cup. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_atlas.h"
#include "engine/skeleton/track_entry.h"
#include "game/event/afternoon_tea/afternoon_tea_stage.h"
#include "game/frame/photo/take_picture.h"
#include "game/frame/reward/game_popup.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

class AfternoonTeaScene_Stage_1 : public AfternoonTeaStage {
 public:
  // Sprite names of the cloth stickers carry a prefix of 29 characters, the
  // cups' backs "preparation_teacup_back_" (24), the teapots 19.
  static constexpr size_t kClothCut = 29;
  static constexpr size_t kCupBackCut = 24;
  static constexpr size_t kTeapotCut = 19;
  static constexpr int kHearts = 10;
  // The tea in a cup: poured to 5, less 2.5 a sip.
  static constexpr float kPoured = 5.0f;
  static constexpr float kSip = 2.5f;
  static constexpr float kEndingAt = 12.33f;

  std::shared_ptr<engine::SpriteAtlas> atlas_1;  // place-setting stickers and card backs
  engine::Ref<Character> friend_;                // the guest ("friend" in scene data)
  engine::Ref<engine::GameObject> teaTray;       // the preparation's tray group
  engine::Ref<engine::GameObject> teaCup;        // the preparation's cups group
  engine::Ref<engine::SpriteRenderer> teaPot;    // the preparation's teapot (its sprite name)
  engine::Ref<Tavoli::Quilvara::Scripts::Common::TakePicture> takePicture;
  engine::Ref<engine::GameObject> albumIcon;

  engine::Ref<engine::GameObject> _wear;
  std::array<engine::Ref<engine::GameObject>, 2> _cups{};
  std::array<std::string, 2> _teaCupNames{};
  engine::Ref<engine::SkeletonAnimation> _cloth;
  engine::Ref<engine::SpriteRenderer> _clothGuide;
  engine::Ref<engine::GameObject> _clothShadow;
  std::string _clothName;
  std::string _carriedCloth;  // the cloth being carried, before it lands
  engine::Ref<Tavoli::Quilvara::Scripts::Common::GamePopup> _popup;
  int _popupWearSet = 0;
  std::array<engine::Vector3, 3> _tuffalooPos{engine::Vector3{0.0f, 1.9f, 0.0f}, engine::Vector3{-3.13f, 0.7f, 0.0f},
                                              engine::Vector3{3.13f, 0.7f, 0.0f}};
  engine::RoutineHandle _pose;
  int _posePrincess = 0, _poseFriend = 0;

  void Init() override;
  void StartStep(int step) override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  void ClearStage() override;
  void StickerBarShow(int index, Action callback, float delay) override;

  // One flight of the companion to point `pos`: the circling, or with
  // `bTeaPot` the pouring flight.
  void MoveTuffaloo(int pos, bool bTeaPot);
  // The photo step's poses, every 4 s until the shutter.
  engine::Routine CPose();
  void CharacterArmHandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e);
  void FriendArmHandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e);
  // An idle loop no step starts (scene data may bind it).
  void TuffalooIdle();
  // The setting in work, "Scroll/0" or "Scroll/1" on the card's body.
  engine::GameObject* Setting(int set, const std::string& child = "") const;
  // A random pose from 1 to 3 other than `previous`.
  static int NextPose(int previous);

 private:
  void FindObjects();
  void CompanionIntroduction();
  void LaySetting(int set);
  void SecondSetting();
  void LaidTable();
  void WalkToChairs();
  void Seated(bool isFriend);
  void PhotoStep();
  void Party();
  void ClothLanded(TouchDragObject* proxy);
  void ItemLanded(TouchDragObject* proxy, int index, engine::Vector3 target);
  void Drink(int cup, const std::string& eventName, bool princess);
  void TuffalooIdleLoop(int count);
  Character* Princess(bool isFriend) const { return isFriend ? friend_.Get() : character.Get(); }
  void PlayOn(bool isFriend, const std::string& name, bool loop, Action then = {});
};

}  // namespace Game::Quilvara::Scripts::AfternoonTea
