// Test support of the decoration shop and photo mode: the lobby on a return
// from a content with its tutorials seen (touches on at once), and the taps on
// the panel's buttons, categories and boxes.
#pragma once

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/storage/player_prefs.h"
#include "scenes/lobby/lobby_test_support.h"
#include "scenes/lobby/temp_reward_scene.h"

namespace Game::Quilvara::Scripts::Lobby::Test {

using Reward::TempRewardScene;

// The open sequence: 0.5 s the open button, then the last category button
// grows from 0.7 s to 1.2 s.
inline constexpr float kOpened = 1.8f;

struct DecoStage : LobbyStage {
  explicit DecoStage(const std::string& persistentDir = {}) : LobbyStage(persistentDir) {}
  // The lobby with `hearts`, back from a content with its own tutorials seen
  // (no attendance popup, no tutorial: its touches are on), settled.
  TempRewardScene* Open(int hearts = 0, bool albumTutorialSeen = true) {
    for (int t : {0, 1, 2, 4})
      if (t != 4 || albumTutorialSeen) engine::PlayerPrefs::SetInt("qv_tutorial_5.QV_Lobby_" + std::to_string(t), 1);
    GameData::Instance()->preScene = GameData::Instance()->Hair;
    LobbyScene* scene = Load(hearts);
    if (!scene) return nullptr;
    h.Advance(3.0f);
    return Panel();
  }
  TempRewardScene* Panel() { return h.Find("Deco")->GetComponent<TempRewardScene>(); }
  void TapAt(const std::string& path) { h.Tap(Screen(h.Find(path)->transform()->position())); }
  void TapOpen() { TapAt("Deco/BtnOpen"); }
  void TapClose() { TapAt("Deco/PivotBtnClose/BtnClose"); }
  void TapCategory(int c) { TapAt("Deco/Icons/Icon_" + std::to_string(c) + "/Touch"); }
  void TapBox(int j) { TapAt("Deco/StickerBar/Set_0/Box_" + std::to_string(j)); }
  Reward::StickerBase* Box(int j) {
    return h.Find("Deco/StickerBar/Set_0/Box_" + std::to_string(j))->GetComponent<Reward::StickerBase>();
  }
  static std::string SpriteName(engine::GameObject* go) {
    auto* ren = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return ren && ren->sprite() ? ren->sprite()->name() : "";
  }
  std::string IconSprite(const std::string& content) { return SpriteName(h.Find("Root/" + content + "/Icon")); }
  bool PriceShown(int j) { return Box(j)->_priceTag->activeSelf(); }
  std::string PriceText(int j) { return Box(j)->_textPrice->text; }
  // How often the analytics click `name` was sent.
  int Clicked(const std::string& name) {
    int n = 0;
    for (const std::string& e : Events()) n += e == "contents_click_" + name;
    return n;
  }
  std::string Frame(int j) { return SpriteName(Box(j)->_spriteBack->gameObject()); }
};

}  // namespace Game::Quilvara::Scripts::Lobby::Test
