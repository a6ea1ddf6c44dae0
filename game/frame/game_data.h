// GameData: the game's progress in the stored preferences and the state the
// scenes of one run share.
//
// A persistent manager: the first GameData::Instance() makes the object
// "GameData", kept across scene loads until the app ends. It holds the keys of
// the game's preferences (all integers; every write is saved at once), the 13
// scene names, the hair-colour tables and the companion's skins, and the run
// state (race, animation prefix, the dress-up chain's flow, the scene left last,
// the princess's saved look), which the scenes read and write directly and which
// a new run starts again from the initial values below. Keys are filled with the
// member text of an enumeration, never its number ("qv_HairShape_0_3_buyitem").
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/data/record_traits.h"
#include "engine/data/result.h"
#include "game/frame/slot_snapshot.h"
#include "module/core/singleton.h"

namespace Tavoli::Quilvara::Scripts::Common {

namespace Character {
class Character;
}

class GameData : public Pavix::Module::Core::PersistentSingleton<GameData> {
 public:
  enum class ERaceType { white = 0, asian = 1, black = 2 };
  enum class EBasicCostumeType { Dress = 0, Pajama = 1, Gown = 2 };
  enum class ECharacterPartsType { Hair = 0, Makeup = 1, Dress = 2 };
  enum class EItemType { Back = 0, Dress = 1, Spa = 2, Makeup = 3, AfternoonTea = 4, Hair = 5, Party = 6, Nail = 7 };
  enum class EStickerType {
    HairShape = 0, HairColor, HairTwinkle,
    MakeupLens, MakeupEyeshadow, MakeupEyeLiner, MakeupEyebrow, MakeupCheek, MakeupLipstick,
    DressTop, DressBottom, DressDress, DressItem, DressWing, DressShose,
    AccessoriesHair, AccessoriesEarring, AccessoriesNecklace,
    AfternoonTeapot, AfternoonTeaLeave, AfternoonTeaCup, AfternoonTeaProp, AfternoonTeaTray, AfternoonTeaDesert,
    AfternoonTeaTableCloth, AfternoonTeaTableWear,
    NailTip, NailPolish, NailSticker, NailParts, NailRing, NailBracelet, NailHandSticker  // 32
  };

  static constexpr int kMaxHeart = 999;
  static constexpr int kAttendenceDays = 7;

  // Keys of the stored preferences.
  const std::string key_heart = "qv_heart";
  const std::string key_buy_item = "qv_{0}_{1}_{2}_buyitem";
  const std::string key_attendence_count = "qv_attendence_count";
  const std::string key_last_attendence_day = "qv_last_attendence_day";
  const std::string key_attendence_item = "qv_attendence_item_{0}";
  const std::string key_reward_item_state = "qv_reward_item_{0}_{1}";
  const std::string key_equip_item_idx = "qv_equip_item_{0}";
  const std::string key_buy_item_count = "qv_buy_item_count";
  const std::string key_game_tutorial = "qv_tutorial_{0}_{1}";

  // Scene names.
  const std::string Home = "3.Home";
  const std::string Intro = "4.QV_Intro";
  const std::string Lobby = "5.QV_Lobby";
  const std::string Hair = "6.QV_Hair";
  const std::string Makeup = "7.QV_Makeup";
  const std::string Dress = "8.QV_Dress";
  const std::string Nail = "9.QV_Nail";
  const std::string Spa = "10.QV_Spa";
  const std::string AfternoonTea_OP = "11.QV_AfternoonTea_OP";
  const std::string AfternoonTea = "11.QV_AfternoonTea";
  const std::string Party_OP = "12.QV_Party_OP";
  const std::string Party = "12.QV_Party";
  const std::string Album = "99.QV_BookPageScene";

  // Hair colours of the princess (HTML notation), base and highlight paired by index.
  const std::array<std::string, 12> hairColor{"#FEE33E", "#83400E", "#362019", "#571E06", "#FF9FCA", "#23DDC9",
                                              "#FFF19F", "#FF4F4F", "#D86EFF", "#3FD682", "#008BFF", "#353535"};
  const std::array<std::string, 12> hairHighLightColor{"#FEFFA4", "#CD7839", "#906051", "#A43A0D",
                                                       "#FEBCDA", "#5EFFEE", "#FFF2D7", "#FFA6A6",
                                                       "#EBB7FF", "#7CF6B2", "#68CBFF", "#686868"};

