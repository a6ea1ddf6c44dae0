/*
 * Turns game progress into integer entries of the stored preferences and back. The writer and the
 * reader of an entry build its key from the same pattern and parts, so the two must change
 * together. Stickers, decorations and tutorials count as owned or seen when their key exists,
 * whatever its value, while hearts, attendance and equipped items are read by value, 0 when
 * absent. A new day of attendance marks the reward first, then stores the date and the count. Hair
 * colours and skins touch no preference.
 */
#include "game/frame/game_data.h"

#include <algorithm>

#include "engine/storage/player_prefs.h"
#include "game/frame/enum_text.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::PlayerPrefs;

namespace {

// Save covers values set before this call too, so a method that writes two keys sets the first
// with SetInt and stores the last through here.
void StoreInt(const std::string& key, int value) {
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Save();
}

}  // namespace

int GameData::Heart() const { return PlayerPrefs::GetInt(key_heart, 0); }

// Caps only from above: 1200 is stored as 999, -5 as -5, so a caller that spends hearts checks the
// balance first.
void GameData::SetHeart(int value) { StoreInt(key_heart, std::min(value, kMaxHeart)); }

bool GameData::IsBuyItem(const std::string& stickerType, int barIdx, int stickerIdx) const {
  return PlayerPrefs::HasKey(
      FormatKey(key_buy_item, {stickerType, std::to_string(barIdx), std::to_string(stickerIdx)}));
}

void GameData::BuyItem(const std::string& stickerType, int barIdx, int stickerIdx) {
  // The 1 is only a marker: IsBuyItem looks for the key, so a stored 0 would read as bought too.
  StoreInt(FormatKey(key_buy_item, {stickerType, std::to_string(barIdx), std::to_string(stickerIdx)}), 1);
}

int GameData::GetAttendenceCount(bool check) {
  const int count = PlayerPrefs::GetInt(key_attendence_count, 0);
  if (!check) return count;
  if (count >= kAttendenceDays) return 0;
  // yyMMdd numbers order dates within one century; a clock set back counts nothing.
  const int today = engine::Time::LocalDateNumber();
  // The default 0 is below any real date number, so the very first day passes.
  if (PlayerPrefs::GetInt(key_last_attendence_day, 0) >= today) return 0;
  // The count before the increase is the zero-based reward index: on the third day count is 2,
  // reward 2 is marked, and 3 is stored and returned.
  SetAttendenceItemState(count, 1);
  // Saved by the StoreInt below, together with the new count.
  PlayerPrefs::SetInt(key_last_attendence_day, today);
  StoreInt(key_attendence_count, count + 1);
  return count + 1;
}

void GameData::SetAttendenceItemState(int idx, int state) {
  StoreInt(FormatKey(key_attendence_item, {std::to_string(idx)}), state);
}

int GameData::GetAttendenceItemState(int idx) const {
  return PlayerPrefs::GetInt(FormatKey(key_attendence_item, {std::to_string(idx)}), 0);
}

int GameData::BuyItem(EItemType type, int idx) {
  PlayerPrefs::SetInt(FormatKey(key_reward_item_state, {EnumText(type), std::to_string(idx)}), 1);
  const int bought = PlayerPrefs::GetInt(key_buy_item_count, 0) + 1;
  StoreInt(key_buy_item_count, bought);
  return bought;
}

void GameData::EquipItem(EItemType type, int idx) { StoreInt(FormatKey(key_equip_item_idx, {EnumText(type)}), idx); }

// Gives 0 both for item 0 and for nothing equipped; only HasKey tells them apart.
int GameData::GetEquipItem(EItemType type) const {
  return PlayerPrefs::GetInt(FormatKey(key_equip_item_idx, {EnumText(type)}), 0);
}

void GameData::UnEquipItem(EItemType type, int idx) {
  const std::string key = FormatKey(key_equip_item_idx, {EnumText(type)});
  // Without HasKey, idx 0 would match the default of an absent key and cause a needless delete and
  // save.
  if (!PlayerPrefs::HasKey(key) || PlayerPrefs::GetInt(key, 0) != idx) return;
  PlayerPrefs::DeleteKey(key);
  PlayerPrefs::Save();
}

bool GameData::IsOwnItem(EItemType type, int idx) const {
  return PlayerPrefs::HasKey(FormatKey(key_reward_item_state, {EnumText(type), std::to_string(idx)}));
}

// The scene name is read at the moment of the call, so a tutorial must be finished and asked for
// while the same scene is active.
std::string GameData::TutorialKey(int idx) const {
  engine::Engine* e = engine::Engine::Current();
  const std::string scene = e ? e->scenes().activeSceneName() : std::string();
  return FormatKey(key_game_tutorial, {scene, std::to_string(idx)});
}

void GameData::FinishTutorial(int idx) { StoreInt(TutorialKey(idx), 1); }

bool GameData::IsFinishTutorial(int idx) const { return PlayerPrefs::HasKey(TutorialKey(idx)); }

engine::Color GameData::TableColor(const std::array<std::string, 12>& table, int idx, const char* what) const {
  if (idx < 0 || idx >= static_cast<int>(table.size())) {
    engine::LogWarning(std::string("GAME: ") + what + " index " + std::to_string(idx) +
                       " is outside 0..11; the colour of index 0 is used");
    idx = 0;
  }
  engine::Color c = engine::Color::White();
  engine::ParseHtmlColor(table[static_cast<size_t>(idx)], c);
  // The tables hold no alpha, so full opacity is set here.
  c.a = 1.0f;
  return c;
}

engine::Color GameData::GetHairColor(int idx) const { return TableColor(hairColor, idx, "GetHairColor"); }

engine::Color GameData::GetHairHighLightColor(int idx) const {
  return TableColor(hairHighLightColor, idx, "GetHairHighLightColor");
}

std::string GameData::GetTuffalooSkin(ERaceType race) {
  switch (race) {
    case ERaceType::white: return "heart";
    case ERaceType::asian: return "flower";
    default: return "star";
  }
}

}  // namespace Tavoli::Quilvara::Scripts::Common
