/*
 * Alternates the spa between its two stages and resets the shared princess to match the one that
 * was played. Awake reads the stored visit count, picks the stage, lets the base scene start it,
 * points the stage's end at the lobby and stores the next count. HandOverPrincess later uses the
 * same currentStage to choose between ResetMakeup and ResetHair, and acts only if
 * GameData::isCharacterChange was raised. The makeup reset rebuilds her paint layers from
 * templates indexed by race, while the hair reset replaces her hair objects and selects the race's
 * style.
 */
#include "game/salon/spa/spa_scene.h"

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/frame/enum_text.h"
#include "game/frame/game_data.h"
#include "game/frame/scratch.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Spa {

namespace {

using Tavoli::Quilvara::Scripts::Common::EnumText;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::Scratch;
using Tavoli::Quilvara::Scripts::Common::UISetter;

constexpr int kHairCount = 12;  // 4 free styles, then 8 paid ones

Scratch* LayerUnder(engine::SpriteRenderer* sprite, const char* child) {
  engine::Transform* t = sprite ? sprite->transform()->Find(child) : nullptr;
  Scratch* layer = t ? t->gameObject()->GetComponent<Scratch>() : nullptr;
  if (!layer) engine::LogWarning(std::string("GAME: SpaScene finds no layer ") + child + " on the princess");
  return layer;
}

// Prepared afresh; with `look`, that template is switched in and shown whole.
void Refresh(Scratch* layer, const SpaScene::TexturePtr& first, const SpaScene::TexturePtr& look) {
  if (!layer) return;
  // The texture is put in place before the layer is prepared; a null `first` keeps the one the
  // layer already holds.
  if (first) layer->sketchTexture = first;
  layer->SketchInit();
  layer->SketchStart();
  if (!look) return;
  layer->sketchTexture = look;
  layer->ChangeSketexture();
  layer->AllDraw();
}

}  // namespace

const SpaScene::Row& SpaScene::SceneRow() const {
  static const Row row{
      .playTime = "Spa", .aniPrefix = "game05_spa/", .music = "bgm_spa", .backName = "Spa_Back", .switches = {}};
  return row;
}

// Adding 2 before the second remainder keeps the result a valid index for negative counts: 5 gives
// 1, while -3 gives -1 and then 1.
int SpaScene::StageForCount(int count) { return ((count % 2) + 2) % 2; }

void SpaScene::Awake() {
  _enterCnt = engine::PlayerPrefs::GetInt(key_spa_enter, 0);
  // currentStage has to be set before the base Awake, which starts the stage it names. A stored
  // count of 4 plays stage 0 and leaves 5 behind for the next visit.
  currentStage = StageForCount(_enterCnt);
  // The pattern's start: play time, prefix, music, then this visit's stage.
  MiniGameScene::Awake();
  GameStage* stage = CurrentStage();
  spaStage = engine::Ref<GameStage>(stage);
  if (stage) {
    // No chaining: the stage's end always leads to the lobby.
    stage->clearStage = engine::BindTo(engine::Ref<engine::Object>(this),
                                       [this] { MoveScene(GameData::Instance()->Lobby, ScreenEffectType::None); });
  }
  engine::PlayerPrefs::SetInt(key_spa_enter, _enterCnt + 1);
  engine::PlayerPrefs::Save();
}

void SpaScene::HandOverPrincess() {
  GameData* gd = GameData::Instance();
  if (!gd->isCharacterChange) return;
  Character* princess = Chain::PrincessHandOver::Parked();
  if (!princess) {
    engine::LogWarning("GAME: SpaScene finds no parked princess to reset");
    return;
  }
  if (currentStage == 0)
    ResetMakeup(princess);
  else
    ResetHair(princess);
}

SpaScene::TexturePtr SpaScene::Template(const std::vector<TexturePtr>& list, int index, const char* what) const {
  // A null entry counts as missing, just like an index outside the list. The callers pass the null
  // on to Refresh, which then prepares the layer but draws no look on it.
  if (index >= 0 && index < static_cast<int>(list.size()) && list[index]) return list[index];
  engine::LogWarning("GAME: SpaScene has no " + std::string(what) + " template " + std::to_string(index));
  return nullptr;
}

void SpaScene::ResetMakeup(Character* princess) const {
  engine::Log("skin");
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  const int r = static_cast<int>(race);
  princess->SetRaceMakeup(race);
  UISetter::SetSkin(princess->spineEye.Get(), EnumText(race));
  // No eye shadow left.
  for (auto* lid : {princess->spriteEyeLidR.Get(), princess->spriteEyeLidL.Get()})
    Refresh(LayerUnder(lid, "Scratch_Shadow"), nullptr, nullptr);
  // The liner layers are prepared on the neutral template and only then switched to the race's
  // own, so they need two textures where the other layers take at most one.
  const TexturePtr neutral = Template(linerTextures, kNeutralLiner, "liner");
  const TexturePtr liner = Template(linerTextures, r, "liner");
  for (auto* lash : {princess->spriteEyeLashR.Get(), princess->spriteEyeLashL.Get()})
    Refresh(LayerUnder(lash, "Scratch_Liner"), neutral, liner);
  const TexturePtr brow = Template(browTextures, r, "brow");
  for (auto* sprite : {princess->spriteEyeBrowR.Get(), princess->spriteEyeBrowL.Get()}) {
    Refresh(LayerUnder(sprite, "Scratch_Brow"), nullptr, brow);
    if (sprite) sprite->SetEnabled(false);
  }
  const TexturePtr cheek = Template(cheekTextures, r, "cheek");
  for (auto* sprite : {princess->spriteCheekR.Get(), princess->spriteCheekL.Get()}) {
    Refresh(LayerUnder(sprite, "Scratch_Cheek"), nullptr, cheek);
    if (sprite) sprite->SetEnabled(false);
  }
  Refresh(LayerUnder(princess->spriteLips.Get(), "Scratch_Lipstick"), nullptr,
          Template(lipstickBaseTextures, r, "lips"));
}

void SpaScene::ResetHair(Character* princess) {
  engine::Log("hair");
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  princess->InitHairData(race);
  princess->isInitPainting = false;
  for (const auto& hair : princess->hairs)
    if (engine::GameObject* go = hair.Get()) engine::Destroy(go);
  princess->hairs.clear();
  engine::GameObject* holder = princess->attachHair.Get();
  if (!holder) {
    engine::LogWarning("GAME: SpaScene: the princess has no hair holder");
    return;
  }
  // Fresh styles in the race's colour (the templates take the colour index
  // InitHairData set).
  for (int i = 0; i < kHairCount; ++i) {
    engine::GameObject* tpl = princess->HairPrefab(i);
    engine::GameObject* copy = tpl ? engine::Instantiate(tpl, holder->transform()) : nullptr;
    // A missing template still adds an empty entry, so that position i in the list stays style i.
    princess->hairs.emplace_back(copy);
  }
  princess->SetHair(static_cast<int>(race));
}

}  // namespace Game::Quilvara::Scripts::Spa