  // Run state, read and written by the scenes.
  ERaceType selectRace = ERaceType::white;
  ERaceType friendRace = ERaceType::black;
  std::string aniPrefix;  // folder prefix of the running scene's animation names ("03_intro/")
  bool isCharacterChange = false;
  bool isHairAcc = false;
  std::string handItem;  // attachment in the princess's hand; empty for none
  // The princess's look saved by the lobby before a content (empty: none saved).
  std::vector<SlotSnapshot> originBodySlots;
  std::vector<SlotSnapshot> originArmSlots;
  std::vector<SlotSnapshot> originEyeSlots;
  std::string moveSceneFrom = "5.QV_Lobby";
  std::array<std::string, 2> customScenes{"6.QV_Hair", "7.QV_Makeup"};
  int customsSceneIdx = 0;
  std::string preScene = "4.QV_Intro";
  bool isAlbumtutorial = false;
  float testGameSpeed = 1.0f;

  // Hearts owned: 0 when absent; a write stores at most 999 (no lower bound) and saves.
  int Heart() const;
  void SetHeart(int value);

  // Stickers bought with hearts, by kind text, category index and index in the bar.
  bool IsBuyItem(const std::string& stickerType, int barIdx, int stickerIdx) const;
  void BuyItem(const std::string& stickerType, int barIdx, int stickerIdx);

  // Daily attendance. check false: the days counted. check true: counts today when
  // it is a new date after the last one counted and fewer than seven are counted,
  // marks that day's reward earned (state 1) and returns the day (1..7); else 0.
  int GetAttendenceCount(bool check);
  // Attendance reward of a day index (0..6): 0 not earned, 1 earned, 2 shown.
  void SetAttendenceItemState(int idx, int state);
  int GetAttendenceItemState(int idx) const;

  // Lobby decorations: owned, equipped per category, and the count bought.
  int BuyItem(EItemType type, int idx);  // returns the new count bought
  void EquipItem(EItemType type, int idx);
  int GetEquipItem(EItemType type) const;
  // Takes the decoration off: deletes the category's key when it holds `idx`.
  void UnEquipItem(EItemType type, int idx);
  bool IsOwnItem(EItemType type, int idx) const;

  // Tutorials seen, by the active scene's name and an index in that scene.
  void FinishTutorial(int idx);
  bool IsFinishTutorial(int idx) const;

  // Hair colours by index (0..11); another index logs and gives index 0's colour.
  engine::Color GetHairColor(int idx) const;
  engine::Color GetHairHighLightColor(int idx) const;
  // The companion's skin for a race: "heart", "flower", "star" (also for any other value).
  static std::string GetTuffalooSkin(ERaceType race);

  // ---- The shared princess (game_data_character.cpp) ----
  // One princess travels between the lobby and the dress-up scenes. A scene
  // parks her as the direct child "Character" of this object (kept across scene
  // loads) and takes her back; parking, reparenting and activating keep her look
  // and fields. Left under an object of a scene that unloads, she ends with it
  // and `_character` reads empty: the next GetCharacter makes a new one.
  engine::Ref<Character::Character> _character;
  // The shared princess under `parent`, activated; made first from
  // "Prefabs/Character" in `selectRace` and the basic dress when there is none.
  // Null, logged, when the template is missing.
  Character::Character* GetCharacter(engine::Transform* parent);
  // Parks the princess: hidden, under this object, her hair layers off touch.
  void MoveCharacterDonDestroy();
  // Hands a part of the look between `cha` and the shared princess (from `cha`
  // when moveToLobby, else to it): Makeup moves the face with its skeletons and
  // sprites, Hair the hair container with its hair objects, Dress nothing. Makes
  // the shared princess under this object first when there is none.
  void CopyCharacterParts(Character::Character* cha, ECharacterPartsType partsType, bool moveToLobby);
  void DestroyCharacter();

  // A JSON record as bytes (its JSON text) and back; bytes that do not read as
  // the record give a failure with the logged reason. Defined in
  // game_data_bytes.h, which callers include.
  template <engine::data::Record T>
  static std::vector<uint8_t> ObjectToByteArraySerialize(const T& obj);
  template <engine::data::Record T>
  static engine::data::Result<T> Deserialize(const std::vector<uint8_t>& byteData);

