// DressStage: what the three stages of the dressing room share on top of the
// mini-game pattern: the proxy "SelectItem" armed with the stage's callbacks,
// the attendance reward bars that replace a category's bar, the item name cut
// from the proxy's sprite name, the landing places on the princess's bones,
// a hit's bookkeeping (the category counter, the reward mark) and the end of a
// put-on (the proxy parked at its scale, the bar sticker's pop).
//
// Every stage drops on a collider found by its name prefix; a drop elsewhere
// jumps back to the bar. Press, drag and CheckChange do nothing. Main thread only.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/frame/game_data.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::Dress {

class DressStage : public MiniGame::MiniGameStage {
 public:
  using GameData = Tavoli::Quilvara::Scripts::Common::GameData;
  using EStickerType = GameData::EStickerType;

  static constexpr const char* kSelectItem = "SelectItem";
  static constexpr const char* kDressPhase = "Dress_phase";
  static constexpr const char* kDressBoxCollider = "DressBoxCollider";
  // The proxy's scale-up and jump onto the princess.
  static constexpr float kPutOnSeconds = 0.3f;
  static constexpr float kPutOnPower = 1.0f;
  // The move of the princess beside the bar.
  static constexpr float kSlideSeconds = 0.5f;

  // An attendance reward: day `day` earned replaces category bar `category` by
  // the bar at `path` under the sticker bar, which carries the day's mark.
  struct RewardBar {
    int day;
    int category;
    const char* path;
  };

  engine::Ref<TouchDragObject> _selectItemMove;                // the stage's child "SelectItem"
  engine::Ref<engine::SpriteRenderer> _selectItemMoveSprite;  // its own renderer

  void CheckChange() override {}

  // `name` without its first `cut` characters and without "(Clone)".
  static std::string CutName(const std::string& name, size_t cut);
  // The name the proxy's sprite gives, cut by `cut`.
  std::string ProxyItemName(size_t cut) const;

 protected:
  // Step 0: the princess idles, the proxy is armed and its renderer remembered;
  // step 1 a second later.
  void FirstStep();
  // The reward bars whose day has been earned.
  void ApplyRewardBars(std::initializer_list<RewardBar> bars);
  // The sticker's kind is one of `kinds`.
  static bool IsKind(const StickerBase* sticker, std::initializer_list<EStickerType> kinds);
  // The picked sticker's kind is one of `kinds`.
  bool PickedKind(std::initializer_list<EStickerType> kinds) const;
  // The princess at `place` and `scale` in her parent; the companion and its
  // popup in the race's skin. Null (logged) without a princess.
  Character* PlacePrincess(engine::Vector3 place, engine::Vector3 scale);
  // The common start of a release: the proxy's input off; true when the picked
  // sticker is of `kinds` and the proxy overlaps a collider named `prefix`;
  // a miss jumps back to the bar (false).
  bool DroppedOn(TouchDragObject* input, std::initializer_list<EStickerType> kinds, const char* prefix);
  // The common pick of these stages: the pattern's steps, the proxy dressed as
  // the sticker from the atlas and carried with its collider refitted.
  void PickOntoProxy(StickerBase* sticker);
  // The category open in the bar (0 when there is none).
  int SelectedCategory() const;
  // A hit: one use in the open category's counter; a reward sticker loses its
  // particle and its category's "RewardMark" shrinks away.
  void CountHit();
  // The princess's body skeleton (null, logged, when absent).
  engine::SkeletonAnimation* Body() const;
  engine::SkeletonAnimation* Arm() const;
  // World position of a bone of `spine` (the skeleton object's own when the
  // bone is absent, logged).
  static engine::Vector3 BonePosition(engine::SkeletonAnimation* spine, const std::string& bone);
  // Empties every slot of `slots` in `spine`.
  static void Empty(engine::SkeletonAnimation* spine, std::initializer_list<const char*> slots);
  // Shows `attachment` in the slot (empty: clears it); a missing slot or
  // attachment is logged by the skeleton and leaves the slot as it was.
  static void Put(engine::SkeletonAnimation* spine, const std::string& slot, const std::string& attachment);
  // The proxy scales to `scale` and jumps to `target` (0.3 s each, Linear); `landed` at the end.
  void JumpOnto(engine::Transform* t, engine::Vector3 target, engine::Vector3 scale, Action landed);
  // After a put-on: the proxy parked at `scale`, the bar sticker pops back.
  void AfterPutOn(engine::Vector3 scale);
  // The princess moves `dx` along x from where she stands (0.5 s, Linear).
  void SlidePrincess(float dx, Action done);
  // Unless the princess already carries a child `name`, the stage's own child
  // of that name moves under her (world placement kept). True when it moved.
  bool HangOnPrincess(const char* name);
  // The princess carries a child `name`.
  bool PrincessCarries(const char* name) const;
  // The clothes stage has not run: the princess in the basic dress (a long
  // one) and this stage's own "Dress_phase" on her.
  void DressWithoutClothesStage();
};

}  // namespace Game::Quilvara::Scripts::Dress