 private:
  engine::Color TableColor(const std::array<std::string, 12>& table, int idx, const char* what) const;
  std::string TutorialKey(int idx) const;
};

}  // namespace Tavoli::Quilvara::Scripts::Common

#define QV_GD Tavoli::Quilvara::Scripts::Common::GameData
QV_ENUM_NAMES(QV_GD::ERaceType, {"white", QV_GD::ERaceType::white}, {"asian", QV_GD::ERaceType::asian},
              {"black", QV_GD::ERaceType::black});
QV_ENUM_NAMES(QV_GD::EBasicCostumeType, {"Dress", QV_GD::EBasicCostumeType::Dress},
              {"Pajama", QV_GD::EBasicCostumeType::Pajama}, {"Gown", QV_GD::EBasicCostumeType::Gown});
QV_ENUM_NAMES(QV_GD::ECharacterPartsType, {"Hair", QV_GD::ECharacterPartsType::Hair},
              {"Makeup", QV_GD::ECharacterPartsType::Makeup}, {"Dress", QV_GD::ECharacterPartsType::Dress});
QV_ENUM_NAMES(QV_GD::EItemType, {"Back", QV_GD::EItemType::Back}, {"Dress", QV_GD::EItemType::Dress},
              {"Spa", QV_GD::EItemType::Spa}, {"Makeup", QV_GD::EItemType::Makeup},
              {"AfternoonTea", QV_GD::EItemType::AfternoonTea}, {"Hair", QV_GD::EItemType::Hair},
              {"Party", QV_GD::EItemType::Party}, {"Nail", QV_GD::EItemType::Nail});
QV_ENUM_NAMES(QV_GD::EStickerType, {"HairShape", QV_GD::EStickerType::HairShape},
              {"HairColor", QV_GD::EStickerType::HairColor}, {"HairTwinkle", QV_GD::EStickerType::HairTwinkle},
              {"MakeupLens", QV_GD::EStickerType::MakeupLens},
              {"MakeupEyeshadow", QV_GD::EStickerType::MakeupEyeshadow},
              {"MakeupEyeLiner", QV_GD::EStickerType::MakeupEyeLiner},
              {"MakeupEyebrow", QV_GD::EStickerType::MakeupEyebrow},
              {"MakeupCheek", QV_GD::EStickerType::MakeupCheek},
              {"MakeupLipstick", QV_GD::EStickerType::MakeupLipstick}, {"DressTop", QV_GD::EStickerType::DressTop},
              {"DressBottom", QV_GD::EStickerType::DressBottom}, {"DressDress", QV_GD::EStickerType::DressDress},
              {"DressItem", QV_GD::EStickerType::DressItem}, {"DressWing", QV_GD::EStickerType::DressWing},
              {"DressShose", QV_GD::EStickerType::DressShose},
              {"AccessoriesHair", QV_GD::EStickerType::AccessoriesHair},
              {"AccessoriesEarring", QV_GD::EStickerType::AccessoriesEarring},
              {"AccessoriesNecklace", QV_GD::EStickerType::AccessoriesNecklace},
              {"AfternoonTeapot", QV_GD::EStickerType::AfternoonTeapot},
              {"AfternoonTeaLeave", QV_GD::EStickerType::AfternoonTeaLeave},
              {"AfternoonTeaCup", QV_GD::EStickerType::AfternoonTeaCup},
              {"AfternoonTeaProp", QV_GD::EStickerType::AfternoonTeaProp},
              {"AfternoonTeaTray", QV_GD::EStickerType::AfternoonTeaTray},
              {"AfternoonTeaDesert", QV_GD::EStickerType::AfternoonTeaDesert},
              {"AfternoonTeaTableCloth", QV_GD::EStickerType::AfternoonTeaTableCloth},
              {"AfternoonTeaTableWear", QV_GD::EStickerType::AfternoonTeaTableWear},
              {"NailTip", QV_GD::EStickerType::NailTip}, {"NailPolish", QV_GD::EStickerType::NailPolish},
              {"NailSticker", QV_GD::EStickerType::NailSticker}, {"NailParts", QV_GD::EStickerType::NailParts},
              {"NailRing", QV_GD::EStickerType::NailRing}, {"NailBracelet", QV_GD::EStickerType::NailBracelet},
              {"NailHandSticker", QV_GD::EStickerType::NailHandSticker});
#undef QV_GD
